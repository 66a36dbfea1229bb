#pragma once
// The colour programs' analysis run as the window and anabatch start it, compiled once
// per program in colour_engine.cpp.

#include "colour/analysis_run.h"

namespace ana::colour {

// The run with the program's own check. The running flag must already be 1.
template <class V>
RunResult analyse(ColourModel<V>& m, Canvas& canvas, PuzzleWriter<V> write,
                  const RunSettings& settings = {});

extern template RunResult analyse(ColourModel<Colour9>&, Canvas&, PuzzleWriter<Colour9>,
                                  const RunSettings&);
extern template RunResult analyse(ColourModel<Colour12>&, Canvas&, PuzzleWriter<Colour12>,
                                  const RunSettings&);

}  // namespace ana::colour
