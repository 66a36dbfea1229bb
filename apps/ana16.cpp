// ana16: the 16 x 16 analyser.

#include "large_main.h"

int main(int argc, char* argv[]) {
    return runLargeProgram<ana::Large16>(argc, argv, "ana16", large::layout::kAna16, "数独16x16");
}
