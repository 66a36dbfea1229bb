// One file in anabatch: loaded and analysed through the program's interface as by a
// freshly started program (ana16 with the diagonal option off until the file's header
// says; the colour programs under 通常, diagonal option off, box option on until the
// file's bytes say). A colouring the analyse button refuses gives a line with its message
// under "refused".

#include "batch.h"
#include "core/canvas.h"

namespace anabatch {

std::string analyseFile(const ana::ProgramRecord& record, const Options& o,
                        const std::string& path) {
    std::string root, folder;
    splitSaveFolder(o.saveFolder, root, folder);
    const std::unique_ptr<ana::Program> program = record.make(root, folder);
    ana::NullCanvas canvas;
    program->emptyBoardForLoad(canvas);
    if (ana::IoResult r = program->loadChosenFile(canvas, path); !r) {
        return errorLine(path, r.reason);
    }
    program->setLimitText(o.limit);
    if (!program->analyseRequest(canvas)) return refusedLine(path, canvas.label(3));

    // The abort button after the given check or once the run has taken too long: the
    // large family writes the break file an abort writes, with --save or into the folder
    // given.
    long long checks = 0;
    Deadline deadline(o.maxSeconds);
    ana::RunSettings settings;
    settings.files.enabled = o.save;
    settings.breakFiles = (o.abortAfterChecks > 0 || o.maxSeconds > 0) && o.saveFolderGiven;
    if (o.abortAfterChecks > 0 || o.maxSeconds > 0) {
        settings.afterCheck = [&] {
            if (++checks == o.abortAfterChecks || deadline.due()) program->abortRequest();
        };
    }
    program->setRunSettings(std::move(settings));
    const ana::RunReport report = program->run(canvas);
    const ana::RunFacts facts = program->facts();
    const int side = program->side();
    // A run that ends before its outcome step leaves no answer: every cell is open.
    const std::string answer = report.answer.empty()
                                   ? std::string(static_cast<std::size_t>(side * side), ' ')
                                   : report.answer;
    return resultLine(
        path,
        Outcome{canvas.label(2), canvas.label(3), canvas.label(4), facts.solutionCount,
                facts.stopped, answer, facts.entry, report.checks, report.rounds, report.seconds,
                report.error, facts.breakFile, deadline.passed()},
        side);
}

}  // namespace anabatch
