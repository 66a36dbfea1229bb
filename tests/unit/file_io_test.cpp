#include "core/file_io.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/file_names.h"
#include "odd_files.h"

namespace ana {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ana-io-XXXXXX";
        m_dir = ::mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const char* name) const { return m_dir + "/" + name; }
    std::string m_dir;
};

TEST_F(FileIo, AtomicWriteReplacesAndLeavesNoTemporary) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "old"));
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "new bytes"));
    std::string got;
    ASSERT_TRUE(readFilePrefix(path("a.txt"), 100, got));
    EXPECT_EQ(got, "new bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// A write killed half-way leaves its temporary file: hidden from the load dialog, and
// deleted at the next start unless a write in progress still holds it or it was made a
// moment ago. Nothing else in the folder is touched.
TEST_F(FileIo, StaleTemporaryFilesAreRemovedAndNothingElse) {
    auto make = [&](const char* name, bool old) {
        ASSERT_TRUE(writeFileAtomically(path(name), "x"));
        if (old) {
            const struct timeval times[2] = {{1000, 0}, {1000, 0}};
            ASSERT_EQ(::utimes(path(name).c_str(), times), 0);
        }
    };
    make(".1]]]]]]]]]]]]]]].txt.writing-AbC123", true);   // a killed write
    make(".Break-200-]]]].txt.writing-x9Y8z7", true);     // also a killed write
    make(".1]]]]]]]]]]]]]]].txt.writing-Zz0000", false);  // just made
    make(".Break-0-]].txt.writing-Held00", true);         // a write in progress
    make(".notes.txt", true);                             // the user's own
    make("1]]]]]]]]]]]]]]].txt.writing-AbC123", true);    // not hidden: not ours
    make(".x.writing-abc", true);                         // not mkstemp's six characters
    make("puzzle.txt", true);
    const int held = ::open(path(".Break-0-]].txt.writing-Held00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    removeStaleTemporaryFiles(m_dir);
    ::close(held);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(m_dir)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".1]]]]]]]]]]]]]]].txt.writing-Zz0000",
                                              ".Break-0-]].txt.writing-Held00", ".notes.txt",
                                              ".x.writing-abc",
                                              "1]]]]]]]]]]]]]]].txt.writing-AbC123",
                                              "puzzle.txt"}));
    removeStaleTemporaryFiles(m_dir + "/missing");  // no folder yet: nothing to do
}

// A process killed in the middle of a write (here by the file-size signal, whose default
// ends it as kill -9 would) leaves the target as it was and a hidden temporary file,
// which the next start removes once it is a few seconds old.
TEST_F(FileIo, AKilledWriteLeavesAHiddenFileTheNextStartRemoves) {
    ASSERT_TRUE(writeFileAtomically(path("p.txt"), "kept"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const struct rlimit small = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        writeFileAtomically(path("p.txt"), std::string(100000, 'x'));
        ::_exit(0);  // not reached: the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(m_dir)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].rfind(".p.txt.writing-", 0), 0u) << left[0];
    EXPECT_EQ(left[1], "p.txt");
    removeStaleTemporaryFiles(m_dir);
    EXPECT_TRUE(fs::exists(path(left[0].c_str()))) << "a moment old: it may be a write going on";
    const struct timeval times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimes(path(left[0].c_str()).c_str(), times), 0);
    removeStaleTemporaryFiles(m_dir);
    EXPECT_FALSE(fs::exists(path(left[0].c_str())));
    std::string got;
    ASSERT_TRUE(readFilePrefix(path("p.txt"), 100, got));
    EXPECT_EQ(got, "kept");
}

TEST_F(FileIo, FailedWriteNamesTheReasonAndKeepsTheOldFile) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "kept"));
    IoResult r = writeFileAtomically(path("missing/a.txt"), "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.find("No such file"), std::string::npos);
    if (::geteuid() != 0) {  // root writes anywhere
        ::chmod(m_dir.c_str(), 0555);
        EXPECT_FALSE(writeFileAtomically(path("a.txt"), "lost"));
        ::chmod(m_dir.c_str(), 0755);
    }
    std::string got;
    ASSERT_TRUE(readFilePrefix(path("a.txt"), 100, got));
    EXPECT_EQ(got, "kept");
}

TEST_F(FileIo, ReadPrefixStopsAtTheLimitOrTheEnd) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "0123456789"));
    std::string got;
    ASSERT_TRUE(readFilePrefix(path("a.txt"), 4, got));
    EXPECT_EQ(got, "0123");
    ASSERT_TRUE(readFilePrefix(path("a.txt"), 99, got));
    EXPECT_EQ(got, "0123456789");
    EXPECT_FALSE(readFilePrefix(path("none.txt"), 99, got));
}

// Each line end becomes one CR LF: a CR LF pair is one end, not two, and a CR and LF in
// the other order are two.
TEST(LineEnds, EveryLineEndBecomesCrLf) {
    struct Case {
        std::string bytes, lines;
    };
    const Case cases[] = {
        {"ab\r\ncd\r\n", "ab\r\ncd\r\n"},
        {"ab\ncd\n", "ab\r\ncd\r\n"},
        {"ab\rcd\r", "ab\r\ncd\r\n"},
        {"ab\ncd\ref\r\ngh", "ab\r\ncd\r\nef\r\ngh"},
        {"\n\r", "\r\n\r\n"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"\r", "\r\n"},
        {"", ""},
        {std::string("a\0b\t", 4), std::string("a\0b\t", 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withCrLfLineEnds(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
    }
}

// Each of them is refused at once, naming what it is; the FIFO used to block the
// reader in open() for ever.
TEST_F(FileIo, ReadRefusesWhatIsNotARegularFile) {
    const auto odd = testing::makeOddFiles(m_dir);
    for (const testing::OddFile& f : odd) {
        SCOPED_TRACE(f.what);
        std::string got = "left over";
        IoResult r;
        EXPECT_TRUE(
            testing::returnsUnaided(odd[0].path, [&] { r = readFilePrefix(f.path, 99, got); }));
        EXPECT_FALSE(r);
        EXPECT_NE(r.reason.find(f.reason), std::string::npos) << r.reason;
        EXPECT_EQ(got, "");
    }
    // A link to a regular file is that file.
    ASSERT_TRUE(writeFileAtomically(path("real.txt"), "123"));
    ASSERT_EQ(::symlink(path("real.txt").c_str(), path("link.txt").c_str()), 0);
    std::string got;
    EXPECT_TRUE(readFilePrefix(path("link.txt"), 99, got));
    EXPECT_EQ(got, "123");
}

// A write past the file-size limit fails as a full disk does: the process lives, the
// old file stays whole and no temporary file is left beside it.
TEST_F(FileIo, WritePastTheFileSizeLimitFailsAndLeavesNothingBehind) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "kept"));
    ignoreFileSizeSignal();
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit none = was;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const IoResult r = writeFileAtomically(path("a.txt"), "lost");
    ::setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "File too large");
    std::string got;
    ASSERT_TRUE(readFilePrefix(path("a.txt"), 100, got));
    EXPECT_EQ(got, "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// Spaces alone are the large and colour programs' "no current file": as a relative
// path they would name a stray file in the working folder.
TEST_F(FileIo, NoCurrentFileIsNeverRenamed) {
    const fs::path was = fs::current_path();
    fs::current_path(m_dir);
    ASSERT_TRUE(writeFileAtomically(std::string(20, ' '), "stray"));
    renameWithPerfectMark(std::string(20, ' '));
    renameWithPerfectMark("");
    const long left = std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    const bool stays = fileExists(std::string(20, ' '));
    fs::current_path(was);
    EXPECT_TRUE(stays);
    EXPECT_EQ(left, 1);
}

TEST_F(FileIo, RenameNeverReplacesAnExistingFile) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "a"));
    ASSERT_TRUE(writeFileAtomically(path("b.txt"), "b"));
    EXPECT_FALSE(renameNoReplace(path("a.txt"), path("b.txt")));
    std::string got;
    ASSERT_TRUE(readFilePrefix(path("b.txt"), 9, got));
    EXPECT_EQ(got, "b");
    EXPECT_TRUE(fileExists(path("a.txt")));
    EXPECT_TRUE(renameNoReplace(path("a.txt"), path("c.txt")));
    EXPECT_FALSE(fileExists(path("a.txt")));
    EXPECT_TRUE(fileExists(path("c.txt")));
    EXPECT_FALSE(renameNoReplace(path("a.txt"), path("d.txt")));
}

}  // namespace
}  // namespace ana
