#include "puzzle_file.h"

namespace ana::classic {

CellBytes readPuzzleBytes(ClassicModel& m, std::string_view bytes) {
    const std::string lines = withCrLfLineEnds(bytes);
    CellBytes cells{};
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const std::size_t at = static_cast<std::size_t>((r - 1) * 11 + (c - 1));
            const char ch = at < lines.size() ? lines[at] : '\0';
            cells[static_cast<std::size_t>((r - 1) * 9 + (c - 1))] = ch;
            m.at(c, r, m.entrySlot) = static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
        }
    }
    return cells;
}

Status loadPuzzleFile(ClassicModel& m, const std::string& path, CellBytes& cells) {
    std::string bytes;
    Status r = readFilePrefix(path, kPuzzleFileBytes, bytes);
    if (!r) {
        r.reason = cannotOpenMessage(path, r.reason);
        return r;
    }
    cells = readPuzzleBytes(m, bytes);
    return r;
}

}  // namespace ana::classic
