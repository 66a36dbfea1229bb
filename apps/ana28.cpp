// ana28: the 28 x 28 analyser.

#include "large_main.h"

int main(int argc, char* argv[]) {
    return runLargeProgram<ana::Large28>(argc, argv, "ana28", large::layout::kAna28, "数独28x28");
}
