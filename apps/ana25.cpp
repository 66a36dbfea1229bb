// ana25: the 25 x 25 analyser.

#include "large_main.h"

int main(int argc, char* argv[]) {
    return runLargeProgram<ana::Large25>(argc, argv, "ana25", large::layout::kAna25, "数独25x25");
}
