#pragma once
// The analysis run of ana9x9, from the analyse button to the verdict: save an edited
// puzzle, read the limit, propagate, search with the assumption stack round by round,
// then the outcome step and the result files. Execute of the worker calls runAnalysis.

#include <string>

#include "classic/board_view.h"
#include "classic/classic_model.h"
#include "classic/consistency_check.h"
#include "classic/result_files.h"
#include "core/canvas.h"
#include "core/run_result.h"
#include "core/search.h"
#include "core/shared_value.h"

namespace ana::classic {

// The whole run on the calling thread. The running flag must already be 1; it is 0
// and the abort flag 1 when this returns, whatever happened.
RunResult runAnalysis(ClassicModel& m, Canvas& canvas, const SharedText& limitText,
                      const RunSettings& settings = {});

// The limit box's text as a whole decimal number 0..9999; false otherwise.
bool parseAssumptionLimit(const std::string& text, int& limit);

// The rules of ana9x9's search: the exclusion-count push, the check given (so a plain
// reading of it can be run against the one the program uses), a board redraw at the
// start of every round, and checks that go on settling after an abort.
template <class Check>
struct ClassicRules {
    Check check;
    static constexpr bool kLeaveAtAbort = false;

    PushResult push(ClassicModel& m) { return ana::push(m); }
    void beforeFirstPush(ClassicModel&) {}
    void afterFirstPush(ClassicModel&, Canvas&) {}
    void roundStart(ClassicModel& m, Canvas& canvas) { fullRedraw(m, canvas); }
    void afterAbort(ClassicModel&, Canvas&) {}
    // Never met: the limit is below the stack's capacity, and the run searches only
    // boards where every empty cell has a candidate, so a cell can always be chosen.
    void stopped(ClassicModel&, Canvas&) {}
};

template <class Check>
ClassicRules(Check) -> ClassicRules<Check>;

}  // namespace ana::classic
