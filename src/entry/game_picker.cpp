/*
 * Fills a list of games and opens the box-score editor on one row at a time. The picker and the
 * editor communicate through session state: DialogMode carries the game index in, and the editor's
 * saved flag carries the outcome back.
 */
#include "entry/game_picker.h"

#include "entry/line_sets.h"
#include "season/sorting.h"
#include "session/session.h"
#include "shell/command_windows.h"

namespace zb {

std::string completeText(const GameRecord& g) { return g.played() ? "Yes" : "No"; }

void SelectGame_Open(Session& s, GamePicker& p) {
    const SeasonDb& db = s.season;
    p.rows.clear();
    p.saved = false;
    int16_t n = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(db, s.sort, s.settings.Default_Lines, n, first);
    for (int16_t k = 1; k <= n; ++k) {
        // SortIndex counts from 1 within the date: with first 120, an entry of 3 is game 122.
        const int32_t g = first + s.sort.SortIndex[static_cast<size_t>(k)] - 1;
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        p.rows.push_back({proLineSetTeamText(db, game.Visitor), proLineSetTeamText(db, game.Home), completeText(game), g});
    }
}

size_t SelectGame_FirstRow(const GamePicker& p) {
    for (size_t r = 0; r < p.rows.size(); ++r)
        if (p.rows[r].Complete == "No") return r;
    // Also the answer for an empty list, which SelectGame_Edit's bounds check then ignores.
    return 0;
}

void SelectGame_Edit(Session& s, GamePicker& p, size_t row) {
    if (row >= p.rows.size()) return;
    PickerRow& r = p.rows[row];
    s.ui().dialog.DialogMode = r.Game;
    s.output.detail.BoxScoreViewOnly = false;
    // Cleared first, so a save from an earlier showing is not counted again.
    s.entry.boxScore.saved = false;
    showWindow(s, "frmEditGame", r.Visitor + " at " + r.Home);
    // Only ever set here, so cancelling a later game keeps the earlier save.
    if (s.entry.boxScore.saved) p.saved = true;
    if (r.Game >= 1 && r.Game <= s.season.GameTableCount)
        r.Complete = completeText(s.season.GameTable[static_cast<size_t>(r.Game)]);
}

void SelectGame_Done(Session& s, GamePicker& p) {
    s.ui().dialog.DialogMode = 0;
    s.ui().dialog.DialogResult = p.saved ? 1 : 0;
}

}  // namespace zb
