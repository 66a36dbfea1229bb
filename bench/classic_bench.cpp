// Headless speed of the ana9x9 analysis over fixed puzzle sets, as a small table:
// puzzles per second, consistency checks per second, and how many puzzles ended with the
// verdict of one answer and an answer that solves them (every puzzle of the first three
// sets). Also the plain step-by-step check of the tests on the same search, and one
// puzzle alone for instruction counts under callgrind:
//   classic_bench [--sets DIR] [--plain] [--one PUZZLE81 [plain]]

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "classic/analysis_run.h"
#include "classic/propagation.h"
#include "tests/unit/classic_fixture.h"
#include "tests/unit/plain_check.h"

namespace {

using namespace ana;
using namespace ana::classic;

struct Totals {
    long long puzzles = 0, checks = 0, solutions = 0;
    long long uniquelySolved = 0;  // verdict of one answer, with a valid grid keeping the givens
    double seconds = 0;
};

// The search as a run makes it, with the check given; returns the checks made.
template <class Check>
long long searchWith(ClassicModel& m, const std::string& puzzle, Check check) {
    NullCanvas canvas;
    testing::prepareSearch(m, puzzle, canvas, 100);
    if (m.filledCount == 81 || hasCellWithoutCandidate(m)) return 0;
    ClassicRules rules{check};
    return searchRounds(m, canvas, rules).checks;
}

Totals runSet(const std::vector<std::string>& puzzles, bool plain) {
    Totals t;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& p : puzzles) {
        ClassicModel m;
        if (plain) {
            t.checks += searchWith(m, p, testing::plainCheck<true>);
        } else {
            NullCanvas canvas;
            testing::setEntry(m, p);
            m.runningFlag = 1;
            const SharedText limit("100");
            RunSettings options;
            options.files.enabled = false;
            const RunResult r = runAnalysis(m, canvas, limit, options);
            t.checks += r.checks;
            t.uniquelySolved += r.oneAnswer() && testing::solves(p, r.answer);
        }
        t.solutions += m.solutionCount;
        ++t.puzzles;
    }
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = ANA_BENCH_DATA;
    bool plain = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sets" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a == "--plain") {
            plain = true;
        } else if (a == "--one" && i + 1 < argc) {
            const std::string puzzle = argv[++i];
            const bool onePlain = i + 1 < argc && std::string(argv[i + 1]) == "plain";
            ClassicModel m;
            const long long checks = onePlain ? searchWith(m, puzzle, testing::plainCheck<true>)
                                              : searchWith(m, puzzle, consistencyCheck);
            std::printf("checks %lld solutions %d\n", checks, m.solutionCount);
            return 0;
        }
    }
    struct Set {
        const char* name;
        const char* file;
        std::size_t most;
    };
    const Set sets[] = {
        {"17-clue (2000)", "17clue_2000.txt", 2000},
        {"top1465", "puzzles3_magictour_top1465.txt", 1465},
        {"hardest (375)", "puzzles6_forum_hardest_1106.txt", 375},
        {"multi-solution (200)", "serg_200.txt", 200},
    };
    std::printf("%-22s %8s %10s %12s %14s %10s %8s\n", "set", "puzzles", "seconds", "puzzles/s",
                "checks/s", "solutions", "unique");
    for (const Set& s : sets) {
        const auto puzzles = testing::readPuzzleSet(dir + "/" + s.file, s.most);
        if (puzzles.empty()) {
            std::printf("%-22s (missing %s)\n", s.name, s.file);
            continue;
        }
        const Totals t = runSet(puzzles, plain);
        std::printf("%-22s %8lld %10.2f %12.0f %14.0f %10lld %8lld\n", s.name, t.puzzles, t.seconds,
                    t.puzzles / t.seconds, t.checks / t.seconds, t.solutions, t.uniquelySolved);
    }
    return 0;
}
