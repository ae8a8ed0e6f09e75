/*
 * Ties a game of the in-memory game table to its position in the season columns, and runs season
 * file work under the data folder's save lock. A game is known by date, visitor, home and its
 * place among equal games; that place is counted in the table and then counted off again in the
 * columns. Positions hold only for the columns as last read, so a save has to search after its own
 * read.
 */
#include "entry/season_game.h"

#include <algorithm>
#include <optional>

#include "season/fn_text.h"
#include "season/edition_profile.h"
#include "season/held_messages.h"
#include "season/season_columns.h"
#include "season/season_files.h"
#include "session/session.h"

namespace zb {

// Counts backwards from the game itself: if games 40 and 44 of one season share date and pairing,
// 44 has place 2. A number outside the table gives 0.
int32_t pairingPlace(const SeasonDb& db, int32_t game) {
    if (game < 1 || game > db.GameTableCount) return 0;
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    int32_t place = 1;
    for (int32_t j = game - 1; j >= 1; --j) {
        const GameRecord& other = db.GameTable[static_cast<size_t>(j)];
        if (other.SeasonYear != g.SeasonYear) break;  // the seasons lie one after another
        if (other.Date == g.Date && other.Visitor == g.Visitor && other.Home == g.Home) ++place;
    }
    return place;
}

int32_t findSeasonGame(const SeasonColumns& c, int32_t count, int16_t date, int16_t visitor, int16_t home,
                       int32_t place) {
    // A count larger than the columns can hold is cut, so the loop stays inside them.
    const int32_t n = std::min(count, c.capacity());
    int32_t seen = 0;
    // The counter moves only when date, visitor and home all match, since the && chain stops at
    // the first difference.
    for (int32_t k = 1; k <= n; ++k)
        if (c.SeasonDates[k] == date && c.SeasonVisitors[k] == visitor && c.SeasonHomes[k] == home && ++seen == place)
            return k;
    return 0;
}

int32_t findSeasonGame(const SeasonDb& db, int32_t count, int32_t game) {
    const int32_t place = pairingPlace(db, game);
    // Leaves before the table is indexed with a number outside it.
    if (place == 0) return 0;
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    return findSeasonGame(db.Columns, count, g.Date, g.Visitor, g.Home, place);
}

void takeGameStats(const SeasonColumns& c, int32_t position, int stats, GameRecord& g) {
    const auto k = static_cast<size_t>(position);
    // Slot 0 of the stats is unused, hence the - 1: a game with 11 slots takes at most stats 1 to
    // 10.
    const int last = std::min({stats, c.statCount(), static_cast<int>(g.VisitorStats.size()) - 1,
                               static_cast<int>(g.HomeStats.size()) - 1});
    for (int stat = 1; stat <= last; ++stat) {
        g.VisitorStats[static_cast<size_t>(stat)] = c.SeasonVisitorStats[static_cast<size_t>(stat)][k];
        g.HomeStats[static_cast<size_t>(stat)] = c.SeasonHomeStats[static_cast<size_t>(stat)][k];
    }
}

std::string placeOf(const SeasonDb& db, int16_t team) {
    return db.validTeam(team) ? db.TeamTable[static_cast<size_t>(team)].Place : std::string();
}

std::string gameText(const SeasonDb& db, const GameRecord& g) {
    return placeOf(db, g.Visitor) + " at " + placeOf(db, g.Home) + " of " + FN_DateText(g.Date);
}

std::string gameGoneText(const SeasonDb& db, const std::string& holder, const GameRecord& g) {
    return holder + " no longer holds the game " + gameText(db, g);
}

bool rewriteSeasonLocked(Session& s, const std::string& file, const std::function<bool(platform::Ui& ui)>& work) {
    const std::string& dir = s.season.DataDir;
    // The test asks whether there is a result, not whether it is true: a false from work is passed
    // on as it is, and only a lock that was not obtained leads to the message below.
    if (const std::optional<bool> done = underSaveLock(dir, s.ui(), work)) return *done;
    s.ui().msgBox("Error occurred writing file: " + dir + file + "\r\n" + anotherProgramSavingText(dir),
                  platform::mb::Exclamation, s.profile.FileManagerTitle);
    return false;
}

bool readSeasonLocked(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year,
                      const std::function<bool(platform::Ui& ui)>& work) {
    if (const std::optional<bool> read = underSaveLock(db.DataDir, ui, work)) return *read;
    ui.msgBox("Another Zembra program is saving in " + db.DataDir + " just now, so the " +
                  std::to_string(seasonFourDigitYear(year)) + " season cannot be read. Try again in a moment.",
              platform::mb::Exclamation, p.FileManagerTitle);
    return false;
}

}  // namespace zb
