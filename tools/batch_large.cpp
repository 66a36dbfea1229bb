// The large-grid programs in anabatch: each file loaded and analysed as by a freshly
// started program (ana16 with the diagonal option off until the file's header says).

#include <functional>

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
    emptyBoardForLoad(m, canvas);
    if (IoResult r = loadChosenFile(m, canvas, path); !r) return errorLine(path, r.reason);
    analyseRequest(m);
    // The abort button after the given check or once the run has taken too long: the run
    // writes the break file an abort writes, with --save or into the folder given.
    long long checks = 0;
    Deadline deadline(o.maxSeconds);
    LargeRules<V, std::function<void(LargeModel<V>&, Canvas&)>> rules{
        [&](LargeModel<V>& mm, Canvas& c) {
            consistencyCheck(mm, c);
            if (++checks == o.abortAfterChecks || deadline.due()) abortRequest(mm);
        }};
    large::RunOptions options;
    options.files.enabled = o.save;
    options.breakFiles = (o.abortAfterChecks > 0 || o.maxSeconds > 0) && o.saveFolderGiven;
    const RunReport report = runAnalysis(m, canvas, rules, options);
    return resultLine(path,
                      Outcome{canvas.label(2), canvas.label(3), canvas.label(4), m.solutionCount,
                              m.outcomeState == 0, report.answer,
                              large::fileCharacters(m, m.entrySlot), report.checks, report.rounds,
                              report.seconds, report.error, m.currentBreakFile, deadline.passed()},
                      V::kSide);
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
