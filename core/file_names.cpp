#include "core/file_names.h"

#include <cstring>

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
    const std::size_t at = fileNameStart(path);
    const std::size_t marked = at + std::strlen(text::kPerfectMark);
    return (at < path.size() && path[at] == 'B') || (marked < path.size() && path[marked] == 'B');
}

std::string renameWithPerfectMark(const std::string& path) {
    // Spaces alone stand for "no current file"; as a path they would name a stray file
    // in the working folder that this program never read or wrote.
    if (path.find_first_not_of(' ') == std::string::npos || fileNameStartsWith(path, 'P')) {
        return {};
    }
    std::string marked = path;
    marked.insert(fileNameStart(path), text::kPerfectMark);
    return renameNoReplace(path, marked) ? marked : std::string();
}

}  // namespace ana
