// The colour programs in anabatch: each file loaded and analysed as by a freshly started
// program (genre 通常, diagonal option off, box option on until the file's bytes say).
// A colouring the analyse button refuses gives a line with its message under "refused".

#include "batch.h"
#include "colour/colour_engine.h"
#include "colour/requests.h"

namespace anabatch {
namespace {

template <class V>
std::string analyse(const Options& o, const std::string& path) {
    using namespace ana;
    using namespace ana::colour;
    ColourModel<V> m;
    NullCanvas canvas;
    splitSaveFolder(o.saveFolder, m.saveFolderRoot, m.saveFolder);
    emptyBoardForLoad(m, canvas);
    if (IoResult r = loadChosenFile(m, canvas, path, genreHandler(m)); !r) {
        return errorLine(path, r.reason);
    }
    if (!analyseRequest(m, canvas)) return refusedLine(path, canvas.label(3));
    colour::RunOptions options;
    options.files.enabled = o.save;
    // The abort button, as the window's sets the flag, once the run has taken too long.
    Deadline deadline(o.maxSeconds);
    const auto check = [&](ColourModel<V>& mm, Canvas& c) {
        consistencyCheck<V>(mm, c);
        if (deadline.due()) mm.abortFlag = 0;
    };
    const RunReport report = o.maxSeconds > 0
                                 ? runAnalysis(m, canvas, &writePuzzleFile<V>, check, options)
                                 : colour::analyse<V>(m, canvas, &writePuzzleFile<V>, options);
    std::string entry;
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) entry += fileCharacter<V>(m.at(c, r, m.entrySlot));
    }
    return resultLine(path,
                      Outcome{canvas.label(2),
                              canvas.label(3),
                              canvas.label(4),
                              m.solutionCount,
                              m.outcomeState == 0,
                              report.answer,
                              entry,
                              report.checks,
                              report.rounds,
                              report.seconds,
                              report.error,
                              {},
                              deadline.passed()},
                      V::kSide);
}

}  // namespace

std::string analyseColour9(const Options& o, const std::string& p) {
    return analyse<ana::Colour9>(o, p);
}
std::string analyseColour12(const Options& o, const std::string& p) {
    return analyse<ana::Colour12>(o, p);
}

}  // namespace anabatch
