#pragma once
// The schedule windows, registered under the names the commands ask for:
// the team picker and the two schedule editors. The edition's schedule
// import is installed with them.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerScheduleWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
