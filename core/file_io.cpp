#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace ana {
namespace {

IoResult failure() { return IoResult{false, std::strerror(errno)}; }

// Why something that is not a regular file is not read, in the system's own words where
// it has them.
IoResult notARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return IoResult{false, std::strerror(EISDIR)};
    if (S_ISFIFO(mode)) return IoResult{false, "Is a FIFO, not a regular file"};
    if (S_ISSOCK(mode)) return IoResult{false, "Is a socket, not a regular file"};
    if (S_ISCHR(mode) || S_ISBLK(mode)) return IoResult{false, "Is a device, not a regular file"};
    return IoResult{false, "Not a regular file"};
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string cannotOpenMessage(const std::string& path, const std::string& reason) {
    return "ファイル " + path + " は開けません: " + reason;
}

std::string cannotCreateMessage(const std::string& path, const std::string& reason) {
    return "ファイル " + path + " を作成できません: " + reason;
}

IoResult writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return failure();
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        IoResult r = failure();
        ::close(fd);
        ::unlink(tmp.c_str());
        return r;
    }
    ::fchmod(fd, 0644);
    if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
        IoResult r = failure();
        ::unlink(tmp.c_str());
        return r;
    }
    return {};
}

IoResult readFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    // Without O_NONBLOCK, opening a FIFO nobody writes to waits for ever; the kind is
    // then looked at on what was opened, so it cannot change in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        IoResult r = failure();
        struct stat st {};
        // A socket cannot be opened at all; say what it is rather than "No such device".
        if (errno == ENXIO && ::stat(path.c_str(), &st) == 0) r = notARegularFile(st.st_mode);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        IoResult r = failure();
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return notARegularFile(st.st_mode);
    }
    out.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, out.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            IoResult r = failure();
            ::close(fd);
            out.clear();
            return r;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return {};
}

std::string withCrLfLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch != '\r' && ch != '\n') {
            out += ch;
            continue;
        }
        out += "\r\n";
        if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return out;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails when the target exists.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace ana
