#pragma once
// Plain file operations of the engine. Writes go to a temporary file in the same folder
// and replace the target only when complete and flushed; renames never replace a file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/status.h"

namespace ana {

// The programs' own sentence naming a file that cannot be read or written, then the
// system's reason.
std::string cannotOpenMessage(const std::string& path, const std::string& reason);
std::string cannotCreateMessage(const std::string& path, const std::string& reason);

// Which file a write put in place: its path and its identity on the disk, so that a
// later clean-up deletes it only while it is still that file.
struct FileIdentity {
    uint64_t device = 0, inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
struct WrittenFile {
    std::string path;
    FileIdentity identity;
};

// Whether the bytes of a file already at the target may be replaced: true for a file of
// the same puzzle. A write without it replaces whatever is there.
using Replaceable = std::function<bool(std::string_view existing)>;

// The temporary file is ".<name>.writing-<16 hex digits>": hidden, so the load dialog
// never lists it, signed with its own place on the disk, so a cleaner can tell it from
// a user's file of a like name, and locked while it is written, so a stale one can be
// told from one in progress. Where the target holds a file that may not be replaced,
// the file goes to the next free name beside it ("-2", "-3", ... before the extension),
// placed without replacing, so two writers never take one name for two puzzles.
Status writeFileAtomically(const std::string& path, const std::string& bytes,
                           const Replaceable& replaceable = {}, WrittenFile* written = nullptr);
// A write as the engine makes it; tests put failing ones in.
using FileWriter = std::function<Status(const std::string& path, const std::string& bytes,
                                        const Replaceable& replaceable, WrittenFile* written)>;
// The name a file takes when its own is held by another puzzle's file: "-k" before the
// extension of its name (k = 2, 3, ...); k = 1 is the name itself.
std::string numberedName(const std::string& path, int k);
// Deletes the temporary files that writes in this folder left when their process was
// killed: signed by a write of these programs, unlocked, and older than a few seconds.
// Every program calls it at start for its save folder; nothing else is ever deleted.
void removeStaleTemporaryFiles(const std::string& folder);
// Deletes the file at path only while it is the file identified (a file that another
// program has put there since stays).
bool removeFileIfSame(const std::string& path, const FileIdentity& identity);
// Reads at most maxBytes; a short file gives what it has. Anything but a regular file
// (a folder, a FIFO, a socket, a device) is refused without waiting on it.
Status readFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out);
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
