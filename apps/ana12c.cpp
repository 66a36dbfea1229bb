// ana12c: the 12 x 12 colour analyser.

#include "colour_main.h"

int main(int argc, char* argv[]) {
    return runColourProgram<ana::Colour12>(argc, argv, "ana12c", colour::layout::kAna12c);
}
