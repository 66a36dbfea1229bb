#pragma once
// The assumption method, written once for every program: from the board the first
// propagation left, push an assumption, then run rounds (rebuild the working layer from
// the checkpoint and the stack, run consistency checks until they settle, move the
// checkpoint on, push) until the stack is exhausted or the run stops.
//
// A family supplies its Rules:
//   PushResult push(Model&)                       the choice of the next assumption cell
//   void check(Model&, Canvas&)                   one consistency check
//   void beforeFirstPush(Model&)                  state taken when the method begins
//   void afterFirstPush(Model&, Canvas&)          drawing after the first assumption
//   void roundStart(Model&, Canvas&)              drawing at the start of every round
//   void afterAbort(Model&, Canvas&)              what an abort leaves behind
//   void stopped(Model&, Canvas&)                  drawing at a stop without a verdict
//   static constexpr bool kLeaveAtAbort           leave the round at once when aborted

#include "assumption_stack.h"
#include "board_model.h"
#include "canvas.h"
#include "run_result.h"
#include "solutions.h"

namespace ana {

struct SearchCounts {
    long long checks = 0;
    long long rounds = 0;
};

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

// One consistency check, the same skeleton in every program: the newest assumption goes
// into the working layer; at a clash (the family's tests and deductions) the stack steps
// on and the new top is tried, until one stands, the stack runs out or a backtrack ends
// the call. A complete board that stands is counted and merged, then handed to the
// family, which draws it and applies its stop rule.
template <class Model, class Clashes, class StepOn, class Solved>
void checkNewestAssumption(Model& m, Clashes&& clashes, StepOn&& stepOn, Solved&& solved) {
    using E = StackEntry<typename Model::Variant>;
    m.advancedFlag = 0;
    for (;;) {
        if (m.stackTop < 2 || m.advancedFlag == 1) return;
        const int32_t top = m.stack[m.stackTop];
        const int r = E::row(top), c = E::column(top), v = E::value(top);
        m.at(c, r, m.workingSlot) = static_cast<int16_t>(v);
        if (clashes(r, c, v)) {
            stepOn();
            continue;
        }
        m.outcomeState = Outcome::Proceeds;
        if (m.filledCount < Model::kCells) return;
        ++m.solutionCount;
        mergeSolution(m);
        solved();
        return;
    }
}

namespace detail {

// True when the search may go on; a stop sets the outcome state to 0 and says why.
template <class Model, class Rules>
bool pushNext(Model& m, Canvas& canvas, Rules& rules) {
    const PushResult pushed = rules.push(m);
    if (pushed == PushResult::Pushed) return true;
    if (pushed == PushResult::Full) {
        m.outcomeState = Outcome::Stopped;
        m.stopCause = StopCause::StackFull;
        rules.stopped(m, canvas);
        return false;
    }
    // Nothing to choose. A complete board is the normal end of a branch; an incomplete
    // one would repeat the same round forever, and at the first push it would end the
    // run as if the puzzle had no solution.
    if (m.countValues(m.workingSlot) == Model::kCells) return true;
    m.outcomeState = Outcome::Stopped;
    m.stopCause = StopCause::NoCell;
    rules.stopped(m, canvas);
    return false;
}

}  // namespace detail

// The rounds themselves; a resumed search enters here. afterCheck, where given, is called
// after every check, before the abort is looked at.
template <class Model, class Rules>
SearchCounts continueRounds(Model& m, Canvas& canvas, Rules& rules,
                            const AfterCheck& afterCheck = {}, SearchCounts counts = {}) {
    while (m.stackTop >= 2) {
        ++counts.rounds;
        m.changedFlag = Change::Again;
        rules.roundStart(m, canvas);
        m.copyLayer(m.workingSlot, m.checkpointSlot);
        apply(m);
        while (m.changedFlag == Change::Again) {
            m.changedFlag = Change::Settled;
            const int solutionsBefore = m.solutionCount;
            rules.check(m, canvas);
            ++counts.checks;
            if (afterCheck) afterCheck();
            // A check that counted a solution and left the outcome at 0 met the stop rule.
            // Checking again would count the same board a second time.
            const bool stopRule =
                m.solutionCount > solutionsBefore && m.outcomeState == Outcome::Stopped;
            if (m.abortFlag == Abort::Requested) {
                m.outcomeState = Outcome::Stopped;
                if (m.stopCause == StopCause::None) m.stopCause = StopCause::Aborted;
                rules.afterAbort(m, canvas);
                if (Rules::kLeaveAtAbort) return counts;
            }
            if (stopRule) break;
        }
        if (m.outcomeState == Outcome::Stopped) break;
        m.copyLayer(m.checkpointSlot, m.workingSlot);
        if (m.stackTop >= 2 && !detail::pushNext(m, canvas, rules)) break;
    }
    return counts;
}

// The search rounds from the working layer. The run reads the outcome from the model.
template <class Model, class Rules>
SearchCounts searchRounds(Model& m, Canvas& canvas, Rules& rules,
                          const AfterCheck& afterCheck = {}) {
    SearchCounts counts;
    m.copyLayer(m.baseSlot, m.workingSlot);
    m.copyLayer(m.checkpointSlot, m.workingSlot);
    rules.beforeFirstPush(m);
    m.stackTop = 1;
    if (!detail::pushNext(m, canvas, rules)) return counts;
    rules.afterFirstPush(m, canvas);
    return continueRounds(m, canvas, rules, afterCheck, counts);
}

}  // namespace ana
