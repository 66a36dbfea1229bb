#pragma once
// The analysis run of ana9x9, from the analyse button to the verdict. Execute of the
// worker calls runAnalysis; the window shows what the report says went wrong.

#include <string>

#include "board_model.h"
#include "canvas.h"
#include "shared_value.h"

namespace ana {

struct RunReport {
    std::string error;  // empty, or a message naming the file or the setting and the reason
};

// The whole run on the calling thread. The running flag must already be 1; it is 0
// and the abort flag 1 when this returns, whatever happened.
RunReport runAnalysis(ClassicModel& m, Canvas& canvas, const SharedText& limitText);

}  // namespace ana
