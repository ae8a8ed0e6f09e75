#pragma once
// The box-score editor, the game picker and the score grid, registered
// under the names the commands ask for, with the box score of the team
// page's rows and links.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerScoreWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
