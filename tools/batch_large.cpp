// The large-grid programs in anabatch: each file loaded and analysed as by a freshly
// started program (ana16 with the diagonal option off until the file's header says).

#include <sstream>

#include "batch.h"
#include "large/large_engine.h"

namespace anabatch {
namespace {

template <class V>
std::string analyse(const Options& o, const std::string& path) {
    using namespace ana;
    using namespace ana::large;
    LargeModel<V> m;
    NullCanvas canvas;
    splitSaveFolder(o.saveFolder, m.saveFolderRoot, m.saveFolder);
    std::ostringstream out;
    out << "{\"file\":" << jsonString(path);
    if (!fileExists(path) && !directoryExists(path)) {
        out << ",\"error\":" << jsonString(path + ": No such file or directory") << "}";
        return out.str();
    }
    emptyBoardForLoad(m, canvas);
    if (IoResult r = loadChosenFile(m, canvas, path); !r) {
        out << ",\"error\":" << jsonString(r.reason) << "}";
        return out.str();
    }
    analyseRequest(m);
    auto rules = programRules<V>();
    large::RunOptions options;
    options.files.enabled = o.save;
    const RunReport report = runAnalysis(m, canvas, rules, options);

    out << ",\"verdict\":" << jsonString(canvas.label(2))
        << ",\"label3\":" << jsonString(canvas.label(3))
        << ",\"label4\":" << jsonString(canvas.label(4)) << ",\"solutions\":" << m.solutionCount
        << ",\"stopped\":" << (m.outcomeState == 0 ? "true" : "false")
        << ",\"answer\":" << jsonRows(report.answer, V::kSide)
        << ",\"entry\":" << jsonRows(large::fileCharacters(m, m.entrySlot), V::kSide)
        << ",\"checks\":" << report.checks << ",\"rounds\":" << report.rounds
        << ",\"seconds\":" << report.seconds;
    if (!report.error.empty()) out << ",\"error\":" << jsonString(report.error);
    out << "}";
    return out.str();
}

}  // namespace

std::string analyseLarge15(const Options& o, const std::string& p) {
    return analyse<ana::Large15>(o, p);
}
std::string analyseLarge16(const Options& o, const std::string& p) {
    return analyse<ana::Large16>(o, p);
}
std::string analyseLarge25(const Options& o, const std::string& p) {
    return analyse<ana::Large25>(o, p);
}
std::string analyseLarge28(const Options& o, const std::string& p) {
    return analyse<ana::Large28>(o, p);
}

}  // namespace anabatch
