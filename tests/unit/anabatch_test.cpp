// anabatch end to end: the real binary over puzzle files, its JSON lines read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "classic_fixture.h"
#include "colour/colour_engine.h"
#include "colour/puzzle_file.h"
#include "colour_cases.h"
#include "colour_plain_check.h"
#include "core/file_io.h"
#include "large_cases.h"
#include "odd_files.h"

namespace {

using ana::testing::TempFolder;

// prefix: a command anabatch runs under, such as "timeout 10".
std::string run(const std::string& args, const std::string& prefix = "") {
    std::string out;
    FILE* p = ::popen((prefix + " " + ANABATCH + " " + args + " 2>&1").c_str(), "r");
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

// Well-formed UTF-8 without control characters, as a JSON text must be.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x20) return false;
        const std::size_t n = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        const auto second = static_cast<unsigned char>(n > 1 ? s[i + 1] : 0x80);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
            return false;
        }
        i += n;
    }
    return true;
}

// A JSON line without its "file" and "seconds", which a run of the same puzzle by
// another name and at another time changes.
std::string withoutNameAndTime(std::string line) {
    for (const std::string name : {"\"file\":\"", "\"seconds\":"}) {
        const std::size_t at = line.find(name);
        if (at == std::string::npos) continue;
        std::size_t end = at + name.size();
        while (end < line.size() && line[end] != ',' && line[end] != '}' &&
               !(name[1] == 'f' && line[end] == '"')) {
            ++end;
        }
        line.erase(at, end - at);
    }
    return line;
}

// The puzzle files again as lines of --strings (each file's lines one after the other,
// "." for a space): every JSON line is the files' own but for its name, which is the
// text file's and the line's number, and its time.
void sameLinesThroughStrings(const std::string& program, const std::vector<std::string>& paths,
                             const std::string& filesOut) {
    TempFolder dir;
    std::string texts;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::string text;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            text += line;
        }
        for (char& ch : text) ch = ch == ' ' ? '.' : ch;
        texts += text + "\n";
    }
    const std::string file = dir.path() + "/puzzles.txt";
    ASSERT_TRUE(ana::writeFileAtomically(file, texts));
    std::stringstream files(filesOut),
        strings(run("--program " + program + " --jobs 2 --strings " + file));
    std::size_t n = 0;
    for (std::string a, b; std::getline(files, a);) {
        ASSERT_TRUE(std::getline(strings, b)) << a;
        if (a.rfind("#exit", 0) == 0) {
            EXPECT_EQ(a, b);
            break;
        }
        ++n;
        EXPECT_EQ(field(b, "file"), file + ":" + std::to_string(n));
        EXPECT_EQ(withoutNameAndTime(a), withoutNameAndTime(b));
    }
    EXPECT_EQ(n, paths.size());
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

// An ana9x9 puzzle with two solutions, as a file in the folder.
std::string writeTwoSolutionPuzzle(const TempFolder& dir) {
    const std::string puzzle = dir.path() + "/two.txt";
    EXPECT_TRUE(ana::writeFileAtomically(
        puzzle,
        ana::testing::puzzleFileOf(
            "8.........59.......76.........4287.5...956..8...713......694517...831962...572483")));
    return puzzle;
}

TEST(Anabatch, SaveActsLikeTheWindowAndBadInputIsReported) {
    TempFolder dir;
    const std::string puzzle = writeTwoSolutionPuzzle(dir);
    const std::string folder = dir.path() + "/save/数独";
    const std::string out = run("--program ana9x9 --save --save-folder " + folder + " " + puzzle +
                                " " + dir.path() + "/missing.txt");
    EXPECT_NE(out.find("\"solutions\":2"), std::string::npos) << out;
    EXPECT_TRUE(ana::fileExists(folder + "/8579+597+仮.txt")) << out;
    EXPECT_NE(
        out.find("\"error\":\"ファイル " + dir.path() + "/missing.txt は開けません: ファイルまたはフォルダがありません"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("#exit=0"), std::string::npos);

    EXPECT_NE(run("--program nothing x.txt").find("#exit=2"), std::string::npos);
    EXPECT_NE(run("--program ana9x9").find("#exit=2"), std::string::npos);
    EXPECT_NE(run("--program ana9x9 --bogus x.txt").find("#exit=2"), std::string::npos);
}

// With LANGUAGE or LANG naming English its messages and --help are English; the JSON
// keeps its keys and the programs' labels, which stay Japanese in every language.
TEST(Anabatch, EnglishMessagesBesideTheSameJson) {
    TempFolder dir;
    const std::string puzzle = writeTwoSolutionPuzzle(dir);
    const std::string args = "--program ana9x9 " + puzzle + " " + dir.path() + "/missing.txt";
    const std::string japanese = run(args);
    for (const char* english : {"LANGUAGE=en", "LANG=en_US.UTF-8"}) {
        const std::string out = run(args, english);
        EXPECT_NE(out.find("\"error\":\"Cannot open file " + dir.path() +
                           "/missing.txt: No such file or directory\""),
                  std::string::npos)
            << english << ": " << out;
        EXPECT_EQ(field(out, "verdict"), "ばっど") << out;
        EXPECT_EQ(field(out, "label3"), field(japanese, "label3")) << out;
        EXPECT_EQ(field(out, "answer"), field(japanese, "answer")) << out;
    }
    EXPECT_NE(run(args, "LANGUAGE=fr LANG=C").find("は開けません"), std::string::npos);

    const std::string help = run("--help", "LANGUAGE=en");
    EXPECT_NE(help.find("(the assumption limit)"), std::string::npos) << help;
    for (std::size_t at = 0; at < help.size(); ++at) {
        if (static_cast<unsigned char>(help[at]) < 0x80) continue;
        EXPECT_EQ(help.compare(at, std::strlen("解析"), "解析"), 0) << help.substr(at > 40 ? at - 40 : 0, 80);
        at += std::strlen("解析") - 1;  // the save folder's name, as it is on the disk
    }
    EXPECT_NE(run("--help").find("(仮定法の回数上限)"), std::string::npos);
}

// Each odd file gives its error line at once, naming it and what it is, and the files
// after it are analysed. A FIFO nobody writes to used to hang the program: under
// "timeout 10" that regression fails instead of hanging the test.
TEST(Anabatch, OddFilesGiveAnErrorLineAndTheRestGoesOn) {
    TempFolder dir;
    const auto odd = ana::testing::makeOddFiles(dir.path());
    ::mkfifo((dir.path() + "/B-fifo.txt").c_str(), 0644);  // read as a break file by its name
    std::string rows16;
    for (int r = 0; r < 16; ++r) rows16 += std::string(16, ' ') + "\r\n";
    for (const std::string program : {"ana9x9", "ana16"}) {
        SCOPED_TRACE(program);
        // An empty board, as each program writes it.
        const std::string good = dir.path() + "/good-" + program + ".txt";
        ASSERT_TRUE(ana::writeFileAtomically(
            good, program == "ana16" ? "0    \r\n" + rows16
                                     : ana::testing::puzzleFileOf(std::string(81, '.'))));
        std::vector<ana::testing::OddFile> files = odd;
        if (program == "ana16") {
            files.push_back({"FIFO named as a break file", dir.path() + "/B-fifo.txt", "FIFO"});
        }
        std::string args = "--program " + program + " --jobs 1";
        for (const auto& f : files) args += " " + f.path;
        std::stringstream out(run(args + " " + good, "timeout 10"));
        std::string line;
        for (const auto& f : files) {
            SCOPED_TRACE(f.what);
            ASSERT_TRUE(std::getline(out, line));
            EXPECT_EQ(field(line, "file"), f.path);
            const std::string error = field(line, "error");
            EXPECT_EQ(error.rfind("ファイル " + f.path + " は", 0), 0u) << line;
            EXPECT_NE(error.find(f.reason), std::string::npos) << line;
        }
        ASSERT_TRUE(std::getline(out, line));
        EXPECT_EQ(field(line, "verdict"), "ばっど") << line;
        ASSERT_TRUE(std::getline(out, line));
        EXPECT_EQ(line, "#exit=0");
    }
}

// A file that is no puzzle of the program gives the load's refusal as its error line, and
// the files after it are analysed.
TEST(Anabatch, AFileThatIsNoPuzzleOfTheProgramGivesTheRefusalAsItsErrorLine) {
    TempFolder dir;
    const std::string readme = dir.path() + "/README.md";
    ASSERT_TRUE(ana::writeFileAtomically(readme, "# Notes\n\nSee `ana9x9`?\n"));
    const std::string puzzle = dir.path() + "/p.txt";
    ASSERT_TRUE(ana::writeFileAtomically(puzzle, ana::testing::puzzleFileOf(std::string(81, '.'))));
    std::stringstream out(run("--program ana9x9 --jobs 1 --limit 100 " + readme + " " + puzzle));
    std::string line;
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(line, "{\"file\":\"" + readme + "\",\"error\":\"ファイル " + readme +
                        " は 9x9 の盤面ではありません: 3 行あり、9 行のはずです\"}");
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(field(line, "file"), puzzle) << line;
    EXPECT_EQ(field(line, "label4"), "多数解の為打ち切り") << line;
}

TEST(Anabatch, BadArgumentsAreRefusedWithExitTwo) {
    TempFolder dir;
    const std::string puzzle = dir.path() + "/p.txt";
    ASSERT_TRUE(ana::writeFileAtomically(puzzle, ana::testing::puzzleFileOf(std::string(81, '.'))));
    struct Case {
        const char* args;
        const char* says;
    };
    const Case bad[] = {
        {"--limit abc", "--limit"},
        {"--limit -1", "--limit"},
        {"--limit 10000", "--limit"},
        {"--limit ''", "--limit"},
        {"--limit 12x", "--limit"},
        {"--limit ' 5'", "--limit"},
        {"--save-folder ''", "--save-folder"},
        {"--jobs 0", "--jobs"},
        {"--max-seconds 0", "--max-seconds"},
        {"--max-seconds -1", "--max-seconds"},
        {"--max-seconds abc", "--max-seconds"},
        {"--max-seconds ''", "--max-seconds"},
        {"--exact-cap +5", "--exact-cap"},
        {"--exact-cap ' 5'", "--exact-cap"},
        {"--jobs +2", "--jobs"},
        {"--abort-after-checks ' 5'", "--abort-after-checks"},
        {"--shard 0/2", "--shard"},
        {"--shard 3/2", "--shard"},
        {"--shard 1/0", "--shard"},
        {"--shard 1/", "--shard"},
        {"--shard 2", "--shard"},
        {"--shard 1/2/3", "--shard"},
        {"--shard ' 1/2'", "--shard"},
    };
    for (const Case& c : bad) {
        const std::string out = run(std::string("--program ana9x9 ") + c.args + " " + puzzle);
        EXPECT_EQ(out.rfind(std::string("anabatch: ") + c.says, 0), 0u) << c.args << "\n" << out;
        EXPECT_NE(out.find("#exit=2"), std::string::npos) << c.args;
        EXPECT_EQ(out.find('{'), std::string::npos) << c.args << ": nothing analysed";
    }
    for (const char* limit : {"0", "9999"}) {
        const std::string out =
            run(std::string("--program ana9x9 --limit ") + limit + " " + puzzle);
        EXPECT_NE(out.find("#exit=0"), std::string::npos) << limit << "\n" << out;
    }
}

// Puzzle files are shared out by their place on the command line: a shard takes every N-th
// from the K-th, and the shards together take each once. (Lines of --strings are checked
// under GNU parallel in tests/shard.)
TEST(Anabatch, AShardTakesEveryNthFileFromTheKth) {
    TempFolder dir;
    std::string files;
    for (int i = 1; i <= 5; ++i) {
        const std::string path = dir.path() + "/p" + std::to_string(i) + ".txt";
        ASSERT_TRUE(
            ana::writeFileAtomically(path, ana::testing::puzzleFileOf(std::string(81, '.'))));
        files += " " + path;
    }
    const std::string second = run("--program ana9x9 --exact-only --shard 2/2" + files);
    EXPECT_NE(second.find("/p2.txt\""), std::string::npos) << second;
    EXPECT_NE(second.find("/p4.txt\""), std::string::npos) << second;
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 2) << second;
    const std::string first = run("--program ana9x9 --exact-only --shard 1/2" + files);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 3) << first;
    EXPECT_EQ(first.find("/p2.txt\""), std::string::npos) << first;
    const std::string beyond = run("--program ana9x9 --exact-only --shard 7/9" + files);
    EXPECT_EQ(beyond, "#exit=0") << "a shard past the last file is empty";
}

// The usage line and --help come from one table of options: every option the usage line
// names has a help line, and a bad argument is answered with the same usage line.
TEST(Anabatch, HelpDescribesEveryOptionOfTheUsageLine) {
    const std::string help = run("--help");
    ASSERT_NE(help.find("#exit=0"), std::string::npos) << help;
    const std::string usage = help.substr(0, help.find('\n') + 1);
    ASSERT_EQ(usage.rfind("usage: anabatch --program ana9x9|", 0), 0u) << help;
    EXPECT_EQ(run("--program ana9x9 --bogus x.txt"),
              "anabatch: unknown option --bogus\n" + usage + "#exit=2");
    int named = 0;
    for (std::size_t at = usage.find("--"); at != std::string::npos;
         at = usage.find("--", at + 2)) {
        const std::string name = usage.substr(at, usage.find_first_of(" ]", at) - at);
        EXPECT_NE(help.find("\n  " + name + " "), std::string::npos) << name << "\n" << help;
        ++named;
    }
    EXPECT_EQ(named, 16) << usage;
}

// Names on disk are bytes: whatever they hold, every line must stay valid UTF-8 JSON.
TEST(Anabatch, NamesThatAreNotUtf8StillGiveValidJson) {
    TempFolder dir;
    struct Case {
        std::string name;
        std::string shown;  // as the line spells it
    };
    const Case cases[] = {
        {"日本.txt", "日本.txt"},
        {"emoji-\xf0\x9f\x98\x80.txt", "emoji-\xf0\x9f\x98\x80.txt"},
        {"lone-\xff.txt", "lone-\\ufffd.txt"},
        {"latin1-caf\xe9.txt", "latin1-caf\\ufffd.txt"},
        {"cut-\xe6\x97.txt", "cut-\\ufffd\\ufffd.txt"},
        {"overlong-\xc0\xaf.txt", "overlong-\\ufffd\\ufffd.txt"},
        {"surrogate-\xed\xa0\x80.txt", "surrogate-\\ufffd\\ufffd\\ufffd.txt"},
        {"past-the-last-\xf4\x90\x80\x80.txt", "past-the-last-\\ufffd\\ufffd\\ufffd\\ufffd.txt"},
    };
    std::string args = "--program ana9x9";
    for (const Case& c : cases) {
        const std::string path = dir.path() + "/" + c.name;
        ASSERT_TRUE(
            ana::writeFileAtomically(path, ana::testing::puzzleFileOf(std::string(81, '.'))));
        args += " '" + path + "'";
    }
    std::stringstream out(run(args));
    for (const Case& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(out, line));
        EXPECT_EQ(field(line, "file"), dir.path() + "/" + c.shown);
        EXPECT_TRUE(validUtf8(line)) << line;
    }
}

// A file-size limit makes every write fail: the line says so, the program lives on, and
// the save folder keeps what it held, with no temporary file beside it.
TEST(Anabatch, FileSizeLimitGivesAnErrorLineAndLeavesNoTemporaryFile) {
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "no prlimit";
    TempFolder dir;
    const std::string puzzle = writeTwoSolutionPuzzle(dir);
    const std::string folder = dir.path() + "/save/数独";
    const std::string tentative = folder + "/8579+597+仮.txt";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ana::writeFileAtomically(tentative, "saved before"));
    const std::string out = run("--program ana9x9 --save --save-folder " + folder + " " + puzzle,
                                "timeout 10 prlimit --fsize=0");
    EXPECT_EQ(field(out, "error"), "ファイル " + tentative + " を作成できません: ファイルが大きすぎます")
        << out;
    EXPECT_NE(out.find("#exit=0"), std::string::npos) << out;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        left.push_back(e.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"8579+597+仮.txt"});
    std::string bytes;
    ASSERT_TRUE(ana::readFilePrefix(tentative, 100, bytes));
    EXPECT_EQ(bytes, "saved before");
}

// Every generated large-grid puzzle through anabatch, against the independent counter:
// the count below 100, the one answer, exactly the agreed cells of several, the stop at
// the 100th solution, and no search that never ends; the same lines again from --strings.
TEST(Anabatch, LargeVerdictsAgreeWithTheIndependentCounter) {
    struct Program {
        const char* name;
        int side;
    };
    for (const Program p : {Program{"ana15", 15}, {"ana16", 16}, {"ana25", 25}, {"ana28", 28}}) {
        SCOPED_TRACE(p.name);
        TempFolder dir;
        const auto cases = ana::testing::largeCases(p.name);
        ASSERT_GE(cases.size(), 15u);
        std::string args = std::string("--program ") + p.name + " --jobs 2";
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string path =
                dir.path() + "/" + cases[i].name + "-" + (cases[i].diagonal ? "d" : "") + ".txt";
            const std::string file = ana::testing::largePuzzleFile(cases[i], p.side);
            ASSERT_TRUE(ana::writeFileAtomically(path, file));
            args += " " + path;
            paths.push_back(path);
        }
        const std::string lines = run(args);
        sameLinesThroughStrings(p.name, paths, lines);
        std::stringstream out(lines);
        std::size_t i = 0;
        for (std::string line; std::getline(out, line) && line.rfind("#exit", 0) != 0; ++i) {
            ASSERT_LT(i, cases.size());
            const ana::testing::LargeCase& c = cases[i];
            SCOPED_TRACE(c.name + (c.diagonal ? " with diagonals" : ""));
            const std::string verdict = field(line, "verdict");
            const std::string answer = field(line, "answer");
            std::string expected = c.answer;
            for (char& ch : expected) ch = ch == '.' ? ' ' : ch;
            if (c.count == 100) {
                EXPECT_EQ(field(line, "solutions"), "100");
                EXPECT_EQ(field(line, "stopped"), "true");
                EXPECT_EQ(field(line, "label4"), "多数解の為打ち切り");
                EXPECT_EQ(field(line, "label3").rfind("仮定数", 0), 0u) << line;
            } else if (c.count == 1 && verdict == "かんぺき" && field(line, "checks") == "0") {
                EXPECT_EQ(field(line, "solutions"), "0") << "solved before any search";
            } else {
                EXPECT_EQ(field(line, "stopped"), "false");
                EXPECT_EQ(field(line, "solutions"), std::to_string(c.count)) << line;
            }
            if (c.count == 1) {
                EXPECT_TRUE(verdict == "かんぺき" || verdict == "仮定法で完璧") << line;
                EXPECT_EQ(answer, expected);
            } else {
                EXPECT_EQ(verdict, "ばっど");
            }
            if (c.count >= 2 && c.count < 100) {
                EXPECT_EQ(field(line, "label3"), "赤色はＮＧ：青・緑はＯＫ");
                EXPECT_EQ(answer, expected) << "the agreed cells";
            }
        }
        EXPECT_EQ(i, cases.size());
    }
}

TEST(Anabatch, LargeSaveRenamesAUniqueSolveAndWritesTheAnswer) {
    TempFolder dir;
    ana::testing::LargeCase unique;
    for (const auto& c : ana::testing::largeCases("ana15")) {
        if (c.count == 1) unique = c;
    }
    ASSERT_FALSE(unique.puzzle.empty());
    const std::string folder = dir.path() + "/save/数独15x15";
    std::filesystem::create_directories(folder);
    // The puzzle under the name the program gives it, as if it had been saved there.
    ana::LargeModel<ana::Large15> m;
    ana::testing::setLargeEntry(m, unique);
    const std::string name = ana::large::puzzleFileName(m);
    ASSERT_TRUE(
        ana::writeFileAtomically(folder + "/" + name, ana::testing::largePuzzleFile(unique, 15)));
    const std::string out =
        run("--program ana15 --save --save-folder " + folder + " " + folder + "/" + name);
    EXPECT_TRUE(ana::fileExists(folder + "/Perfect-" + name)) << out;
    ana::testing::LargeCase solved = unique;
    solved.puzzle = unique.answer;
    ana::LargeModel<ana::Large15> answer;
    ana::testing::setLargeEntry(answer, solved);
    answer.tentativeFlag = 1;
    EXPECT_TRUE(ana::fileExists(folder + "/" + ana::large::puzzleFileName(answer)))
        << "the answer saved as a 仮 file: " << out;
    EXPECT_NE(run("--program ana15 --jobs 0 x.txt").find("#exit=2"), std::string::npos);
}

// A long analysis driven, stopped and taken up again headless: each run is a new
// process, as after closing the program and starting it again.
TEST(Anabatch, ABreakFileResumesInANewProcess) {
    struct Program {
        const char* name;
        int side;
    };
    for (const Program p : {Program{"ana15", 15}, {"ana16", 16}, {"ana25", 25}, {"ana28", 28}}) {
        SCOPED_TRACE(p.name);
        ana::testing::LargeCase several;
        for (const auto& c : ana::testing::largeCases(p.name)) {
            if (c.count >= 20 && c.count < 100) several = c;
        }
        ASSERT_FALSE(several.puzzle.empty());
        TempFolder dir;
        const std::string puzzle = dir.path() + "/p.txt";
        ASSERT_TRUE(
            ana::writeFileAtomically(puzzle, ana::testing::largePuzzleFile(several, p.side)));
        const std::string whole = run(std::string("--program ") + p.name + " " + puzzle);
        const std::string stopped =
            run(std::string("--program ") + p.name + " --abort-after-checks 7 --save-folder " +
                dir.path() + "/save " + puzzle);
        EXPECT_EQ(field(stopped, "stopped"), "true") << stopped;
        const std::string breakFile = field(stopped, "break");
        ASSERT_TRUE(ana::fileExists(breakFile)) << stopped;
        const std::string resumed = run(std::string("--program ") + p.name + " " + breakFile);
        EXPECT_EQ(field(resumed, "solutions"), std::to_string(several.count)) << resumed;
        EXPECT_EQ(field(resumed, "solutions"), field(whole, "solutions"));
        EXPECT_EQ(field(resumed, "answer"), field(whole, "answer"));
        EXPECT_EQ(field(resumed, "verdict"), field(whole, "verdict"));
        EXPECT_EQ(field(resumed, "label3"), field(whole, "label3"));
        EXPECT_EQ(field(resumed, "label4"), field(whole, "label4"));

        // The first stack entry off the board: refused with the field named, no crash.
        std::string bytes;
        ASSERT_TRUE(ana::readFilePrefix(breakFile, 1 << 20, bytes));
        const std::size_t planes = p.side == 16 ? p.side + 11 : 2 * p.side + 11;
        const std::size_t planesEnd = 7 + planes * (p.side * (p.side + 2) + 2);
        bytes.replace(planesEnd + 20, 8, "99999999");
        const std::string mangled = dir.path() + "/save/Break-1-mangled.txt";
        ASSERT_TRUE(ana::writeFileAtomically(mangled, bytes));
        const std::string refused = run(std::string("--program ") + p.name + " " + mangled);
        EXPECT_NE(field(refused, "error").find("スタックの項目 2"), std::string::npos) << refused;
        EXPECT_NE(refused.find("#exit=0"), std::string::npos) << refused;

        // A break file that cannot be written (a file-size limit lets no byte out) is an
        // error, and no break file is named.
        if (std::system("command -v prlimit >/dev/null 2>&1") == 0) {
            const std::string unwritten =
                run(std::string("--program ") + p.name + " --abort-after-checks 7 --save-folder " +
                        dir.path() + "/unwritten " + puzzle,
                    "prlimit --fsize=0");
            EXPECT_NE(field(unwritten, "error").find("Break-"), std::string::npos) << unwritten;
            EXPECT_EQ(field(unwritten, "break"), "<missing>") << unwritten;
        }
    }
    EXPECT_NE(run("--program ana15 --abort-after-checks 0 x.txt").find("#exit=2"),
              std::string::npos);
    EXPECT_NE(run("--program ana15 --save-folder \"\" x.txt").find("#exit=2"), std::string::npos);
}

// An empty 25x25 board, whose search goes on for hours, as a file in the folder.
std::string writeEmpty25(const TempFolder& dir) {
    const std::string path = dir.path() + "/empty25.txt";
    ana::testing::LargeCase emptyLarge;
    emptyLarge.puzzle = std::string(25 * 25, '.');
    EXPECT_TRUE(ana::writeFileAtomically(path, ana::testing::largePuzzleFile(emptyLarge, 25)));
    return path;
}

// Runs that would go on for hours end at --max-seconds as "中断" ends them, and the line
// says so. The outer timeout fails a bound that does not hold instead of hanging.
TEST(Anabatch, MaxSecondsStopsALongRunAsTheAbortButtonDoes) {
    TempFolder dir;
    const std::string empty25 = writeEmpty25(dir);
    // A jigsaw colouring the analyse button takes, every value blanked.
    ana::testing::ColourCase jigsaw;
    for (const auto& c : ana::testing::colourCases("ana12c")) {
        if (c.name == "g3-unique-1") jigsaw = c;
    }
    ASSERT_EQ(jigsaw.genre, ana::Genre::Jigsaw);
    jigsaw.entries.assign(jigsaw.entries.size(), '.');
    ana::ColourModel<ana::Colour12> colourBoard;
    ana::testing::setColourCase(colourBoard, jigsaw);
    const std::string emptyJigsaw = dir.path() + "/jigsaw.txt";
    ASSERT_TRUE(
        ana::writeFileAtomically(emptyJigsaw, ana::colour::puzzleFileContents(colourBoard)));
    // An empty 9x9 board counts to the largest limit in a fraction of a second, so a
    // millisecond's bound is the one that stops it before the cap.
    const std::string empty9 = dir.path() + "/empty9.txt";
    ASSERT_TRUE(ana::writeFileAtomically(empty9, ana::testing::puzzleFileOf(std::string(81, '.'))));
    const std::string saveFolder = dir.path() + "/save/数独25x25";
    const std::string runs[] = {
        "--program ana25 --max-seconds 0.5 --save-folder " + saveFolder + " " + empty25,
        "--program ana12c --max-seconds 0.5 " + emptyJigsaw,
        "--program ana9x9 --limit 9999 --max-seconds 0.001 " + empty9,
    };
    std::vector<std::string> lines;
    for (const std::string& args : runs) {
        SCOPED_TRACE(args);
        const std::string line = lines.emplace_back(run(args, "timeout 60"));
        EXPECT_EQ(field(line, "timed_out"), "true") << line;
        EXPECT_EQ(field(line, "stopped"), "true");
        EXPECT_EQ(field(line, "verdict"), "ばっど");
        EXPECT_EQ(field(line, "label4"), "") << "no cap nor other stop met";
        EXPECT_NE(line.find("#exit=0"), std::string::npos);
    }

    // The ana25 run stopped as the abort after its last check stops it: the same line and
    // the same break file, but for the elapsed seconds the file ends with.
    const std::string& timed = lines[0];
    const std::string breakFile = field(timed, "break");
    ASSERT_EQ(breakFile.rfind(saveFolder + "/Break-", 0), 0u) << timed;
    const std::string aborted =
        run("--program ana25 --abort-after-checks " + field(timed, "checks") + " --save-folder " +
                dir.path() + "/aborted " + empty25,
            "timeout 60");
    EXPECT_EQ(field(aborted, "timed_out"), "<missing>");
    for (const char* name : {"verdict", "label3", "label4", "solutions", "stopped", "answer",
                             "entry", "checks", "rounds"}) {
        EXPECT_EQ(field(timed, name), field(aborted, name)) << name;
    }
    std::string timedBytes, abortedBytes;
    ASSERT_TRUE(ana::readFilePrefix(breakFile, 1 << 20, timedBytes));
    ASSERT_TRUE(ana::readFilePrefix(field(aborted, "break"), 1 << 20, abortedBytes)) << aborted;
    ASSERT_GT(timedBytes.size(), 10u);
    EXPECT_EQ(timedBytes.substr(0, timedBytes.size() - 10),
              abortedBytes.substr(0, abortedBytes.size() - 10));

    // A bound the run stays within leaves the run and its line as they were.
    const std::string within =
        run("--program ana9x9 --limit 9999 --max-seconds 60 " + empty9, "timeout 60");
    EXPECT_EQ(field(within, "timed_out"), "<missing>") << within;
    EXPECT_EQ(field(within, "solutions"), "9998");
    EXPECT_EQ(field(within, "label4"), "多数解の為打ち切り");
}

}  // namespace

namespace {

// Where the literal reading of the check stops a run at the cap: its "仮定数".
template <class V>
std::string plainStopCount(const ana::testing::ColourCase& c) {
    ana::ColourModel<V> m;
    ana::testing::setColourCase(m, c);
    ana::colour::analyseChecks(m);
    m.runningFlag = 1;
    ana::RunSettings options;
    options.files.enabled = false;
    ana::RecordingCanvas canvas;
    ana::colour::runAnalysis(m, canvas, ana::colour::PuzzleWriter<V>{},
                             &ana::testing::plainColourCheck<V>, options);
    return canvas.label(3);
}

// Every generated colour puzzle through anabatch, against the independent counter; the
// same lines again from --strings.
template <class V>
void colourVerdictsAgree(const char* program) {
    SCOPED_TRACE(program);
    constexpr int side = V::kSide;
    TempFolder dir;
    const auto cases = ana::testing::colourCases(program);
    ASSERT_GE(cases.size(), 20u);
    std::string args = std::string("--program ") + program + " --jobs 2";
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        ana::ColourModel<V> m;
        ana::testing::setColourCase(m, c);
        const std::string path = dir.path() + "/" + c.name + ".txt";
        ASSERT_TRUE(ana::writeFileAtomically(path, ana::colour::puzzleFileContents(m)));
        args += " " + path;
        paths.push_back(path);
    }
    const std::string lines = run(args);
    sameLinesThroughStrings(program, paths, lines);
    std::stringstream out(lines);
    std::size_t i = 0;
    const int cap = V::kProgram.solutionCap;
    for (std::string line; std::getline(out, line) && line.rfind("#exit", 0) != 0; ++i) {
        ASSERT_LT(i, cases.size());
        const ana::testing::ColourCase& c = cases[i];
        SCOPED_TRACE(c.name);
        if (c.count < 0) {
            EXPECT_EQ(field(line, "refused"), c.answer) << line;
            continue;
        }
        const std::string verdict = field(line, "verdict");
        if (c.count >= cap) {
            EXPECT_EQ(field(line, "solutions"), std::to_string(cap));
            EXPECT_EQ(field(line, "stopped"), "true");
            EXPECT_EQ(field(line, "label4"), "多数解の為打ち切り");
            EXPECT_EQ(field(line, "label3"), plainStopCount<V>(c)) << line;
            continue;
        }
        EXPECT_EQ(field(line, "stopped"), "false");
        if (!(c.count == 1 && verdict == "かんぺき" && field(line, "checks") == "0")) {
            EXPECT_EQ(field(line, "solutions"), std::to_string(c.count)) << line;
        }
        if (c.count == 1) {
            EXPECT_TRUE(verdict == "かんぺき" || verdict == "仮定法で完璧") << line;
            EXPECT_EQ(field(line, "answer"), c.answer);
        } else {
            EXPECT_EQ(verdict, "ばっど") << line;
        }
        if (c.count >= 2) {
            EXPECT_EQ(field(line, "label3"), "赤色はＮＧ：青・緑はＯＫ");
            // The answer layer keeps exactly the cells every solution shares, as the
            // counter found them, and the entry layer is written back as the same.
            std::string agreed = c.answer;
            for (char& ch : agreed) ch = ch == '.' ? ' ' : ch;
            EXPECT_EQ(field(line, "answer"), agreed) << "the agreed cells";
            EXPECT_EQ(field(line, "entry"), agreed);
        }
    }
    EXPECT_EQ(i, cases.size());
    (void)side;
}

}  // namespace

TEST(Anabatch, ColourVerdictsAgreeWithTheIndependentCounter) {
    colourVerdictsAgree<ana::Colour9>("ana9c");
    colourVerdictsAgree<ana::Colour12>("ana12c");
}

// A unique ana9c puzzle saved with LF or CR line ends gets the verdict and answer of its
// CR LF twin; read at the CR LF places it used to have no solution. A file whose genre
// byte is "6" gives an error line naming it, and the file after it is still analysed.
// --exact beside the analysis, over puzzle texts of --strings: each line named by its
// source and number, the two verdicts compared, a text of the wrong length an error line.
TEST(Anabatch, ExactVerdictOverPuzzleTexts) {
    TempFolder dir;
    const std::string texts = dir.path() + "/texts.txt";
    ASSERT_TRUE(ana::writeFileAtomically(
        texts,
        ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4\n"
        "8.........59.......76.........4287.5...956..8...713......694517...831962...572483\n"
        "\n"
        "12345\n"));
    std::stringstream out(
        run("--program ana9x9 --jobs 2 --exact --exact-cap 5 --strings " + texts));
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_EQ(field(lines[0], "file"), texts + ":1");
    EXPECT_NE(lines[0].find("\"exact\":{\"solutions\":1,\"capped\":false,\"answer\":"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("\"agree\":true"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"exact\":{\"solutions\":2,\"capped\":false,"), std::string::npos)
        << lines[1];
    // The fixed cells cost a solve each: only --fixed asks for them.
    EXPECT_EQ(field(lines[1], "fixed"), "<missing>") << lines[1];
    EXPECT_NE(lines[1].find("\"agree\":true"), std::string::npos) << lines[1];
    EXPECT_EQ(field(lines[2], "file"), texts + ":4");
    EXPECT_NE(field(lines[2], "error").find("5 文字あり、81 文字のはずです"), std::string::npos)
        << lines[2];
    EXPECT_EQ(lines[3], "#exit=0");

    // Alone, the exact verdict writes nothing and the search does not run.
    const std::string alone = run("--program ana9x9 --exact-only --strings " + texts);
    EXPECT_EQ(alone.find("\"verdict\""), std::string::npos) << alone;
    EXPECT_NE(alone.find("\"capped\":true"), std::string::npos) << alone;

    for (const std::string& bad :
         {"--exact-cap 0 --strings " + texts, "--exact-cap 10001 --strings " + texts,
          "--strings " + texts + " " + texts, "--exact-only --save --strings " + texts,
          "--fixed --strings " + texts, "--suggest --strings " + texts,
          "--redundant --strings " + texts, "--conflict --strings " + texts,
          std::string("--strings")}) {
        EXPECT_NE(run("--program ana9x9 " + bad).find("#exit=2"), std::string::npos) << bad;
    }
}

namespace {

// The puzzle maker's questions, each answer proved by asking anabatch about the puzzles it
// names: the puzzle with the suggested values placed, without a given, with only the
// givens of a conflict. ana9x9 texts, "." for an open cell, cell r*9+c.
const std::string kUnique =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
const std::string kSeveral[] = {
    // two solutions
    "8.........59.......76.........4287.5...956..8...713......694517...831962...572483",
    // kUnique without its first six givens: 26 solutions
    "...............4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4",
};
// kUnique with the 7 at row 6, column 8 made a 4, which clashes with no given of its units.
const std::string kNoSolution =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....4...9....5...729..861.36.72.4";

// One anabatch line per text, the exact verdict alone counting to 2.
std::vector<std::string> exactLines(const std::vector<std::string>& texts,
                                    const std::string& options = "") {
    TempFolder dir;
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    const std::string file = dir.path() + "/texts.txt";
    EXPECT_TRUE(ana::writeFileAtomically(file, all));
    std::stringstream out(run("--program ana9x9 --exact-only " + options + " --strings " + file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line) && line.rfind("#exit", 0) != 0;) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines.size(), texts.size()) << out.str();
    return lines;
}

// The numbers of each [..] of an array of arrays such as "suggest":[[1,2,3],[4,5,6]];
// nullopt for a field that is missing or null.
std::optional<std::vector<std::vector<int>>> tuples(const std::string& line,
                                                    const std::string& name) {
    const std::string key = "\"" + name + "\":[";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return std::nullopt;
    std::vector<std::vector<int>> out;
    for (std::size_t i = at + key.size(); i < line.size() && line[i] != ']'; ++i) {
        if (line[i] != '[') continue;
        const std::size_t end = line.find(']', i);
        std::stringstream items(line.substr(i + 1, end - i - 1));
        out.emplace_back();
        for (std::string item; std::getline(items, item, ',');)
            out.back().push_back(std::stoi(item));
        i = end;
    }
    return out;
}

std::size_t cellAt(const std::vector<int>& rowColumn) {
    return static_cast<std::size_t>((rowColumn[0] - 1) * 9 + rowColumn[1] - 1);
}

// The given cells of a text.
std::vector<std::size_t> givens(const std::string& text) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '.') out.push_back(i);
    }
    return out;
}

}  // namespace

// "differ" marks exactly the cells that the fixed-cell search leaves open, beside the
// program's analysis as beside the verdict alone; a unique puzzle has none.
TEST(Anabatch, DifferMarksTheCellsThatAreNotFixed) {
    for (const char* exact : {"--exact", "--exact-only"}) {
        SCOPED_TRACE(exact);
        TempFolder dir;
        const std::string file = dir.path() + "/texts.txt";
        ASSERT_TRUE(ana::writeFileAtomically(
            file, kSeveral[0] + "\n" + kSeveral[1] + "\n" + kUnique + "\n"));
        std::stringstream out(
            run("--program ana9x9 --fixed " + std::string(exact) + " --strings " + file));
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 4u) << out.str();
        for (int i = 0; i < 2; ++i) {
            const std::string differ = field(lines[i], "differ");
            const std::string fixed = field(lines[i], "fixed");
            ASSERT_EQ(differ.size(), 81u) << lines[i];
            ASSERT_EQ(fixed.size(), 81u) << lines[i];
            for (std::size_t c = 0; c < 81; ++c) {
                EXPECT_EQ(differ[c], fixed[c] == ' ' ? '*' : '.') << "cell " << c << "\n"
                                                                  << lines[i];
            }
        }
        EXPECT_EQ(field(lines[2], "differ"), "<missing>") << lines[2];
    }
}

// The suggested values placed on the puzzle make it unique, and none of them can be left
// out: without any one the puzzle has several solutions again.
TEST(Anabatch, SuggestedGivensMakeThePuzzleUnique) {
    for (const std::string& puzzle : kSeveral) {
        SCOPED_TRACE(puzzle);
        const std::vector<std::string> asked = exactLines({puzzle}, "--suggest");
        ASSERT_EQ(asked.size(), 1u);
        const auto suggest = tuples(asked[0], "suggest");
        ASSERT_TRUE(suggest && !suggest->empty()) << asked[0];
        const auto placed = [&](std::size_t without) {
            std::string text = puzzle;
            for (std::size_t k = 0; k < suggest->size(); ++k) {
                const std::vector<int>& p = (*suggest)[k];
                EXPECT_EQ(text[cellAt(p)], '.') << "a placement on a given";
                if (k != without) text[cellAt(p)] = static_cast<char>('0' + p[2]);
            }
            return text;
        };
        std::vector<std::string> texts = {placed(suggest->size())};
        for (std::size_t k = 0; k < suggest->size(); ++k) texts.push_back(placed(k));
        const std::vector<std::string> lines = exactLines(texts);
        ASSERT_EQ(lines.size(), texts.size());
        EXPECT_EQ(field(lines[0], "solutions"), "1") << lines[0];
        for (std::size_t k = 1; k < lines.size(); ++k) {
            EXPECT_EQ(field(lines[k], "solutions"), "2") << "placement " << k - 1 << " left out";
        }
    }
    // A unique puzzle needs nothing, and is not asked.
    const std::vector<std::string> unique = exactLines({kUnique}, "--suggest");
    ASSERT_EQ(unique.size(), 1u);
    EXPECT_EQ(tuples(unique[0], "suggest"), std::nullopt) << unique[0];
}

// Each given --redundant lists can go alone with the puzzle staying unique; each given it
// does not list leaves several solutions when it goes.
TEST(Anabatch, RedundantGivensCanEachGoAlone) {
    const std::vector<std::string> asked = exactLines({kUnique, kSeveral[0]}, "--redundant");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(tuples(asked[1], "redundant"), std::nullopt) << "several solutions: not asked";
    const auto redundant = tuples(asked[0], "redundant");
    ASSERT_TRUE(redundant && !redundant->empty()) << asked[0];
    std::vector<bool> listed(81, false);
    for (const std::vector<int>& rc : *redundant) listed[cellAt(rc)] = true;

    const std::vector<std::size_t> cells = givens(kUnique);
    std::vector<std::string> texts;
    for (std::size_t c : cells) {
        texts.push_back(kUnique);
        texts.back()[c] = '.';
    }
    const std::vector<std::string> lines = exactLines(texts);
    ASSERT_EQ(lines.size(), cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_EQ(field(lines[k], "solutions"), listed[cells[k]] ? "1" : "2")
            << "without the given of cell " << cells[k];
    }
}

// Of a puzzle with no solution, the suspects are exactly the givens whose removal leaves
// a solution, with the count that removal gives; the conflict's givens alone have no
// solution, and without any one of them they have one.
TEST(Anabatch, ConflictListsTheSuspectsAndGivensThatCannotStandTogether) {
    const std::vector<std::string> asked = exactLines({kNoSolution, kUnique}, "--conflict");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(tuples(asked[1], "conflict"), std::nullopt) << "one solution: not asked";
    const auto suspects = tuples(asked[0], "suspects");
    const auto conflict = tuples(asked[0], "conflict");
    ASSERT_TRUE(suspects && conflict && !conflict->empty()) << asked[0];
    std::vector<int> suspected(81, 0);  // the count a suspect's removal gives
    for (const std::vector<int>& s : *suspects) suspected[cellAt(s)] = s[2];

    const std::vector<std::size_t> cells = givens(kNoSolution);
    std::vector<std::string> texts;
    for (std::size_t c : cells) {
        texts.push_back(kNoSolution);
        texts.back()[c] = '.';
    }
    std::string alone(81, '.');
    for (const std::vector<int>& rc : *conflict) alone[cellAt(rc)] = kNoSolution[cellAt(rc)];
    texts.push_back(alone);
    for (const std::vector<int>& rc : *conflict) {
        texts.push_back(alone);
        texts.back()[cellAt(rc)] = '.';
    }
    const std::vector<std::string> lines = exactLines(texts);
    ASSERT_EQ(lines.size(), texts.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_EQ(field(lines[k], "solutions"), std::to_string(suspected[cells[k]]))
            << "without the given of cell " << cells[k];
    }
    EXPECT_EQ(field(lines[cells.size()], "solutions"), "0") << "the conflict alone";
    for (std::size_t k = cells.size() + 1; k < lines.size(); ++k) {
        EXPECT_NE(field(lines[k], "solutions"), "0") << "the conflict without one given";
    }
}

// A question the time bound cuts short is null, unless what it has found by then answers
// it in part: an empty 25x25 board takes the suggestion seconds past the second
// --max-seconds leaves it, so it is null, or placements that make the board unique
// marked as not thinned out to the end, never a suggestion claimed minimal.
TEST(Anabatch, AMakerQuestionPastTheBoundIsNullOrMarkedCutShort) {
    TempFolder dir;
    const std::string line =
        run("--program ana25 --exact-only --suggest --max-seconds 1 " + writeEmpty25(dir),
            "timeout 30");
    EXPECT_NE(line.find("\"solutions\":2,"), std::string::npos) << line;
    const std::size_t suggest = line.find("\"suggest\":");
    ASSERT_NE(suggest, std::string::npos) << line;
    const std::string_view answer = std::string_view(line).substr(suggest);
    if (!answer.starts_with("\"suggest\":null")) {
        EXPECT_TRUE(answer.starts_with("\"suggest\":[[")) << line;
        EXPECT_NE(line.find("]],\"suggest_minimal\":false,", suggest), std::string::npos) << line;
    }
    EXPECT_NE(line.find("#exit=0"), std::string::npos) << line;
}

// --strings reads its lines as Ctrl+V reads a paste: capitals are values, full-width
// digits and no-break spaces read as there, "." is uncoloured in a colour line, and a
// line that is no board of the program gives its error line with the row and column,
// never a board with cells emptied. A line of megabytes is refused by its length.
TEST(Anabatch, StringsAreReadAsAPasteIsRead) {
    TempFolder dir;
    const std::string classic =
        ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
    std::string fullWidth, noBreak;
    for (const char ch : classic) {
        fullWidth += ch == '.' ? std::string("．")
                               : "\xef\xbc" + std::string(1, static_cast<char>(0x90 + ch - '0'));
        noBreak += std::string(1, ch) + "\u00a0";
    }
    struct Line {
        std::string text;
        std::string says;  // the error's words; empty: analysed as the first line is
    };
    const Line lines[] = {
        {classic, ""},
        {fullWidth, ""},
        {noBreak, ""},
        {std::string(1, '\0') + classic.substr(1), "1 行 1 列の制御文字 U+0000 "},
        {classic.substr(0, 40) + "\xff" + classic.substr(41), "5 行 5 列のバイト 0xFF "},
        {std::string(81, '|'), "空白と枠のほかに 0 文字あり"},
        {std::string(10 << 20, '1'), "長すぎます"},
        {classic, ""},
    };
    std::string texts;
    for (const Line& l : lines) texts += l.text + "\n";
    const std::string file = dir.path() + "/texts.txt";
    ASSERT_TRUE(ana::writeFileAtomically(file, texts));
    std::stringstream out(run("--program ana9x9 --jobs 2 --strings " + file));
    std::string first;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i + 1);
        std::string line;
        ASSERT_TRUE(std::getline(out, line));
        EXPECT_EQ(field(line, "file"), file + ":" + std::to_string(i + 1));
        if (i == 0) first = line;
        if (lines[i].says.empty()) {
            EXPECT_EQ(field(line, "verdict"), "かんぺき") << line;
            EXPECT_EQ(withoutNameAndTime(line), withoutNameAndTime(first));
        } else {
            EXPECT_NE(field(line, "error").find(lines[i].says), std::string::npos) << line;
        }
    }

    // An ana16 puzzle written with capitals is the puzzle written with small letters.
    const ana::testing::LargeCase sixteen = ana::testing::largeCases("ana16").front();
    std::string capitals = sixteen.puzzle;
    for (char& ch : capitals) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_NE(capitals, sixteen.puzzle);
    const std::string large = dir.path() + "/large.txt";
    ASSERT_TRUE(ana::writeFileAtomically(large, sixteen.puzzle + "\n" + capitals + "\n"));
    // Read as empty cells, the capitals leave a puzzle whose search would go on for
    // minutes; the timeout fails that instead of waiting.
    std::stringstream largeOut(run("--program ana16 --strings " + large, "timeout 60"));
    std::string small, capital;
    ASSERT_TRUE(std::getline(largeOut, small) && std::getline(largeOut, capital));
    EXPECT_EQ(field(small, "answer"), sixteen.answer) << small;
    EXPECT_EQ(withoutNameAndTime(small), withoutNameAndTime(capital));

    // A colour line: "0" and "." are uncoloured; "X" is no colour.
    ana::testing::ColourCase coloured;
    for (const auto& c : ana::testing::colourCases("ana9c")) {
        if (c.count == 1 && c.genre == ana::Genre::EvenOdd) coloured = c;
    }
    ASSERT_FALSE(coloured.name.empty());
    const std::string header = std::to_string(static_cast<int>(coloured.genre)) +
                               (coloured.diagonal ? "1" : "0") + (coloured.box ? "1" : "0");
    std::string dots = coloured.colours, cross = coloured.colours;
    std::replace(dots.begin(), dots.end(), '0', '.');
    const std::size_t uncoloured = cross.find('0');
    ASSERT_NE(uncoloured, std::string::npos);
    cross[uncoloured] = 'X';
    const std::string colour = dir.path() + "/colour.txt";
    ASSERT_TRUE(ana::writeFileAtomically(colour, header + coloured.entries + coloured.colours +
                                                     "\n" + header + coloured.entries + dots +
                                                     "\n" + header + coloured.entries + cross));
    std::stringstream colourOut(run("--program ana9c --strings " + colour));
    std::string zeros, dotted, crossed;
    ASSERT_TRUE(std::getline(colourOut, zeros) && std::getline(colourOut, dotted) &&
                std::getline(colourOut, crossed));
    EXPECT_EQ(field(zeros, "answer"), coloured.answer) << zeros;
    EXPECT_EQ(withoutNameAndTime(zeros), withoutNameAndTime(dotted));
    EXPECT_NE(field(crossed, "error")
                  .find("色の行の " + std::to_string(uncoloured / 9 + 1) + " 行 " +
                        std::to_string(uncoloured % 9 + 1) + " 列の「X」"),
              std::string::npos)
        << crossed;
}

// The lines of --strings are analysed from memory: anabatch writes no file of its own,
// needs no temporary folder and leaves none when it is killed. With --save a line's run
// writes what the program writes after a paste, into the save folder, made at once.
TEST(Anabatch, StringsAreAnalysedFromMemoryAndSavedOnlyWithSave) {
    TempFolder dir;
    const std::string texts = dir.path() + "/texts.txt";
    ASSERT_TRUE(ana::writeFileAtomically(
        texts,
        ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4\n"
        "8.........59.......76.........4287.5...956..8...713......694517...831962...572483\n"));
    const std::string nowhere = "TMPDIR=" + dir.path() + "/no-such-folder";
    const std::string dry = run("--program ana9x9 --strings " + texts, nowhere);
    EXPECT_NE(dry.find("\"solutions\":2"), std::string::npos) << dry;
    EXPECT_NE(dry.find("#exit=0"), std::string::npos) << dry;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    const std::string folder = dir.path() + "/save/解析/数独";
    const std::string saved =
        run("--program ana9x9 --save --save-folder " + folder + " --strings " + texts, nowhere);
    EXPECT_NE(saved.find("#exit=0"), std::string::npos) << saved;
    std::vector<std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        written.push_back(e.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written,
              (std::vector<std::string>{"8+59+.txt", "8579+597+仮.txt", "Perfect-58317+14+.txt"}))
        << saved;
}

// The save folder is made at once, with the folders above it; one that cannot be made or
// written into ends anabatch before anything is analysed, with the system's reason.
TEST(Anabatch, TheSaveFolderIsMadeAtOnceOrRefusedWithItsReason) {
    TempFolder dir;
    const std::string puzzle = writeTwoSolutionPuzzle(dir);
    const std::string folder = dir.path() + "/a/b/数独";
    const std::string made = run("--program ana9x9 --save --save-folder " + folder + " " + puzzle);
    EXPECT_EQ(field(made, "error"), "<missing>") << made;
    EXPECT_TRUE(ana::fileExists(folder + "/8579+597+仮.txt")) << made;

    const std::string plain = dir.path() + "/plain";
    ASSERT_TRUE(ana::writeFileAtomically(plain, "x"));
    struct Case {
        std::string folder;
        std::string reason;
    };
    const Case cases[] = {
        {plain + "/save", "Not a directory"},
        {plain, "Not a directory"},
    };
    for (const Case& c : cases) {
        for (const std::string& args :
             {"--save --save-folder " + c.folder + " " + puzzle,
              "--abort-after-checks 3 --save-folder " + c.folder + " " + puzzle}) {
            const std::string out = run("--program ana9x9 " + args);
            EXPECT_EQ(out, "anabatch: cannot make or write into the save folder " + c.folder +
                               ": " + c.reason + "\n#exit=2")
                << args;
        }
    }
}

// --max-seconds bounds the whole line: the exact verdict has what the run left of it, not
// its own minute on top. An empty 25x25 board counted up to 10000 solutions keeps the
// exact verdict busy far past the bound; the outer timeout fails a bound that does not
// hold instead of waiting.
TEST(Anabatch, MaxSecondsBoundsTheRunAndTheExactVerdictTogether) {
    TempFolder dir;
    const std::string empty25 = writeEmpty25(dir);
    for (const char* exact : {"--exact", "--exact-only"}) {
        SCOPED_TRACE(exact);
        const std::string line =
            run(std::string("--program ana25 --max-seconds 1 --exact-cap 10000 ") + exact + " " +
                    empty25,
                "timeout 30");
        EXPECT_NE(line.find("\"exact\":{\"decided\":false"), std::string::npos) << line;
        EXPECT_NE(line.find("#exit=0"), std::string::npos) << line;
        if (std::string(exact) == "--exact") {
            EXPECT_EQ(field(line, "timed_out"), "true") << line;
        }
    }
}

// A colour run writes its puzzle before anything else; when that fails the line says why,
// with every answer cell open, and the next file is analysed (such a line used to end the
// whole batch).
TEST(Anabatch, AColourRunThatCannotSaveGivesItsErrorAndAnOpenAnswer) {
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "no prlimit";
    TempFolder dir;
    const ana::testing::ColourCase unique = ana::testing::colourCases("ana9c").front();
    ana::ColourModel<ana::Colour9> m;
    ana::testing::setColourCase(m, unique);
    const std::string puzzle = dir.path() + "/p.txt";
    ASSERT_TRUE(ana::writeFileAtomically(puzzle, ana::colour::puzzleFileContents(m)));
    // A file-size limit lets no byte of the puzzle out.
    const std::string out = run("--program ana9c --jobs 1 --save --save-folder " + dir.path() +
                                    "/数独color " + puzzle + " " + puzzle,
                                "prlimit --fsize=0");
    std::stringstream lines(out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_NE(field(first, "error"), "<missing>") << out;
    EXPECT_EQ(field(first, "answer"), std::string(81, ' ')) << out;
    EXPECT_EQ(field(second, "file"), puzzle) << out;
    EXPECT_NE(out.find("#exit=0"), std::string::npos) << out;
}

TEST(Anabatch, ColourFilesReadByLinesAndAnUnknownGenreIsAnError) {
    TempFolder dir;
    ana::testing::ColourCase unique;
    for (const auto& c : ana::testing::colourCases("ana9c")) {
        if (c.count == 1 && c.genre == ana::Genre::EvenOdd) unique = c;
    }
    ASSERT_FALSE(unique.name.empty());
    ana::ColourModel<ana::Colour9> m;
    ana::testing::setColourCase(m, unique);
    const std::string crlf = ana::colour::puzzleFileContents(m);
    std::string lf, cr;
    for (const char ch : crlf) {
        if (ch == '\r') continue;
        lf += ch;
        cr += ch == '\n' ? '\r' : ch;
    }
    struct File {
        std::string name, bytes;
    };
    const File files[] = {
        {"crlf.txt", crlf}, {"lf.txt", lf}, {"genre6.txt", "6" + crlf.substr(1)}, {"cr.txt", cr}};
    std::string args = "--program ana9c --jobs 1";
    for (const File& f : files) {
        ASSERT_TRUE(ana::writeFileAtomically(dir.path() + "/" + f.name, f.bytes));
        args += " " + dir.path() + "/" + f.name;
    }
    std::stringstream out(run(args));
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u) << out.str();
    EXPECT_EQ(lines[4], "#exit=0");
    for (const std::size_t i : {0u, 1u, 3u}) {
        SCOPED_TRACE(files[i].name);
        const std::string verdict = field(lines[i], "verdict");
        EXPECT_TRUE(verdict == "かんぺき" || verdict == "仮定法で完璧") << lines[i];
        EXPECT_EQ(field(lines[i], "answer"), unique.answer);
        EXPECT_EQ(field(lines[i], "solutions"), field(lines[0], "solutions"));
        EXPECT_EQ(field(lines[i], "checks"), field(lines[0], "checks"));
    }
    const std::string genre6 = dir.path() + "/genre6.txt";
    EXPECT_EQ(field(lines[2], "file"), genre6);
    EXPECT_EQ(field(lines[2], "error"), "ファイル " + genre6 +
                                            " は 9x9 の盤面ではありません: 先頭のバイト「6」はジャンル番号 1 "
                                            "から 5 のどれでもありません");
}
