// The colour engine compiled once per program.
#include "colour/colour_model.h"

namespace ana {
template class ColourModel<Colour9>;
template class ColourModel<Colour12>;
}  // namespace ana
