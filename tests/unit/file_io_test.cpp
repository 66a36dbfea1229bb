#include "core/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
