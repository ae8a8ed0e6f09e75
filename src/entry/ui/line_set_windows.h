#pragma once
// The line-set editor, its copy dialog and the line shifter, registered
// under the names the commands ask for.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerLineSetWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
