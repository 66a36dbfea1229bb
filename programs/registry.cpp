/*
 * Builds the table of program records on first use and keeps it for the rest of the run. The
 * classic row is written out, while templates make the large and colour rows from their variant
 * lists. Name lookup and the joined name list walk that table in its order. A puzzle line goes
 * from its record's form through the reader into the program.
 */
#include "programs/registry.h"

#include "classic/classic_program.h"
#include "colour/colour_program.h"
#include "large/large_program.h"

namespace ana {
namespace {

// Each instantiation is a plain function, so its address fits the record's make pointer whatever
// the program type.
template <class P>
std::unique_ptr<Program> make(std::string root, std::string folder) {
    return std::make_unique<P>(std::move(root), std::move(folder));
}

// The large boards' header: five spaces, ana16's first its diagonal option ("." leaving
// it as it is). The colour boards': the genre digit, then the diagonal and box options.
template <class V>
ProgramRecord largeRecord() {
    return {.board = V::kDescription,
            .family = Family::Large,
            .make = make<large::LargeProgramOf<V>>,
            .header = {V::kDescription.diagonals ? "01." : ".", ".", ".", ".", "."},
            .headerOptional = true};
}

template <class V>
ProgramRecord colourRecord() {
    return {.board = V::kDescription,
            .family = Family::Colour,
            .make = make<colour::ProgramOf<V>>,
            .header = {"12345", "01", "01"},
            .colours = ColourLine::Required};
}

}  // namespace

const std::vector<ProgramRecord>& programRegistry() {
    // Never changed once built, so pointers handed out by findProgram stay valid; growing it later
    // could leave them dangling.
    static const std::vector<ProgramRecord> kPrograms = [] {
        std::vector<ProgramRecord> all{
            {.board = kClassic, .family = Family::Classic, .make = make<classic::ClassicProgram>}};
        LargeVariants::forEach([&]<class V> { all.push_back(largeRecord<V>()); });
        ColourVariants::forEach([&]<class V> { all.push_back(colourRecord<V>()); });
        return all;
    }();
    return kPrograms;
}

const ProgramRecord* findProgram(std::string_view name) {
    for (const ProgramRecord& r : programRegistry()) {
        if (name == r.name()) return &r;
    }
    return nullptr;
}

TextForm fileLineForm(const ProgramRecord& record) {
    TextForm form;
    form.side = form.most = record.board.side;
    form.header = record.header;
    form.headerOptional = record.headerOptional;
    form.colours = record.colours;
    return form;
}

Status takeFileLine(const ProgramRecord& record, Program& program, Canvas& canvas,
                    std::string_view line) {
    // Parsing finishes before the program is touched, so a refused line returns early and changes
    // nothing.
    const Result<PastedBoard> board = readPuzzleText(line, fileLineForm(record));
    if (!board) return Status::failure(board.reason);
    program.takeFileHeader(canvas, board->header);
    program.takeBoard(canvas, *board);
    return {};
}

std::string programNames() {
    std::string names;
    for (const ProgramRecord& r : programRegistry()) {
        // The separator precedes each name except the first, so two names give "a|b" with no stray
        // bar.
        names += (names.empty() ? "" : "|") + std::string(r.name());
    }
    return names;
}

}  // namespace ana
