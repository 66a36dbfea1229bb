#include "apps/windows.h"

#include <functional>
#include <stdexcept>

#include "classic/form1.h"
#include "colour/form1.h"
#include "large/form1.h"

namespace {

// A family's window over one of its tables. The record made the family's program, so the
// cast is checked only against a record bound to another family's table.
template <class Form, class FamilyProgram, class Table>
WindowRecord windowOver(const Table& table) {
    return {table.board, [&table](ana::Program& program, platform::Dialogs& dialogs) {
                return std::unique_ptr<program_window::ProgramForm>(
                    std::make_unique<Form>(dynamic_cast<FamilyProgram&>(program), table, dialogs));
            }};
}

}  // namespace

const std::vector<WindowRecord>& windowRecords() {
    static const std::vector<WindowRecord> kWindows = [] {
        std::vector<WindowRecord> all{
            {&ana::kClassic, [](ana::Program& program, platform::Dialogs& dialogs) {
                 return std::unique_ptr<program_window::ProgramForm>(
                     std::make_unique<classic::TForm1>(
                         dynamic_cast<ana::classic::ClassicProgram&>(program), dialogs));
             }}};
        for (const large::layout::Window* table : large::layout::kWindows) {
            all.push_back(windowOver<large::TForm1, ana::large::LargeProgram>(*table));
        }
        for (const colour::layout::Window* table : colour::layout::kWindows) {
            all.push_back(windowOver<colour::TForm1, ana::colour::ColourProgram>(*table));
        }
        return all;
    }();
    return kWindows;
}

std::unique_ptr<program_window::ProgramForm> openWindow(const ana::ProgramRecord& record,
                                                        ana::Program& program,
                                                        platform::Dialogs& dialogs) {
    for (const WindowRecord& window : windowRecords()) {
        if (window.board == &record.board) return window.open(program, dialogs);
    }
    throw std::logic_error(std::string("no window table for ") + record.name());
}
