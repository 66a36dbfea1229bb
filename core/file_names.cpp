#include "core/file_names.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/file_io.h"

namespace ana {

std::size_t fileNameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

bool fileNameStartsWith(const std::string& path, char ch) {
    const std::size_t at = fileNameStart(path);
    return at < path.size() && path[at] == ch;
}

bool namesBreakFile(const std::string& path) {
    // "Break-" itself, not a "B" alone: "Bonus.txt" or "Perfect-Bonus.txt" is a puzzle.
    constexpr std::string_view kBreak = "Break-";
    std::string_view name = std::string_view(path).substr(fileNameStart(path));
    if (name.starts_with(text::kPerfectMark)) name.remove_prefix(std::strlen(text::kPerfectMark));
    return name.starts_with(kBreak);
}

std::string renameWithPerfectMark(const std::string& path) {
    // Spaces alone stand for "no current file"; as a path they would name a stray file
    // in the working folder that this program never read or wrote.
    if (path.find_first_not_of(' ') == std::string::npos || fileNameStartsWith(path, 'P')) {
        return {};
    }
    std::string marked = path;
    marked.insert(fileNameStart(path), text::kPerfectMark);
    // Where the marked name holds another puzzle's file (same first rows), the verdict
    // takes the next free name beside it; a file with the same bytes is this puzzle's
    // verdict already, and the rename stays silent as before.
    std::string mine;
    for (int k = 1; k <= 9999; ++k) {
        const std::string at = numberedName(marked, k);
        if (renameNoReplace(path, at)) return at;
        if (errno != EEXIST) return {};
        std::string theirs;
        if (mine.empty() && !readFilePrefix(path, std::size_t{1} << 20, mine)) return {};
        if (readFilePrefix(at, mine.size() + 1, theirs) && theirs == mine) return {};
    }
    return {};
}

}  // namespace ana
