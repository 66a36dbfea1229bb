// ana9x9 in anabatch: the window's load, analyse and report on a null canvas.

#include "batch.h"
#include "classic/analysis_run.h"
#include "classic/requests.h"
#include "core/file_io.h"

namespace anabatch {

// A failed load returns an error line before any analysis starts; otherwise the report and the
// model's final state make the result line.
std::string analyseClassic(const Options& o, const std::string& path) {
    using namespace ana;
    ClassicModel m;
    NullCanvas canvas;
    // The second part keeps the whole path: "/a/b/c" gives root "/a/b" and folder "/a/b/c".
    splitSaveFolder(o.saveFolder, m.saveFolderRoot, m.saveFolder);
    classic::emptyBoardForLoad(m, canvas);
    if (IoResult r = classic::loadChosenFile(m, canvas, path); !r) return errorLine(path, r.reason);
    classic::analyseRequest(m);
    const SharedText limit(o.limit);
    RunOptions options;
    options.files.enabled = o.save;
    // The abort button, as the window's sets the flag, once the run has taken too long.
    Deadline deadline(o.maxSeconds);
    if (o.maxSeconds > 0) {
        options.afterCheck = [&](ClassicModel& mm) {
            // Zero is the value that asks for the stop. due() is true only once, so the flag is
            // cleared a single time, and passed() later reports it as timed_out.
            if (deadline.due()) mm.abortFlag = 0;
        };
    }
    const RunReport report = runAnalysis(m, canvas, limit, options);
    // The values are positional and must follow Outcome's field order; the {} is breakFile, and
    // exact and agree keep their defaults, so the line omits them. An empty answer becomes 81
    // blanks because jsonRows cuts nine rows of 9, and substr(9) on an empty string would throw.
    return resultLine(path,
                      Outcome{canvas.label(2),
                              canvas.label(3),
                              canvas.label(4),
                              m.solutionCount,
                              m.outcomeState == 0,
                              report.answer.empty() ? std::string(81, ' ') : report.answer,
                              fileCharacters(m, m.entrySlot),
                              report.checks,
                              report.rounds,
                              report.seconds,
                              report.error,
                              {},
                              deadline.passed()},
                      9);
}

}  // namespace anabatch
