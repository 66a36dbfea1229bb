#pragma once
// The analysis run of ana9x9, from the analyse button to the verdict: save an edited
// puzzle, read the limit, propagate, search with the assumption stack round by round,
// then the outcome step and the result files. Execute of the worker calls runAnalysis.

#include <string>

#include "board_model.h"
#include "canvas.h"
#include "consistency_check.h"
#include "result_files.h"
#include "shared_value.h"

namespace ana {

namespace text {
inline constexpr const char* kBadLimit = "上限は0から9999の整数です";
}

struct RunReport {
    std::string error;  // empty, or a message naming the file or setting and the reason
    long long checks = 0;
    long long rounds = 0;
    double seconds = 0;
    // The answer layer at the outcome step, 81 file characters: a space for empty
    // or ambiguous cells.
    std::string answer;
};

struct RunOptions {
    FileActions files;
};

// The whole run on the calling thread. The running flag must already be 1; it is 0
// and the abort flag 1 when this returns, whatever happened.
RunReport runAnalysis(ClassicModel& m, Canvas& canvas, const SharedText& limitText,
                      const RunOptions& options = {});

// The limit box's text as a whole decimal number 0..9999; false otherwise.
bool parseAssumptionLimit(const std::string& text, int& limit);

// True when an empty working cell had every value excluded by the last propagation.
// Such a board has no solution, and since an assumption is never chosen for that cell
// the search would end every branch on an incomplete board and repeat its last round
// forever; the run skips the search instead. Every other empty cell of the search can
// always be chosen, so a round always has an assumption to push.
template <class V>
bool hasCellWithoutCandidate(const BoardModel<V>& m) {
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            if (m.at(c, r, m.workingSlot) == 0 && m.at(c, r, m.exclusionSlot) == V::kSide) {
                return true;
            }
        }
    }
    return false;
}

// The search rounds, with the check as a parameter so a plain reading of it can be run
// against the one the program uses. Returns the number of checks made.
template <class V, class Check>
long long searchRounds(BoardModel<V>& m, Canvas& canvas, Check&& check, long long& rounds) {
    long long checks = 0;
    m.copyLayer(m.baseSlot, m.workingSlot);
    m.copyLayer(m.checkpointSlot, m.workingSlot);
    m.stackTop = 1;
    push(m);
    while (m.stackTop >= 2) {
        ++rounds;
        m.changedFlag = 2;
        fullRedraw(m, canvas);
        m.copyLayer(m.workingSlot, m.checkpointSlot);
        apply(m);
        while (m.changedFlag == 2) {
            m.changedFlag = 0;
            const int solutionsBefore = m.solutionCount;
            check(m, canvas);
            ++checks;
            // A check that counted a solution and left the outcome at 0 met the limit.
            // Checking again would count the same board a second time.
            const bool limitReached = m.solutionCount > solutionsBefore && m.outcomeState == 0;
            if (m.abortFlag == 0) m.outcomeState = 0;
            if (limitReached) break;
        }
        if (m.outcomeState == 0) break;
        m.copyLayer(m.checkpointSlot, m.workingSlot);
        if (m.stackTop >= 2) push(m);
    }
    return checks;
}

}  // namespace ana
