#include "apps/windows.h"

#include <stdexcept>

#include "classic/form1.h"
#include "colour/form1.h"
#include "large/form1.h"

namespace {

// The family's table whose description is the record's.
template <class Table, std::size_t N>
const Table& tableOf(const ana::ProgramRecord& record, const std::array<const Table*, N>& tables) {
    for (const Table* t : tables) {
        if (t->board == &record.board) return *t;
    }
    throw std::logic_error(std::string("no window table for ") + record.name());
}

}  // namespace

std::unique_ptr<platform::ProgramForm> openWindow(const ana::ProgramRecord& record,
                                                  ana::Program& program,
                                                  platform::Dialogs& dialogs) {
    switch (record.family) {
        case ana::Family::Classic:
            return std::make_unique<classic::TForm1>(
                static_cast<ana::classic::ClassicProgram&>(program), dialogs);
        case ana::Family::Large:
            return std::make_unique<large::TForm1>(static_cast<ana::large::LargeProgram&>(program),
                                                   tableOf(record, large::layout::kWindows),
                                                   dialogs);
        case ana::Family::Colour:
            break;
    }
    return std::make_unique<colour::TForm1>(static_cast<ana::colour::ColourProgram&>(program),
                                            tableOf(record, colour::layout::kWindows), dialogs);
}
