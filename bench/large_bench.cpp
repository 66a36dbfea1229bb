// Headless speed of the large-grid analysis, one row per program and puzzle set: whole
// runs as anabatch makes them (puzzles per second) with the program's check and with the
// straightforward reference check of large_reference.h, and consistency checks per second
// of the search alone with the program's check, the reference and the plain step-by-step
// reading of the tests (all make the same moves, so the same checks). Seconds are the
// processor time of the benchmark's thread, so that what else the machine runs counts
// little; each set is repeated until it has run for at least the given seconds.
//   large_bench [--seconds S] [--sets DIR]...

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "large/large_engine.h"
#include "bench/large_reference.h"
#include "bench/rate.h"
#include "tests/unit/large_cases.h"
#include "tests/unit/large_plain_check.h"

namespace {

using namespace ana;
using bench::Clock;
using bench::Rate;
using bench::since;
using bench::threadSeconds;

// Whole runs with the check given, as anabatch makes them: puzzles per second.
template <class V, class Check>
Rate runs(const std::vector<testing::LargeCase>& cases, Check check, double atLeast) {
    Rate rate;
    const double start = threadSeconds();
    do {
        for (const testing::LargeCase& c : cases) {
            LargeModel<V> m;
            NullCanvas canvas;
            testing::setLargeEntry(m, c);
            large::analyseRequest(m);
            large::LargeRules<V, Check> rules{check};
            RunSettings options;
            options.files.enabled = false;
            rate.checks += large::runAnalysis(m, canvas, rules, options).checks;
            ++rate.items;
        }
        rate.seconds = threadSeconds() - start;
    } while (rate.seconds < atLeast);
    return rate;
}

// The search alone with the check given: checks per second.
template <class V, class Check>
Rate searches(const std::vector<testing::LargeCase>& cases, Check check, double atLeast) {
    Rate rate;
    do {
        for (const testing::LargeCase& c : cases) {
            LargeModel<V> m;
            NullCanvas canvas;
            testing::setLargeEntry(m, c);
            large::firstPhaseFromEntry(m);
            if (m.filledCount == V::kSide * V::kSide || hasCellWithoutCandidate(m)) continue;
            large::LargeRules<V, Check> rules{check};
            const double start = threadSeconds();
            rate.checks += searchRounds(m, canvas, rules).checks;
            rate.seconds += threadSeconds() - start;
            ++rate.items;
        }
    } while (rate.seconds < atLeast && rate.items > 0);
    return rate;
}

template <class V>
void row(const std::string& set, const char* program, double atLeast, bool plainToo) {
    const auto cases = testing::largeCases(program, set);
    const std::string name = std::filesystem::path(set).filename().string() + "/" + program;
    if (cases.empty()) {
        std::printf("%-12s (no puzzles)\n", name.c_str());
        return;
    }
    const Rate whole = runs<V>(cases, large::consistencyCheck<V>, atLeast);
    const Rate wholeReference = runs<V>(cases, bench::referenceCheck<V>, atLeast);
    const Rate fast = searches<V>(cases, large::consistencyCheck<V>, atLeast);
    const Rate reference = searches<V>(cases, bench::referenceCheck<V>, atLeast);
    const double perSecond = whole.items / whole.seconds;
    const double perSecondReference = wholeReference.items / wholeReference.seconds;
    const double checks = fast.checks / fast.seconds;
    const double checksReference = reference.checks / reference.seconds;
    char plainText[32] = "-";
    if (plainToo) {
        const Rate plain = searches<V>(cases, testing::plainCheck<V>, atLeast);
        std::snprintf(plainText, sizeof plainText, "%.0f", plain.checks / plain.seconds);
    }
    std::printf("%-12s %7zu %10.1f %10.1f %6.1f %10.0f %10.0f %6.1f %10s\n", name.c_str(),
                cases.size(), perSecond, perSecondReference, perSecond / perSecondReference, checks,
                checksReference, checks / checksReference, plainText);
}

// The cost of one break file of ana28, the largest (67 planes of 784 cells), written
// as the worker writes it: the bytes, the atomic write with its flush, the redraw.
void breakFileCost() {
    const auto cases = testing::largeCases("ana28");
    if (cases.empty()) return;
    LargeModel<Large28> m;
    NullCanvas canvas;
    char folder[] = "/tmp/ana-bench-XXXXXX";
    if (!::mkdtemp(folder)) return;
    m.saveFolderRoot = folder;
    m.saveFolder = std::string(folder) + "/数独28x28";
    testing::setLargeEntry(m, cases.front());
    m.stackTop = 1;
    const int writes = 20;
    const auto start = Clock::now();
    for (int i = 0; i < writes; ++i) {
        m.elapsedSeconds = i;
        large::writeBreakFile(m, canvas);
    }
    std::printf("ana28 break file: %zu bytes, %.2f ms a write\n", large::breakFileBytes<Large28>(1),
                since(start) * 1000 / writes);
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    double atLeast = 2.0;
    std::vector<std::string> sets;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--seconds") atLeast = std::stod(argv[++i]);
        if (option == "--sets") sets.push_back(argv[++i]);
    }
    // The plain reading only over the generated sets: on longer analyses it runs for minutes.
    const bool plainToo = sets.empty();
    if (sets.empty()) sets.push_back(ANA_TEST_DATA "/large");
    std::printf("%-12s %7s %10s %10s %6s %10s %10s %6s %10s\n", "set", "puzzles", "runs/s",
                "ref runs/s", "ratio", "checks/s", "ref chk/s", "ratio", "plain chk/s");
    for (const std::string& set : sets) {
        row<Large15>(set, "ana15", atLeast, plainToo);
        row<Large16>(set, "ana16", atLeast, plainToo);
        row<Large25>(set, "ana25", atLeast, plainToo);
        row<Large28>(set, "ana28", atLeast, plainToo);
    }
    breakFileCost();
    return 0;
}
