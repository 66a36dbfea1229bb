#pragma once
// A program's window: its family's window over the table made for its description.

#include <functional>
#include <memory>
#include <vector>

#include "platform/dialogs.h"
#include "program_window/program_form.h"
#include "programs/registry.h"

// A window table with the family's window it opens, found by the description it is made
// for: ana9x9's, then the large and the colour families' tables.
struct WindowRecord {
    const ana::VariantDescription* board;
    std::function<std::unique_ptr<program_window::ProgramForm>(ana::Program&, platform::Dialogs&)>
        open;
};

const std::vector<WindowRecord>& windowRecords();

std::unique_ptr<program_window::ProgramForm> openWindow(const ana::ProgramRecord& record,
                                                        ana::Program& program,
                                                        platform::Dialogs& dialogs);
