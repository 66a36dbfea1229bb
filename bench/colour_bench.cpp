// Headless speed of the colour analysis over the generated puzzle sets, one row per
// program and genre and one for all genres together: whole runs as anabatch makes them
// (puzzles per second) with the program's check and with the straightforward reference
// check of colour_reference.h, and consistency checks per second of the search alone
// with the program's check, the reference and the plain step-by-step reading of the
// tests (all make the same moves, so the same checks). Each set is repeated until it has
// run for at least the given seconds. The seconds are the processor time of the
// benchmark's thread, so that what else the machine runs counts neither way.
//   colour_bench [--seconds S]

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/colour_engine.h"
#include "bench/colour_reference.h"
#include "bench/rate.h"
#include "tests/unit/colour_cases.h"
#include "tests/unit/colour_plain_check.h"

namespace {

using namespace ana;
using bench::Rate;
using bench::threadSeconds;

// Whole runs with the check given, as anabatch makes them: puzzles per second.
template <class V, class Check>
Rate runs(const std::vector<testing::ColourCase>& cases, Check check, double atLeast) {
    Rate rate;
    const double start = threadSeconds();
    do {
        for (const testing::ColourCase& c : cases) {
            ColourModel<V> m;
            NullCanvas canvas;
            testing::setColourCase(m, c);
            if (colour::analyseChecks(m)) continue;
            m.runningFlag = 1;
            RunSettings options;
            options.files.enabled = false;
            rate.checks +=
                colour::runAnalysis(m, canvas, colour::PuzzleWriter<V>{}, check, options).checks;
            ++rate.items;
        }
        rate.seconds = threadSeconds() - start;
    } while (rate.seconds < atLeast && rate.items > 0);
    return rate;
}

// The search alone with the check given: checks per second.
template <class V, class Check>
Rate searches(const std::vector<testing::ColourCase>& cases, Check check, double atLeast) {
    Rate rate;
    do {
        for (const testing::ColourCase& c : cases) {
            ColourModel<V> m;
            NullCanvas canvas;
            testing::setColourCase(m, c);
            if (colour::analyseChecks(m)) continue;
            m.clearUpTo(m.workingSlot);
            m.copyLayer(m.workingSlot, m.entrySlot);
            colour::propagateUntilSettled(m);
            if (m.filledCount == V::kSide * V::kSide || colour::hasCellWithoutValue(m)) continue;
            colour::SearchRules<V, Check> rules{check};
            const double start = threadSeconds();
            rate.checks += searchRounds(m, canvas, rules).checks;
            rate.seconds += threadSeconds() - start;
            ++rate.items;
        }
    } while (rate.seconds < atLeast && rate.items > 0);
    return rate;
}

template <class V>
void row(const char* program, const char* genre, const std::vector<testing::ColourCase>& cases,
         double atLeast) {
    using Check = void (*)(ColourModel<V>&, Canvas&);
    const Check fastCheck = colour::consistencyCheck<V>, referenceCheck = bench::referenceCheck<V>;
    const Rate whole = runs<V>(cases, fastCheck, atLeast);
    const Rate wholeReference = runs<V>(cases, referenceCheck, atLeast);
    const Rate fast = searches<V>(cases, fastCheck, atLeast);
    const Rate reference = searches<V>(cases, referenceCheck, atLeast);
    const Rate plain = searches<V>(cases, Check{testing::plainColourCheck<V>}, atLeast);
    const double perSecond = whole.items / whole.seconds;
    const double perSecondReference = wholeReference.items / wholeReference.seconds;
    const double checks = fast.checks / fast.seconds;
    const double checksReference = reference.checks / reference.seconds;
    std::printf("%-7s %s %7zu %10.0f %10.0f %6.2f %10.0f %10.0f %6.2f %11.0f\n", program, genre,
                cases.size(), perSecond, perSecondReference, perSecond / perSecondReference, checks,
                checksReference, checks / checksReference, plain.checks / plain.seconds);
}

template <class V>
void rows(const char* program, double atLeast) {
    // Padded to ten columns as a terminal shows them (half-width katakana take one).
    const char* genres[] = {"all       ", "通常      ", "ﾂｰﾄﾝｶﾗｰ   ",
                            "ジグザグ  ", "偶数奇数  ", "ﾌﾙｶﾗｰ     "};
    std::vector<testing::ColourCase> all;
    for (const auto& c : testing::colourCases(program)) {
        if (c.count >= 0) all.push_back(c);
    }
    for (int g = 1; g <= 5; ++g) {
        std::vector<testing::ColourCase> cases;
        for (const auto& c : all) {
            if (static_cast<int>(c.genre) == g) cases.push_back(c);
        }
        if (!cases.empty()) row<V>(program, genres[g], cases, atLeast);
    }
    row<V>(program, genres[0], all, atLeast);
}

}  // namespace

int main(int argc, char** argv) {
    double atLeast = 2.0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seconds") atLeast = std::stod(argv[++i]);
    }
    std::printf("%-7s %-10s %7s %10s %10s %6s %10s %10s %6s %11s\n", "build", "genre", "puzzles",
                "runs/s", "ref runs/s", "ratio", "checks/s", "ref chk/s", "ratio", "plain chk/s");
    rows<Colour9>("ana9c", atLeast);
    rows<Colour12>("ana12c", atLeast);
    return 0;
}
