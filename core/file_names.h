#pragma once
// Marks in the names of puzzle files. A rule stated by a byte of the full path applies
// to the file-name part: its first byte, or the first byte after a leading "Perfect-".

#include <string>

namespace ana {

namespace text {
inline constexpr const char* kPerfectMark = "Perfect-";
}

// The offset of the file name in a path.
std::size_t fileNameStart(const std::string& path);

// Whether the file name starts with ch.
bool fileNameStartsWith(const std::string& path, char ch);

// A break file's name starts with "Break-", also after "Perfect-" was put in front of it.
bool namesBreakFile(const std::string& path);

// Puts "Perfect-" in front of the file name unless it starts with "P" already; where
// that name holds another puzzle's file, the next free one ("Perfect-NAME-2.txt" ...).
// Silent when the move fails (the old file is gone, or the marked name holds the same
// bytes already). No current file (empty, or spaces) renames nothing. The new path when
// the file was renamed, else empty.
std::string renameWithPerfectMark(const std::string& path);

}  // namespace ana
