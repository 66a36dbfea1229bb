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

    const char* name() const { return board.program; }
    const char* caption() const { return board.caption; }
    const char* saveFolder() const { return board.saveFolder; }
};

const std::vector<ProgramRecord>& programRegistry();
// The record of the program of that name, or none.
const ProgramRecord* findProgram(std::string_view name);
// Every name, separated by "|".
std::string programNames();

}  // namespace ana
