// Break files: the bytes, refusal of anything that is not one, and a search taken up
// from one, after an abort or a periodic write, ending exactly as the uninterrupted run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "large/large_engine.h"
#include "large_cases.h"
#include "large_fixture.h"

namespace ana {
namespace {

using testing::LargeCase;

std::vector<std::string> breakFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("Break-", 0) == 0) names.push_back(e.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A program's model with a save folder of its own and a clock the test moves.
template <class V>
struct Session {
    testing::TempFolder folder;
    LargeModel<V> m;
    NullCanvas canvas;
    double now = 1000.0;
    Session() {
        m.saveFolderRoot = folder.path() + "/解析";
        m.saveFolder = m.saveFolderRoot + "/数独";
        m.clock = [this] { return now; };
    }
    // The run as the analyse button starts it; checks counted, and the abort pressed
    // after the given check.
    RunReport analyse(long long abortAfter = -1, std::function<void()> eachCheck = {}) {
        large::analyseRequest(m);
        long long checks = 0;
        large::LargeRules<V, std::function<void(LargeModel<V>&, Canvas&)>> rules{
            [&](LargeModel<V>& mm, Canvas& c) {
                large::consistencyCheck(mm, c);
                if (++checks == abortAfter) mm.abortFlag = 0;
                if (eachCheck) eachCheck();
            }};
        return large::runAnalysis(m, canvas, rules);
    }
};

struct Outcome {
    std::string verdict;
    int solutions;
    std::string answer, entry;
    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Outcome& x) {
        return o << x.verdict << " " << x.solutions << " answer [" << x.answer << "] entry ["
                 << x.entry << "]";
    }
};

template <class V>
Outcome outcomeOf(Session<V>& s, const RunReport& r) {
    return {s.canvas.label(2), s.m.solutionCount, r.answer,
            large::fileCharacters(s.m, s.m.entrySlot)};
}

template <class V>
Outcome uninterrupted(const LargeCase& c, long long* checks = nullptr) {
    Session<V> s;
    testing::setLargeEntry(s.m, c);
    const RunReport r = s.analyse();
    if (checks) *checks = r.checks;
    return outcomeOf(s, r);
}

// A new program loading the break file, then analysing: as after closing and starting
// the program again.
template <class V>
Outcome resumed(const std::string& path) {
    Session<V> s;
    large::emptyBoardForLoad(s.m, s.canvas);
    const IoResult loaded = large::loadChosenFile(s.m, s.canvas, path);
    EXPECT_TRUE(loaded) << loaded.reason;
    return outcomeOf(s, s.analyse());
}

template <class V>
void resumesAsIfNeverStopped(const char* program) {
    int compared = 0, periodic = 0;
    for (const LargeCase& c : testing::largeCases(program)) {
        long long checks = 0;
        const Outcome whole = uninterrupted<V>(c, &checks);
        if (checks < 20) continue;
        SCOPED_TRACE(std::string(program) + " " + c.name);
        // After an abort at several checks, including right after the first solution.
        std::vector<long long> stops{1, checks / 3, checks / 2, checks - 1};
        {
            Session<V> s;
            testing::setLargeEntry(s.m, c);
            long long n = 0;
            int before = 0;
            s.analyse(-1, [&] {
                ++n;
                if (s.m.solutionCount == 1 && before == 0) stops.push_back(n);
                before = s.m.solutionCount;
            });
        }
        for (const long long k : stops) {
            Session<V> s;
            testing::setLargeEntry(s.m, c);
            s.analyse(k);
            const auto files = breakFilesIn(s.m.saveFolder);
            ASSERT_EQ(files.size(), 1u) << "abort after check " << k;
            EXPECT_EQ(resumed<V>(files[0]), whole) << "abort after check " << k;
        }
        // Periodic files: at the start of a round, and at a solution.
        for (const bool atSolution : {false, true}) {
            Session<V> s;
            testing::setLargeEntry(s.m, c);
            long long n = 0;
            bool moved = false;
            s.analyse(-1, [&] {
                ++n;
                const bool now = atSolution ? s.m.solutionCount >= 1 : n == checks / 2;
                if (now && !moved) {
                    moved = true;
                    s.now += 201.0 / 86400.0;  // the next progress display writes one
                }
            });
            const auto files = breakFilesIn(s.m.saveFolder);
            if (files.empty()) continue;  // the run ended before a progress display
            ++periodic;
            EXPECT_EQ(resumed<V>(files.back()), whole) << (atSolution ? "at a solution" : "round");
        }
        if (++compared == 3) break;
    }
    EXPECT_GE(compared, 1) << program;
    EXPECT_GE(periodic, 2) << program << ": periodic files resumed";
}

TEST(BreakFile, ResumesAsIfTheSearchHadNeverStopped) {
    resumesAsIfNeverStopped<Large15>("ana15");
    resumesAsIfNeverStopped<Large16>("ana16");
    resumesAsIfNeverStopped<Large25>("ana25");
    resumesAsIfNeverStopped<Large28>("ana28");
}

template <class V>
void roundTrip() {
    Session<V> s;
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            for (int slot = 1; slot <= V::kLayers.entry; ++slot) {
                s.m.at(c, r, slot) = static_cast<int16_t>((r * 7 + c * 3 + slot) % (V::kSide + 1));
            }
        }
    }
    s.m.at(2, 2, s.m.answerSlot) = static_cast<int16_t>(V::kAmbiguous);
    s.m.stackTop = 3;
    s.m.stack[1] = 1;
    s.m.stack[2] = 120307;
    s.m.stack[3] = 10101;
    s.m.solutionCount = 4;
    const std::string bytes = large::breakFileContents(s.m, 600);
    EXPECT_EQ(bytes.size(), large::breakFileBytes<V>(3));
    large::BreakState state;
    std::string why;
    ASSERT_TRUE(large::parseBreakFile<V>(bytes, state, why)) << why;
    LargeModel<V> again;
    large::applyBreakState(again, state);
    EXPECT_EQ(large::breakFileContents(again, 600), bytes);
    EXPECT_EQ(again.at(2, 2, again.answerSlot), V::kAmbiguous);
    EXPECT_EQ(again.elapsedOffset, 600);
}

TEST(BreakFile, WrittenLoadedAndWrittenAgainGivesTheSameBytes) {
    roundTrip<Large15>();
    roundTrip<Large16>();
    roundTrip<Large25>();
    roundTrip<Large28>();
    EXPECT_EQ(large::breakFileBytes<Large15>(3), 10616u);
    EXPECT_EQ(large::breakFileBytes<Large16>(0), 7879u);
    EXPECT_EQ(large::breakFileBytes<Large25>(0), 41346u);
    EXPECT_EQ(large::breakFileBytes<Large28>(0), 56463u);
    EXPECT_EQ(large::decimalField(12), "      12\r\n");
    EXPECT_EQ(large::decimalField(120307), "  120307\r\n");
    EXPECT_EQ(large::breakCharacter(99), 'z');
    EXPECT_EQ(large::breakCharacter(28), 's');
}

// Anything that is not a whole break file of this board is refused with the reason, and
// nothing of it stays: the board is empty and the next analyse starts afresh.
TEST(BreakFile, MalformedFilesAreRefusedWhole) {
    Session<Large15> good;
    good.m.stackTop = 3;
    good.m.stack[1] = 1;
    good.m.stack[2] = 10101;
    good.m.stack[3] = 10201;
    good.m.at(1, 1, good.m.entrySlot) = 5;
    const std::string bytes = large::breakFileContents(good.m, 10);
    const std::size_t planesEnd = 7 + 41 * 257;
    auto withField = [&](std::size_t at, const char* text) {
        std::string b = bytes;
        b.replace(at, 8, text);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"header only", bytes.substr(0, 7)},
        {"cut in the planes", bytes.substr(0, planesEnd - 100)},
        {"cut after the planes", bytes.substr(0, planesEnd)},
        {"cut after the top", bytes.substr(0, planesEnd + 10)},
        {"cut in the stack", bytes.substr(0, planesEnd + 25)},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
        {"one byte long", bytes + " "},
        {"top of letters", withField(planesEnd, "     abc")},
        {"solutions of letters", withField(bytes.size() - 20, "      xy")},
        {"top 0", withField(planesEnd, "       0")},
        {"top -1", withField(planesEnd, "      -1")},
        {"top past the capacity", withField(planesEnd, "     231")},
        {"a puzzle file", large::puzzleFileContents(good.m)},
        {"a break file of ana28", large::breakFileContents(LargeModel<Large28>{}, 10)},
    };
    for (const Case& c : cases) {
        Session<Large15> s;
        const std::string path = s.folder.path() + "/Break-10-5]]]]]]]]]]]]]]].txt";
        ASSERT_TRUE(writeFileAtomically(path, c.bytes));
        large::emptyBoardForLoad(s.m, s.canvas);
        const IoResult r = large::loadChosenFile(s.m, s.canvas, path);
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(r.reason.find(path), std::string::npos) << c.what << ": " << r.reason;
        EXPECT_EQ(s.m.countValues(s.m.entrySlot), 0) << c.what;
        EXPECT_EQ(s.m.stackTop, 0) << c.what;
        EXPECT_FALSE(s.m.resumable) << c.what;
        EXPECT_FALSE(namesBreakFile(s.m.currentFileName)) << c.what << ": the next run is fresh";
    }
}

// Three periods: only the newest periodic file stays beside the one the abort wrote.
TEST(BreakFile, PeriodicFilesTurnOverAndTheAbortFileStays) {
    const auto cases = testing::largeCases("ana15");
    const LargeCase* many = nullptr;
    for (const auto& c : cases) {
        if (c.count == 100) many = &c;
    }
    ASSERT_NE(many, nullptr);
    Session<Large15> s;
    testing::setLargeEntry(s.m, *many);
    long long n = 0;
    std::vector<std::string> written;
    s.analyse(35, [&] {
        s.now += (++n % 10 == 0 ? 200.0 : 1.0) / 86400.0;
        if (!s.m.currentBreakFile.empty() &&
            (written.empty() || written.back() != s.m.currentBreakFile)) {
            written.push_back(s.m.currentBreakFile);
        }
    });
    ASSERT_GE(written.size(), 3u) << "three periods";
    // The earlier periodic files are gone; the newest and the abort's file stay (one file
    // when the abort came in the same second and took the same name).
    const auto files = breakFilesIn(s.m.saveFolder);
    std::vector<std::string> kept{written.back(), s.m.currentBreakFile};
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    EXPECT_EQ(files, kept);
}

}  // namespace
}  // namespace ana
