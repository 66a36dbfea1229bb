// ana9c: the 9 x 9 colour analyser.

#include "colour_main.h"

int main(int argc, char* argv[]) {
    return runColourProgram<ana::Colour9>(argc, argv, "ana9c", colour::layout::kAna9c);
}
