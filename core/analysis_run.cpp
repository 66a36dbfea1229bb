#include "analysis_run.h"

#include "board_view.h"

namespace ana {

RunReport runAnalysis(ClassicModel& m, Canvas& canvas, const SharedText& limitText) {
    // Placeholder until the engine lands: reset, redraw, end in order.
    (void)limitText;
    statusReset(m, canvas);
    whiteOut(m, canvas);
    fullRedraw(m, canvas);
    m.abortFlag = 1;
    m.runningFlag = 0;
    return {};
}

}  // namespace ana
