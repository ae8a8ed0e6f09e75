#pragma once
// Runs one edition program: the application object, the platform services,
// the session and the main window.

#include "season/edition_profile.h"

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

// Sets up what the process needs before the application object exists
// (locale, the browser engine's switches).
void prepareProcess();

class FrmMain;
class QtUi;

// Connects the session to its windows: the main window, the splash and the
// program's folder.
void wireProgram(Session& session, QtUi& ui, FrmMain& window, QWidget* splash);

int runProgram(Edition edition, int argc, char** argv);

}  // namespace zb::ui
