#pragma once
// Runs one edition program: the application object, the platform services,
// the session and the main window.

#include "season/edition_profile.h"

namespace zb::ui {

// Sets up what the process needs before the application object exists
// (locale, the browser engine's switches).
void prepareProcess();

int runProgram(Edition edition, int argc, char** argv);

}  // namespace zb::ui
