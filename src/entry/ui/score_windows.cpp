/*
 * Registers the three score windows by name and connects the box score to the rest of the program,
 * through the editGame hook of the detail windows and through registerBoxScoreLink.
 */
#include "entry/ui/score_windows.h"

#include "entry/box_score.h"
#include "entry/ui/frm_edit_game.h"
#include "entry/ui/frm_enter_scores.h"
#include "entry/ui/frm_select_game.h"
#include "entry/ui/kept_window.h"
#include "session/session.h"
#include "shell/command_windows.h"

namespace zb::ui {

void registerScoreWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmEditGame", keptWindow<FrmEditGame>(session, parent));
    registerWindow(session, "frmSelectGame", keptWindow<FrmSelectGame>(session, parent));
    registerWindow(session, "frmEnterScores", keptWindow<FrmEnterScores>(session, parent));
    session.output.detailWindows.editGame = showBoxScoreWindow;
    registerBoxScoreLink(session);
}

}  // namespace zb::ui
