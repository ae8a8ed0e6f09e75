#pragma once
// Connects the report output to the desktop: the export dialog, the
// clipboard, the printer and the spreadsheet program that shows exported
// workbooks.

class QWebEngineView;
class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

// Installs the windows of the report output and registers its commands;
// the browser pane, when given, prints full pages itself.
void installDesktopOutput(Session& session, QWidget* parent, QWebEngineView* browser = nullptr);

}  // namespace zb::ui
