// The colour engine compiled once per program.
#include "colour/colour_engine.h"

namespace ana::colour {

template <class V>
RunResult analyse(ColourModel<V>& m, Canvas& canvas, PuzzleWriter<V> write,
                  const RunSettings& settings) {
    return runAnalysis(m, canvas, write, &consistencyCheck<V>, settings);
}

template RunResult analyse(ColourModel<Colour9>&, Canvas&, PuzzleWriter<Colour9>,
                           const RunSettings&);
template RunResult analyse(ColourModel<Colour12>&, Canvas&, PuzzleWriter<Colour12>,
                           const RunSettings&);

}  // namespace ana::colour
