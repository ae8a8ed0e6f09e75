#pragma once
// The windows of the data tools, registered under the names the commands
// ask for: the team, statistic and number-of-dates pickers, the raw stats
// viewer and the database debug view; and the detail windows (below).

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerToolWindows(Session& session, QWidget& parent);

// The detail windows of the edition (the detailed prediction, the stat
// charts in pro football, the power trend), with the row detail, the
// single-game command and the page link pointed at them.
void registerDetailWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
