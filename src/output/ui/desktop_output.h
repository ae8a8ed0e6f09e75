#pragma once
// Connects the report output to the desktop: the export dialog, the
// clipboard and the spreadsheet program that shows exported workbooks.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

// Installs the windows of the report output and registers its commands.
void installDesktopOutput(Session& session, QWidget* parent);

}  // namespace zb::ui
