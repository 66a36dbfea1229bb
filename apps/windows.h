#pragma once
// A program's window: its family's window over the table made for its description.

#include <memory>

#include "platform/dialogs.h"
#include "platform/program_form.h"
#include "programs/registry.h"

std::unique_ptr<platform::ProgramForm> openWindow(const ana::ProgramRecord& record,
                                                  ana::Program& program,
                                                  platform::Dialogs& dialogs);
