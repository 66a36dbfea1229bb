// The colour engine compiled once per program.
#include "colour/colour_engine.h"

namespace ana::colour {

template <class V>
RunReport analyse(ColourModel<V>& m, Canvas& canvas, PuzzleWriter<V> write,
                  const RunOptions& options) {
    return runAnalysis(m, canvas, write, &consistencyCheck<V>, options);
}

template RunReport analyse(ColourModel<Colour9>&, Canvas&, PuzzleWriter<Colour9>,
                           const RunOptions&);
template RunReport analyse(ColourModel<Colour12>&, Canvas&, PuzzleWriter<Colour12>,
                           const RunOptions&);

}  // namespace ana::colour
