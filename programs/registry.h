#pragma once
// The seven programs, one record each: what the apps start, what anabatch runs, what the
// benchmarks and tests go through. A record names its description (name, caption, save
// folder, side and with it the file alphabet), its family and how to make its program; a
// family's window finds its table by the same description. A new program is one row
// here, its description and its tables.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "core/variant.h"

namespace ana {

struct ProgramRecord {
    const VariantDescription& board;
    Family family;
    // The program with a model of its own, saving under root/saveFolder.
    std::unique_ptr<Program> (*make)(std::string saveFolderRoot, std::string saveFolder);
    // The header line of its puzzle file as a line of text gives it, if it has one.
    std::vector<std::string_view> header = {};
    bool headerOptional = false;  // a fresh program's options hold where it is left out
    ColourLine colours = ColourLine::None;

    const char* name() const { return board.program; }
    const char* caption() const { return board.caption; }
    const char* saveFolder() const { return board.saveFolder; }
};

const std::vector<ProgramRecord>& programRegistry();
// The record of the program of that name, or none.
const ProgramRecord* findProgram(std::string_view name);
// Every name, separated by "|".
std::string programNames();

// A puzzle file as one line of text, as anabatch --strings reads it: the file's lines one
// after the other, "." for a space, through the puzzle-text reader. The header line comes
// first (the large boards may leave it out: a fresh program's options hold), and the
// colour programs' colour line is not left out, as a file always states its colours.
TextForm fileLineForm(const ProgramRecord& record);

// Such a line into a program as its load takes the file: the header line's options first
// (ana16's diagonal, the colour genre and options, as the file's bytes set them), then
// the board as a paste takes it, edited and with no current file, so a run that saves
// writes it as the program's own puzzle file. A failure, with the reader's reason, for a line
// that is no such file; the program is then untouched.
Status takeFileLine(const ProgramRecord& record, Program& program, Canvas& canvas,
                    std::string_view line);

}  // namespace ana
