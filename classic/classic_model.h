#pragma once
// The board model of ana9x9, with what only this program keeps: the assumption limit
// read from its limit box, and the details view's per-value tallies of a box.

#include <array>
#include <cstdint>

#include "core/board_model.h"

namespace ana {

class ClassicModel : public BoardModel<ClassicVariant> {
  public:
    int assumptionLimit = 0;
    // Per value: candidate cells in the current box, column and row of the last one.
    std::array<int32_t, 91> detailsCount{}, detailsColumn{}, detailsRow{};
};

}  // namespace ana
