#include "classic/analysis_run.h"

#include <charconv>

#include "classic/board_view.h"
#include "classic/propagation.h"
#include "core/clock.h"

namespace ana::classic {
namespace {

constexpr int kCells = ClassicVariant::kSide * ClassicVariant::kSide;

// The end of a run: the buttons work again.
void endInOrder(ClassicModel& m) {
    m.abortFlag = 1;
    m.runningFlag = 0;
}

}  // namespace

bool parseAssumptionLimit(const std::string& text, int& limit) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0 || value > 9999) return false;
    limit = value;
    return true;
}

RunReport runAnalysis(ClassicModel& m, Canvas& canvas, const SharedText& limitText,
                      const RunOptions& options) {
    RunReport report;
    const double began = nowDays();
    // The edited puzzle is written before the board is whited out: a write that fails
    // ends the run with the puzzle, its "書き込みあり" and the last verdict still shown,
    // not an empty-looking board whose puzzle is only in the model.
    if (m.dirtyFlag == 1 && options.files.enabled) {
        if (IoResult r = writePuzzleFile(m); !r) {
            report.error = r.reason;
            endInOrder(m);
            return report;
        }
    }
    statusReset(m, canvas);
    whiteOut(m, canvas);
    m.dirtyFlag = 0;
    m.solutionCount = 0;
    m.outcomeState = 2;
    if (!parseAssumptionLimit(limitText.get(), m.assumptionLimit)) {
        canvas.setLabel(3, text::kBadLimit);
        endInOrder(m);
        return report;
    }

    m.clearUpTo(m.workingSlot);
    m.copyLayer(m.workingSlot, m.entrySlot);
    m.copyLayer(m.givenSlot, m.workingSlot);
    propagateUntilSettled(m, canvas);
    m.copyLayer(m.answerSlot, m.workingSlot);
    if (m.filledCount < kCells && !hasCellWithoutCandidate(m)) {
        const auto search = [&](auto check) {
            ClassicRules rules{check};
            const SearchCounts counts = searchRounds(m, canvas, rules);
            report.checks = counts.checks;
            report.rounds = counts.rounds;
        };
        if (options.afterCheck) {
            search([&](ClassicModel& mm, Canvas& c) {
                consistencyCheck(mm, c);
                options.afterCheck(mm);
            });
        } else {
            search(consistencyCheck);
        }
    }

    m.abortFlag = 1;
    outcomeStep(m, canvas, options.files);
    report.answer = fileCharacters(m, m.answerSlot);
    if (m.outcomeState == 0) {
        m.clearUpTo(m.workingSlot);
        // Erased first, as the display button does: the values of the last round and the
        // answers of the first phase are no longer in the model.
        whiteOut(m, canvas);
        fullRedraw(m, canvas);
    } else {
        // Erased first: a disputed cell whose working value is empty would otherwise keep
        // the blue of an answer it had before a later solution disagreed.
        whiteOut(m, canvas);
        fullRedraw(m, canvas);
        m.copyLayer(m.workingSlot, m.answerSlot);
        const bool singleAnswer =
            m.filledCount == kCells && m.solutionCount <= 1 && !hasRepeatedValue(m, m.answerSlot);
        if (!singleAnswer) {
            m.copyLayer(m.entrySlot, m.workingSlot);
            m.clearUpTo(m.answerSlot);
            m.tentativeFlag = 1;
            if (options.files.enabled) {
                if (IoResult r = writePuzzleFile(m); !r) report.error = r.reason;
            }
        } else {
            m.clearUpTo(m.workingSlot);
        }
    }
    report.seconds = (nowDays() - began) * 86400.0;
    endInOrder(m);
    return report;
}

}  // namespace ana::classic
