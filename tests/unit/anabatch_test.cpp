// anabatch end to end: the real binary over puzzle files, its JSON lines read back.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "classic_fixture.h"
#include "core/file_io.h"

namespace {

using ana::testing::TempFolder;

std::string run(const std::string& args) {
    std::string out;
    FILE* p = ::popen((std::string(ANABATCH) + " " + args + " 2>&1").c_str(), "r");
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = ::pclose(p);
    return out + "#exit=" + std::to_string(WEXITSTATUS(status));
}

// The value of a string field, or the nine rows of an array field joined.
std::string field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return "<missing>";
    std::size_t i = at + name.size() + 3;
    std::string out;
    const bool array = line[i] == '[';
    for (bool inString = false; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch == '"') {
            inString = !inString;
            if (!inString && !array) break;
        } else if (inString) {
            out += ch;
        } else if (ch == ']' || (!array && (ch == ',' || ch == '}'))) {
            break;
        } else if (!array) {
            out += ch;
        }
    }
    return out;
}

TEST(Anabatch, SolvesEverySeventeenClueSampleUniquely) {
    TempFolder dir;
    std::ifstream in(ANA_TEST_DATA "/classic/17clue_sample.txt");
    std::vector<std::string> puzzles;
    std::string args = "--program ana9x9";
    for (std::string line; std::getline(in, line);) {
        const std::string path = dir.path() + "/p" + std::to_string(puzzles.size()) + ".txt";
        ASSERT_TRUE(ana::writeFileAtomically(path, ana::testing::puzzleFileOf(line)));
        puzzles.push_back(line);
        args += " " + path;
    }
    ASSERT_GE(puzzles.size(), 300u);
    std::stringstream out(run(args));
    std::size_t i = 0;
    for (std::string line; std::getline(out, line) && line.rfind("#exit", 0) != 0; ++i) {
        ASSERT_LT(i, puzzles.size());
        const std::string verdict = field(line, "verdict");
        EXPECT_TRUE(verdict == "仮定法で完璧" || verdict == "かんぺき") << line;
        EXPECT_TRUE(ana::testing::solves(puzzles[i], field(line, "answer"))) << line;
    }
    EXPECT_EQ(i, puzzles.size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
              static_cast<long>(puzzles.size()))
        << "a dry run writes and renames nothing";
}

TEST(Anabatch, SaveActsLikeTheWindowAndBadInputIsReported) {
    TempFolder dir;
    const std::string puzzle = dir.path() + "/two.txt";
    ASSERT_TRUE(ana::writeFileAtomically(
        puzzle,
        ana::testing::puzzleFileOf(
            "8.........59.......76.........4287.5...956..8...713......694517...831962...572483")));
    const std::string folder = dir.path() + "/save/数独";
    const std::string out = run("--program ana9x9 --save --save-folder " + folder + " " + puzzle +
                                " " + dir.path() + "/missing.txt");
    EXPECT_NE(out.find("\"solutions\":2"), std::string::npos) << out;
    EXPECT_TRUE(ana::fileExists(folder + "/8579+597+仮.txt")) << out;
    EXPECT_NE(out.find("\"error\":\"" + dir.path() + "/missing.txt: No such file"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("#exit=0"), std::string::npos);

    EXPECT_NE(run("--program nothing x.txt").find("#exit=2"), std::string::npos);
    EXPECT_NE(run("--program ana9x9").find("#exit=2"), std::string::npos);
    EXPECT_NE(run("--program ana9x9 --bogus x.txt").find("#exit=2"), std::string::npos);
}

}  // namespace
