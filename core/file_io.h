#pragma once
// Plain file operations of the engine. Writes go to a temporary file in the same folder
// and replace the target only when complete and flushed; renames never replace a file.

#include <string>

namespace ana {

struct IoResult {
    bool ok = true;
    std::string reason;  // the system's reason when !ok
    explicit operator bool() const { return ok; }
};

IoResult writeFileAtomically(const std::string& path, const std::string& bytes);
// Reads at most maxBytes; a short file gives what it has.
IoResult readFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out);
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);
// One level; callers go on without looking: a folder that cannot be made shows up as
// the write that fails in it.
bool createDirectory(const std::string& path);
// Deletes a file; false when it could not (it may not exist).
bool removeFile(const std::string& path);
// Fails, leaving both files, when the target exists.
bool renameNoReplace(const std::string& from, const std::string& to);

}  // namespace ana
