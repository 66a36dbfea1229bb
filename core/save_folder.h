#pragma once
// Writing into a program's save folder, as every family does it: the folder root and the
// save folder made as needed, the file written whole or not at all, and a failure's
// message naming the path and the system's reason.

#include <string>

#include "core/board_model.h"
#include "core/file_io.h"

namespace ana {

// path: the full path of the file, written or not. A file written is the model's last
// file.
template <class V>
IoResult writeIntoSaveFolder(BoardModel<V>& m, const std::string& name, const std::string& bytes,
                             std::string& path, const FileWriter& write = writeFileAtomically) {
    // A folder that cannot be made shows up as the write that fails in it.
    if (!directoryExists(m.saveFolderRoot)) createDirectory(m.saveFolderRoot);
    if (!directoryExists(m.saveFolder)) createDirectory(m.saveFolder);
    path = m.saveFolder + "/" + name;
    IoResult r = write(path, bytes);
    if (r) {
        m.lastFile.set({FileNote::Kind::Written, path});
    } else {
        r.reason = cannotCreateMessage(path, r.reason);
    }
    return r;
}

// A puzzle file: once written it is the current file. A file that was not written is
// nobody's current file, so no later verdict renames an older file of that name or the
// one loaded before.
template <class V>
IoResult writeCurrentFile(BoardModel<V>& m, const std::string& name, const std::string& bytes) {
    std::string path;
    IoResult r = writeIntoSaveFolder(m, name, bytes, path);
    m.currentFileName = r ? path : std::string();
    return r;
}

}  // namespace ana
