#pragma once
// The outcome step every program ends its run with: the verdict into the labels, and
// "Perfect-" in front of the puzzle's name for exactly one answer. A board counts as an
// answer only when complete and free of repeats in every unit in force.

#include <string>

#include "core/assumption_stack.h"
#include "core/board_model.h"
#include "core/canvas.h"
#include "core/file_names.h"
#include "core/run_report.h"
#include "core/solutions.h"

namespace ana {

namespace text {
inline constexpr const char* kPerfect = "かんぺき";
inline constexpr const char* kPerfectByAssumption = "仮定法で完璧";
inline constexpr const char* kBad = "ばっど";
inline constexpr const char* kBlueIsTheAnswer = "青色が答えです";
inline constexpr const char* kSolutionStop = "多数解の為打ち切り";
inline constexpr const char* kAssumptionCount = "仮定数";
inline constexpr const char* kTentativeMark = "仮";
}  // namespace text

// What every family does at a counted solution: below its cap the search steps on, and
// from the second solution on Label3 says which colours to trust; at the cap the run
// stops with "多数解の為打ち切り" and the assumption count.
template <class V>
void stepOnBelowCap(BoardModel<V>& m, Canvas& canvas, bool belowCap, const char* severalText,
                    long long assumptions) {
    if (belowCap) {
        if (m.solutionCount >= 2) canvas.setLabel(3, severalText);
        stepOn(m);
        return;
    }
    canvas.setLabel(4, text::kSolutionStop);
    canvas.setLabel(3, text::kAssumptionCount + std::to_string(assumptions));
    m.outcomeState = 0;
}

// Where the families differ in the verdict by assumption.
struct OutcomeRules {
    const char* assumedLabel3;   // Label3 beside "仮定法で完璧"
    bool assumedNeedsNormalEnd;  // no such verdict after a stop
    bool spareBreakFiles;        // a break file never gets "Perfect-" from it
    unsigned unitsInForce;
};

template <class V>
void noteRename(BoardModel<V>& m, const std::string& renamed) {
    if (!renamed.empty()) m.lastFile.set({FileNote::Kind::Renamed, renamed});
}

// clean(slot): the layer breaks no rule in force (no repeat in a unit, and whatever
// else a family's rules ask of a complete board).
template <class V, class Clean>
void outcomeStep(BoardModel<V>& m, Canvas& canvas, FileActions files, const OutcomeRules& rules,
                 Clean&& clean) {
    constexpr int cells = V::kSide * V::kSide;
    m.filledCount = m.countValues(m.workingSlot);
    if (m.filledCount == cells && m.outcomeState == 2 && m.solutionCount <= 1 &&
        clean(m.workingSlot)) {
        canvas.setLabel(2, text::kPerfect);
        canvas.setLabel(3, text::kBlueIsTheAnswer);
        if (files.enabled) noteRename(m, renameWithPerfectMark(m.currentFileName));
        return;
    }
    canvas.setLabel(2, text::kBad);
    m.filledCount = m.countValues(m.answerSlot);
    if (m.filledCount == cells && (m.outcomeState == 2 || !rules.assumedNeedsNormalEnd) &&
        m.solutionCount <= 1 && clean(m.answerSlot)) {
        canvas.setLabel(2, text::kPerfectByAssumption);
        canvas.setLabel(3, rules.assumedLabel3);
        if (files.enabled &&
            !(rules.spareBreakFiles && fileNameStartsWith(m.currentFileName, 'B'))) {
            noteRename(m, renameWithPerfectMark(m.currentFileName));
        }
    }
}

template <class V>
void outcomeStep(BoardModel<V>& m, Canvas& canvas, FileActions files, const OutcomeRules& rules) {
    outcomeStep(m, canvas, files, rules,
                [&](int slot) { return !hasRepeatedValue(m, slot, rules.unitsInForce); });
}

}  // namespace ana
