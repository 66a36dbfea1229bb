#include "programs/registry.h"

#include "classic/classic_program.h"
#include "colour/colour_program.h"
#include "large/large_program.h"

namespace ana {
namespace {

template <class P>
std::unique_ptr<Program> make(std::string root, std::string folder) {
    return std::make_unique<P>(std::move(root), std::move(folder));
}

}  // namespace

const std::vector<ProgramRecord>& programRegistry() {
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

std::string programNames() {
    std::string names;
    for (const ProgramRecord& r : programRegistry()) {
        names += (names.empty() ? "" : "|") + std::string(r.name());
    }
    return names;
}

}  // namespace ana
