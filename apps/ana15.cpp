// ana15: the 15 x 15 analyser.

#include "large_main.h"

int main(int argc, char* argv[]) {
    return runLargeProgram<ana::Large15>(argc, argv, "ana15", large::layout::kAna15, "数独15x15");
}
