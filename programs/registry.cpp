/*
 * Holds the table of programs and puts a puzzle given as one line of text into one of them. Lookup
 * by name and the list of names walk that table in its order. For a line, the record's family
 * decides which header characters the reader accepts, and only an accepted line reaches the
 * program, options before board.
 */
#include "programs/registry.h"

#include "classic/classic_program.h"
#include "colour/colour_program.h"
#include "large/large_program.h"

namespace ana {
namespace {

// Each instantiation is a plain function of the type ProgramRecord::make points to, so a table row
// can name a concrete class.
template <class P>
std::unique_ptr<Program> make(std::string root, std::string folder) {
    return std::make_unique<P>(std::move(root), std::move(folder));
}

}  // namespace

const std::vector<ProgramRecord>& programRegistry() {
    // Built on the first call and constant afterwards, so pointers from findProgram stay valid
    // while the program runs.
    static const std::vector<ProgramRecord> kPrograms{
        {kClassic, Family::Classic, make<classic::ClassicProgram>},
        {kLarge15, Family::Large, make<large::LargeProgramOf<Large15>>},
        {kLarge16, Family::Large, make<large::LargeProgramOf<Large16>>},
        {kLarge25, Family::Large, make<large::LargeProgramOf<Large25>>},
        {kLarge28, Family::Large, make<large::LargeProgramOf<Large28>>},
        {kColour9, Family::Colour, make<colour::ProgramOf<Colour9>>},
        {kColour12, Family::Colour, make<colour::ProgramOf<Colour12>>},
    };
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
    if (record.family == Family::Large) {
        // Five spaces; ana16's first is its diagonal option, "." leaving it as it is.
        form.header = {record.board.diagonals ? "01." : ".", ".", ".", ".", "."};
        form.headerOptional = true;
    }
    if (record.family == Family::Colour) {
        // The genre digit, then the diagonal and the box option.
        form.header = {"12345", "01", "01"};
        form.colours = ColourLine::Required;
    }
    return form;
}

bool takeFileLine(const ProgramRecord& record, Program& program, Canvas& canvas,
                  std::string_view line, std::string& why) {
    const std::optional<PastedBoard> board = readPuzzleText(line, fileLineForm(record), why);
    if (!board) return false;
    const std::string& header = board->header;
    // The header is optional for this family, so it is tested for being empty before its first
    // character is read.
    if (record.family == Family::Large && !header.empty() && header[0] != '.') {
        dynamic_cast<large::LargeProgram&>(program).setDiagonalOption(header[0] == '1');
    }
    if (record.family == Family::Colour) {
        auto& colourProgram = dynamic_cast<colour::ColourProgram&>(program);
        // The genre goes first, so the line's own digits have the last word on both options: "301"
        // chooses genre 3, diagonal off, box on.
        colourProgram.chooseGenre(canvas, static_cast<Genre>(header[0] - '0'), false);
        colourProgram.setOption(colour::Option::Diagonal, header[1] == '1');
        colourProgram.setOption(colour::Option::Box, header[2] == '1');
    }
    program.takeBoard(canvas, *board);
    return true;
}

std::string programNames() {
    std::string names;
    for (const ProgramRecord& r : programRegistry()) {
        // The separator precedes each name but the first, so none trails.
        names += (names.empty() ? "" : "|") + std::string(r.name());
    }
    return names;
}

}  // namespace ana
