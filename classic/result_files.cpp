#include "classic/result_files.h"

#include "classic/consistency_check.h"
#include "core/alphabet.h"
#include "core/file_names.h"
#include "core/outcome.h"
#include "core/save_folder.h"

namespace ana::classic {
namespace {

constexpr int kSide = ClassicVariant::kSide;

std::string rowValues(const ClassicModel& m, int row) {
    std::string s;
    for (int c = 1; c <= kSide; ++c) {
        const int v = m.at(c, row, m.entrySlot);
        if (v != 0) s += std::to_string(v);
    }
    return s;
}

}  // namespace

std::string puzzleFileName(const ClassicModel& m) {
    return rowValues(m, 1) + "+" + rowValues(m, 2) + "+" +
           (m.tentativeFlag == 1 ? ana::text::kTentativeMark : "") + ".txt";
}

std::string fileCharacters(const ClassicModel& m, int slot) {
    std::string s;
    for (int r = 1; r <= kSide; ++r) {
        for (int c = 1; c <= kSide; ++c) {
            const int v = m.at(c, r, slot);
            s += symbolCharacter(v, kSide);
        }
    }
    return s;
}

std::string puzzleFileBytes(const ClassicModel& m) {
    const std::string cells = fileCharacters(m, m.entrySlot);
    std::string bytes;
    for (int r = 0; r < kSide; ++r) bytes += cells.substr(r * kSide, kSide) + "\r\n";
    return bytes;
}

Status writePuzzleFile(ClassicModel& m) {
    return writeCurrentFile(m, puzzleFileName(m), puzzleFileBytes(m));
}

Verdict outcomeStep(ClassicModel& m, FileActions files) {
    return ana::outcomeStep(m, files, OutcomeRules{&kVerdictTexts, false, false, kClassicUnits});
}

}  // namespace ana::classic
