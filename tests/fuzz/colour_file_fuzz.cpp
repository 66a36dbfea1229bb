// Feeds arbitrary bytes to the colour puzzle-file reader of ana9c and ana12c. Beside the
// sanitizers' own findings (a read past the end of the input included), it aborts when a
// file is refused unless its first byte is no genre digit, or a refused file changes the
// board; when a genre other than 1..5 is chosen or one is chosen twice, when a value or
// colour lies outside 0..N, or when the board read, written again, does not read back
// to itself, also with its lines ended by LF or CR alone.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "colour/puzzle_file.h"

namespace {

template <class V>
void readAsProgram(std::string_view bytes) {
    using ana::Genre;
    // The model is large for a stack frame under ASan; one per input keeps inputs apart.
    auto m = std::make_unique<ana::ColourModel<V>>();
    int chosen = 0;
    const ana::Status read = ana::colour::readPuzzleBytes(*m, bytes, [&](Genre g) {
        const int n = static_cast<int>(g);
        if (n < 1 || n > 5 || ++chosen > 1) std::abort();
        m->genre = g;
        m->boxOption = g != Genre::Jigsaw;
    });
    const bool unknownGenre = !bytes.empty() && (bytes[0] < '1' || bytes[0] > '5');
    if (read.ok == unknownGenre) std::abort();
    if (!read) {
        const auto fresh = std::make_unique<ana::ColourModel<V>>();
        if (read.reason.empty() || chosen != 0) std::abort();
        if (ana::colour::puzzleFileContents(*m) != ana::colour::puzzleFileContents(*fresh)) {
            std::abort();
        }
        return;
    }
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            for (const int slot : {m->entrySlot, m->kColourSlot}) {
                const int v = m->at(c, r, slot);
                if (v < 0 || v > V::kSide) std::abort();
            }
        }
    }
    const std::string again = ana::colour::puzzleFileContents(*m);
    if (again.size() != ana::colour::puzzleFileBytes<V>()) std::abort();
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string lines;
        for (const char ch : again) {
            if (ch == '\n') {
                lines += end;
            } else if (ch != '\r') {
                lines += ch;
            }
        }
        auto reread = std::make_unique<ana::ColourModel<V>>();
        if (!ana::colour::readPuzzleBytes(*reread, lines, [&](Genre g) { reread->genre = g; })) {
            std::abort();
        }
        if (ana::colour::puzzleFileContents(*reread) != again) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readAsProgram<ana::Colour9>(bytes);
    readAsProgram<ana::Colour12>(bytes);
    return 0;
}
