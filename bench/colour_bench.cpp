// Headless speed of the colour analysis over the generated puzzle sets, one row per
// program and genre: puzzles per second through the whole run, and consistency checks
// per second of the search made by the program's check and by the plain step-by-step
// reading of the tests (the same moves, so the same checks). Each set is repeated until
// it has run for at least the given seconds.
//   colour_bench [--seconds S]

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/colour_engine.h"
#include "bench/rate.h"
#include "tests/unit/colour_cases.h"
#include "tests/unit/colour_plain_check.h"

namespace {

using namespace ana;
using bench::Clock;
using bench::Rate;
using bench::since;

// Whole runs, as anabatch makes them: puzzles per second.
template <class V>
Rate runs(const std::vector<testing::ColourCase>& cases, double atLeast) {
    Rate rate;
    const auto start = Clock::now();
    do {
        for (const testing::ColourCase& c : cases) {
            ColourModel<V> m;
            NullCanvas canvas;
            testing::setColourCase(m, c);
            if (colour::analyseChecks(m)) continue;
            m.runningFlag = 1;
            colour::RunOptions options;
            options.files.enabled = false;
            rate.checks += colour::analyse<V>(m, canvas, nullptr, options).checks;
            ++rate.items;
        }
        rate.seconds = since(start);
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
            const auto start = Clock::now();
            rate.checks += searchRounds(m, canvas, rules).checks;
            rate.seconds += since(start);
            ++rate.items;
        }
    } while (rate.seconds < atLeast && rate.items > 0);
    return rate;
}

template <class V>
void rows(const char* program, double atLeast) {
    // Padded to ten columns as a terminal shows them (half-width katakana take one).
    const char* genres[] = {"",           "通常      ", "ﾂｰﾄﾝｶﾗｰ   ", "ジグザグ  ",
                            "偶数奇数  ", "ﾌﾙｶﾗｰ     "};
    const auto all = testing::colourCases(program);
    for (int g = 1; g <= 5; ++g) {
        std::vector<testing::ColourCase> cases;
        for (const auto& c : all) {
            if (static_cast<int>(c.genre) == g && c.count >= 0) cases.push_back(c);
        }
        if (cases.empty()) continue;
        using Check = void (*)(ColourModel<V>&, Canvas&);
        const Rate whole = runs<V>(cases, atLeast);
        const Rate fast = searches<V>(cases, Check{colour::consistencyCheck<V>}, atLeast);
        const Rate plain = searches<V>(cases, Check{testing::plainColourCheck<V>}, atLeast);
        const double fastRate = fast.checks / fast.seconds;
        const double plainRate = plain.checks / plain.seconds;
        std::printf("%-7s %s %8zu %12.0f %14.0f %14.0f %8.1f\n", program, genres[g],
                    cases.size(), whole.items / whole.seconds, fastRate, plainRate,
                    fastRate / plainRate);
    }
}

}  // namespace

int main(int argc, char** argv) {
    double atLeast = 2.0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seconds") atLeast = std::stod(argv[++i]);
    }
    std::printf("%-7s %-10s %8s %12s %14s %14s %8s\n", "build", "genre", "puzzles", "puzzles/s",
                "checks/s", "plain chk/s", "ratio");
    rows<Colour9>("ana9c", atLeast);
    rows<Colour12>("ana12c", atLeast);
    return 0;
}
