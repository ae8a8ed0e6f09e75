#pragma once
// The windows of the data tools, registered under the names the commands
// ask for: the team, statistic and number-of-dates pickers, the raw stats
// viewer and the database debug view.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerToolWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
