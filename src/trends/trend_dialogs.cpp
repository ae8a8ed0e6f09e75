/*
 * Turns the season's current date into what the dialogs show: game rows, a starting row, captions
 * and a date box entry. situationStartRow finds its row by the game index that situationGameRows
 * stored there.
 */
#include "trends/trend_dialogs.h"

#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "session/session.h"
#include "trends/trend_page_parts.h"

namespace zb {

std::vector<SituationGameRow> situationGameRows(Session& s) {
    const SeasonDb& db = s.season;
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(db, s.sort, s.settings.Default_Lines, count, first);
    std::vector<SituationGameRow> rows;
    for (int16_t b = 1; b <= count; ++b) {
        // SortIndex counts from 1 within the date, so with first at 101 an entry of 3 gives game
        // 103.
        const int32_t g = first + s.sort.SortIndex[static_cast<size_t>(b)] - 1;
        const GameRecord& game = db.GameTable.at(static_cast<size_t>(g));
        rows.push_back({g, teamName(db, game.Visitor), "at " + teamName(db, game.Home)});
    }
    return rows;
}

int situationStartRow(const std::vector<SituationGameRow>& rows, int32_t lastGame) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].game == lastGame) return static_cast<int>(r);
    return 0;
}

std::string situationCaption(int32_t dialogMode) {
    return dialogMode == kSituationMode ? "Situation Analysis" : "Platinum Pages";
}

std::string gamesScheduledText(const SeasonDb& db) {
    return "Games scheduled on " + FN_DayTitle(db.Current_Date);
}

int currentDateEntry(const SeasonDb& db) {
    const int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    // Position 5 becomes entry 4, while 1, 0 and negative positions all become 0.
    return p < 2 ? 0 : p - 1;
}

}  // namespace zb
