/*
 * Finds the games of one second-list team against main-list opponents by a scan of the whole game
 * table, then fills a three-column grid with them and sums up the record on the way. The scan
 * keeps table indexes, so the number of grid rows is known before the grid is set up. The record
 * goes into a page cell below the team's name, and the view is shown last.
 */
#include "views/second_list_team.h"

#include <vector>

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "session/session.h"
#include "views/team_facts.h"

namespace zb {

void MD_NonDivision1ATeam(Session& s, int16_t p) {
    const SeasonDb& db = s.season;
    // A position outside the list returns before the current view is hidden, so the screen stays
    // as it was.
    if (p < 1 || p > db.FMD_Class2_Count || static_cast<size_t>(p) >= db.Class2Teams.size()) return;
    WaitCursor wait(s.ui());
    const int16_t team = db.Class2Teams[static_cast<size_t>(p)];
    PI_HideView(s);
    PI_BeginHTML(s.output, 2, 1);
    PI_HTMLCell(s.output, Html::text(fullName(db, team)), 3, 1, 0, 1, 1);
    PI_ShowDefaultPage(s);

    // The opponent's list of the game's own season decides.
    std::vector<int32_t> games;
    for (int32_t k = 1; k <= db.GameTableCount; ++k) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(k)];
        if ((g.Visitor == team || g.Home == team) && statusIn(db, opponentOf(g, team), g.SeasonYear) == 1)
            games.push_back(k);
    }
    const int16_t n = to16(static_cast<long long>(games.size()));
    PI_InitGrid(s, n, 3, 0, true);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    PI_SetGridColumn(s, 1, "Date", 1, 18);
    PI_SetGridColumn(s, 2, "Opponent", 32, 25);
    PI_SetGridColumn(s, 3, "Score", 33, 12);
    if (n == 0) PI_SetCell(s, 1, 2, "No Games Found");
    int16_t won = 0, lost = 0, tied = 0;
    for (int16_t i = 1; i <= n; ++i) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(games[static_cast<size_t>(i - 1)])];
        const int16_t own = pointsOf(g, team), other = opponentPointsOf(g, team);
        // Fills the grid from the bottom up: with 3 games the first found goes to row 3 and the
        // last to row 1. Latest first therefore depends on the game table running from old to new.
        const int16_t row = static_cast<int16_t>(n - i + 1);
        PI_SetCell(s, row, 1, FN_DayTitle(g.Date));
        PI_SetCell(s, row, 2, (g.Visitor == team ? "at " : "") + fullName(db, opponentOf(g, team)));
        PI_SetCell(s, row, 3, FN_ScorePairText(own, other));
        // A game still to be played keeps its row but must not count as a tie.
        if (!g.played()) continue;
        addTo(own > other ? won : own < other ? lost : tied, 1);
    }
    PI_HTMLCell(s.output,
                Html::text("Record Against Division-1 Opponents:  " + formatNumber(won, "##0") + "-" +
                           formatNumber(lost, "##0") + "-" + formatNumber(tied, "##0")),
                3, 2, 0, 2, 1);
    PI_ShowView(s);
}

}  // namespace zb
