// ana9x9 in anabatch: the window's load, analyse and report on a null canvas.

#include <sstream>

#include "batch.h"
#include "classic/analysis_run.h"
#include "classic/file_requests.h"
#include "core/file_io.h"

namespace anabatch {

std::string analyseClassic(const Options& o, const std::string& path) {
    using namespace ana;
    ClassicModel m;
    NullCanvas canvas;
    splitSaveFolder(o.saveFolder, m.saveFolderRoot, m.saveFolder);
    std::ostringstream out;
    out << "{\"file\":" << jsonString(path);
    if (!fileExists(path) && !directoryExists(path)) {
        out << ",\"error\":" << jsonString(path + ": No such file or directory") << "}";
        return out.str();
    }
    classic::emptyBoardForLoad(m, canvas);
    if (IoResult r = classic::loadChosenFile(m, canvas, path); !r) {
        out << ",\"error\":" << jsonString(r.reason) << "}";
        return out.str();
    }
    classic::analyseRequest(m);
    const SharedText limit(o.limit);
    RunOptions options;
    options.files.enabled = o.save;
    const RunReport report = runAnalysis(m, canvas, limit, options);

    out << ",\"verdict\":" << jsonString(canvas.label(2))
        << ",\"label3\":" << jsonString(canvas.label(3))
        << ",\"label4\":" << jsonString(canvas.label(4)) << ",\"solutions\":" << m.solutionCount
        << ",\"stopped\":" << (m.outcomeState == 0 ? "true" : "false") << ",\"answer\":"
        << jsonRows(report.answer.empty() ? std::string(81, ' ') : report.answer, 9)
        << ",\"entry\":" << jsonRows(fileCharacters(m, m.entrySlot), 9)
        << ",\"checks\":" << report.checks << ",\"rounds\":" << report.rounds
        << ",\"seconds\":" << report.seconds;
    if (!report.error.empty()) out << ",\"error\":" << jsonString(report.error);
    out << "}";
    return out.str();
}

}  // namespace anabatch
