#pragma once
// Plain file operations of the engine. Writes go to a temporary file in the same folder
// and replace the target only when complete and flushed; renames never replace a file.

#include <functional>
#include <string>
#include <string_view>

namespace ana {

struct IoResult {
    bool ok = true;
    std::string reason;  // the system's reason when !ok
    explicit operator bool() const { return ok; }
};

// The programs' own sentence naming a file that cannot be read or written, then the
// system's reason.
std::string cannotOpenMessage(const std::string& path, const std::string& reason);
std::string cannotCreateMessage(const std::string& path, const std::string& reason);

// The temporary file is ".<name>.writing-XXXXXX": hidden, so the load dialog never lists
// it, and locked while it is written, so a stale one can be told from one in progress.
IoResult writeFileAtomically(const std::string& path, const std::string& bytes);
// A write as the engine makes it; tests put failing ones in.
using FileWriter = std::function<IoResult(const std::string& path, const std::string& bytes)>;
// Deletes the temporary files that writes in this folder left when their process was
// killed: unlocked, and older than a few seconds. Every program calls it at start for
// its save folder.
void removeStaleTemporaryFiles(const std::string& folder);
// Reads at most maxBytes; a short file gives what it has. Anything but a regular file
// (a folder, a FIFO, a socket, a device) is refused without waiting on it.
IoResult readFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out);
// The bytes with every line end, CR LF or a CR or LF alone, made CR LF, so a file saved
// with other line ends holds its cells at the places of the programs' own CR LF files.
// Bytes without a lone CR or LF come back unchanged. A prefix read at the CR LF file's
// size reaches every line of the same file with shorter line ends.
std::string withCrLfLineEnds(std::string_view bytes);
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);
// One level; callers go on without looking: a folder that cannot be made shows up as
// the write that fails in it.
bool createDirectory(const std::string& path);
// Deletes a file; false when it could not (it may not exist).
bool removeFile(const std::string& path);
// Fails, leaving both files, when the target exists.
bool renameNoReplace(const std::string& from, const std::string& to);

// A write past the file-size limit then fails with "File too large", reported as a
// full disk is, instead of ending the process and losing what was not yet saved. Every
// program's main calls this first.
void ignoreFileSizeSignal();

}  // namespace ana
