#pragma once
// What a run reports to whoever started it: the window shows the error, anabatch prints
// the rest.

#include <string>

namespace ana {

struct RunReport {
    std::string error;  // empty, or a message naming the file or setting and the reason
    long long checks = 0;
    long long rounds = 0;
    double seconds = 0;
    // The answer layer at the outcome step in file characters, row by row: a space for
    // empty or ambiguous cells.
    std::string answer;
};

// Whether the run may touch files; headless dry runs say no.
struct FileActions {
    bool enabled = true;
};

}  // namespace ana
