// Headless speed of the large-grid analysis over the generated puzzle sets, one row per
// program: puzzles per second through the whole run, and consistency checks per second
// of the search made by the program's check and by the plain step-by-step reading of the
// tests (the same moves, so the same checks). Each set is repeated until it has run for
// at least the given seconds.
//   large_bench [--seconds S] [--data DIR]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "large/large_engine.h"
#include "bench/rate.h"
#include "tests/unit/large_cases.h"
#include "tests/unit/large_plain_check.h"

namespace {

using namespace ana;
using bench::Clock;
using bench::Rate;
using bench::since;

// Whole runs, as anabatch makes them: puzzles per second.
template <class V>
Rate runs(const std::vector<testing::LargeCase>& cases, double atLeast) {
    Rate rate;
    const auto start = Clock::now();
    do {
        for (const testing::LargeCase& c : cases) {
            LargeModel<V> m;
            NullCanvas canvas;
            testing::setLargeEntry(m, c);
            large::analyseRequest(m);
            auto rules = large::programRules<V>();
            large::RunOptions options;
            options.files.enabled = false;
            rate.checks += large::runAnalysis(m, canvas, rules, options).checks;
            ++rate.items;
        }
        rate.seconds = since(start);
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
            const auto start = Clock::now();
            rate.checks += searchRounds(m, canvas, rules).checks;
            rate.seconds += since(start);
            ++rate.items;
        }
    } while (rate.seconds < atLeast && rate.items > 0);
    return rate;
}

template <class V>
void row(const char* program, double atLeast) {
    const auto cases = testing::largeCases(program);
    if (cases.empty()) {
        std::printf("%-6s (no puzzles)\n", program);
        return;
    }
    const Rate whole = runs<V>(cases, atLeast);
    const Rate fast = searches<V>(cases, large::consistencyCheck<V>, atLeast);
    const Rate plain = searches<V>(cases, testing::plainCheck<V>, atLeast);
    const double fastRate = fast.checks / fast.seconds, plainRate = plain.checks / plain.seconds;
    std::printf("%-6s %8zu %12.0f %14.0f %14.0f %8.1f\n", program, cases.size(),
                whole.items / whole.seconds, fastRate, plainRate, fastRate / plainRate);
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
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seconds") atLeast = std::stod(argv[++i]);
    }
    std::printf("%-6s %8s %12s %14s %14s %8s\n", "build", "puzzles", "puzzles/s", "checks/s",
                "plain chk/s", "ratio");
    row<Large15>("ana15", atLeast);
    row<Large16>("ana16", atLeast);
    row<Large25>("ana25", atLeast);
    row<Large28>("ana28", atLeast);
    breakFileCost();
    return 0;
}
