/*
 * Turns the listed season files into one in-memory game table and keeps the current date within
 * it. A season is read into the shared db.Columns, checked against the capacity, copied into game
 * records and given its three user line sets before the next one overwrites the columns. The team
 * game lists and the date index are then built from the finished table, so loading has to come
 * before choosing a date. The tables are 1-based, with an unused element at 0.
 */
#include "season/season_load.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "season/date_index.h"
#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/season_files.h"
#include "season/text.h"

namespace zb {

std::string defaultDriveRoot() {
    const char* drive = std::getenv("ZEMBRA_DRIVE");
    if (drive && *drive) return asFolder(drive);
    const char* home = std::getenv("HOME");
    return asFolder(home && *home ? home : "/");
}

void FMS_DefaultFolders(SeasonDb& db) {
    if (db.DriveRoot.empty()) db.DriveRoot = defaultDriveRoot();
    db.SettingsDir = db.DriveRoot + kSettingsFolderName;
    utsname u{};
    db.WindowsMajorVersion = uname(&u) == 0 ? static_cast<float>(std::atoi(u.release)) : 0.0f;
}

namespace {

// Takes the year from the last two characters of the name: 21 gives 2021, 79 gives 2079 and 80
// gives 1980.
int16_t seasonYearOfFile(const std::string& name) {
    long long y = 0;
    parseLong(right(name, 2), y);
    return static_cast<int16_t>(y < 80 ? 2000 + y : 1900 + y);
}

// The games of the season now in db.Columns, as game records.
void appendSeason(SeasonDb& db, const EditionProfile& p, int16_t year, int32_t n, std::vector<GameRecord>& out) {
    const SeasonColumns& c = db.Columns;
    for (int32_t j = 1; j <= n; ++j) {
        GameRecord g;
        g.Date = c.SeasonDates[j];
        g.Visitor = c.SeasonVisitors[j];
        g.Home = c.SeasonHomes[j];
        for (int s = 1; s <= p.FileStatCount; ++s) {
            g.VisitorStats[s] = c.SeasonVisitorStats[s][j];
            g.HomeStats[s] = c.SeasonHomeStats[s][j];
        }
        g.Line[1] = c.SeasonLines[j];
        g.Total[1] = c.SeasonTotals[j];
        g.Rotation[1] = c.SeasonRotations[j];
        g.HomeStand = c.SeasonHomeStands[j];
        g.RoadTrip = c.SeasonRoadTrips[j];
        g.SeasonYear = year;
        // A stored code of 1001 or more marks a neutral site: 1003 becomes code 3 with the flag
        // set, while 1000 itself stays an ordinary code.
        int16_t code = c.SeasonGameCodes[j];
        g.NeutralFlag = code >= 1001 ? 1 : 0;
        g.GameCode = code >= 1001 ? static_cast<int16_t>(code - 1000) : code;
        out.push_back(g);
    }
}

// User line set u of the season just appended (records first..first+n-1):
// read from its file, or a copy of the downloaded lines that is written as
// the new file when none exists.
void loadUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year, int16_t u,
                   std::vector<GameRecord>& games, size_t first, int32_t n) {
    std::string path = db.DataDir + userLinesFileName(p, u, year);
    bool exists = existsNoCase(path);
    int32_t count = 0;
    // The read replaces the lines in the shared db.Columns. With a count other than n the records
    // cannot be paired by position, so the file's lines are not used.
    if (exists && FMS_ReadUserLines(db, p, ui, u, year, count) && count == n) {
        for (int32_t j = 1; j <= n; ++j) {
            GameRecord& g = games[first + static_cast<size_t>(j - 1)];
            g.Line[u + 1] = db.Columns.SeasonLines[j];
            g.Total[u + 1] = db.Columns.SeasonTotals[j];
            g.Rotation[u + 1] = db.Columns.SeasonRotations[j];
        }
        return;
    }
    // Reached when the file is missing, failed to read or has another count; in all three cases
    // the games get a copy of line set 1.
    for (int32_t j = 1; j <= n; ++j) {
        GameRecord& g = games[first + static_cast<size_t>(j - 1)];
        g.Line[u + 1] = g.Line[1];
        g.Total[u + 1] = g.Total[1];
        g.Rotation[u + 1] = g.Rotation[1];
    }
    if (exists) return;  // a file that could not be read is never replaced
    // The new user file is a copy of the downloaded lines, written through
    // the columns, which must hold this season's games.
    SeasonColumns& c = db.Columns;
    // Every read shares the columns, so a size other than n means they no longer fit this season
    // and its files are read again. If that fails too, the copy stays in memory only.
    if (c.capacity() != n) {
        int32_t again = 0;
        if (!FMS_ReadSeasonFiles(db, p, ui, year, again) || again != n) return;
    }
    // The user line files share these arrays, which may still hold the previous set's lines, so
    // line set 1 is put back from the records before writing.
    for (int32_t j = 1; j <= n; ++j) {
        const GameRecord& g = games[first + static_cast<size_t>(j - 1)];
        c.SeasonLines[j] = g.Line[1];
        c.SeasonTotals[j] = g.Total[1];
        c.SeasonRotations[j] = g.Rotation[1];
    }
    int16_t y = year;
    FMS_WriteUserLines(db, p, ui, u, y, n);
}

// What the loaded seasons may hold in all: the edition's games and dates
// of a season for every season listed, one date kept free for today's
// entry, and no more dates than a 16-bit count.
struct Capacity {
    int64_t games = 0, dates = 0;
};

Capacity capacityOf(const EditionProfile& p, int16_t seasons) {
    // Dates are capped at 32767 before one is taken off for today's entry. With 200 dates a
    // season, 3 seasons may hold 599 dates and 200 seasons 32766.
    const int64_t dates = std::min<int64_t>(int64_t{p.MaxDatesPerSeason} * seasons, INT16_MAX);
    return {int64_t{p.MaxGamesPerSeason} * seasons, dates - 1};
}

// What the seasons loaded so far hold.
struct Loaded {
    int64_t games = 0, dates = 0;
    int32_t lastDate = INT32_MIN;
};

// The game dates the season now in db.Columns adds to the loaded ones.
int64_t newDates(const SeasonDb& db, int32_t n, const Loaded& loaded) {
    // Counts changes of date between neighbouring games, so it relies on date order. After a last
    // loaded date of 100, the dates 100, 100, 101, 103 add 2.
    int64_t dates = 0;
    int32_t previous = loaded.lastDate;
    for (int32_t j = 1; j <= n; ++j) {
        if (db.Columns.SeasonDates[j] != previous) ++dates;
        previous = db.Columns.SeasonDates[j];
    }
    return dates;
}

std::string overflowText(int64_t added, const char* what, int64_t total, int64_t capacity, int16_t seasons) {
    return "with its " + std::to_string(added) + " " + what + " the seasons would hold " + std::to_string(total) +
           ", more than the " + std::to_string(capacity) + " that " + std::to_string(seasons) +
           (seasons == 1 ? " season" : " seasons") + " may hold";
}

// Adds the season in db.Columns to `loaded` when it fits beside the
// seasons loaded; otherwise one message names its file.
bool fitsCapacity(const SeasonDb& db, const EditionProfile& p, platform::Ui& ui, const std::string& file, int32_t n,
                  Loaded& loaded) {
    // SeasonCount is still the number of seasons listed, since FMS_LoadSeasons lowers it only
    // after its loop; seasons left out therefore still add to the capacity.
    const Capacity cap = capacityOf(p, db.SeasonCount);
    const int64_t dates = newDates(db, n, loaded);
    std::string why;
    if (loaded.games + n > cap.games)
        why = overflowText(n, "games", loaded.games + n, cap.games, db.SeasonCount);
    else if (loaded.dates + dates > cap.dates)
        why = overflowText(dates, "game dates", loaded.dates + dates, cap.dates, db.SeasonCount);
    if (why.empty()) {
        // The totals change only on success, so a refused season leaves its room to later ones.
        loaded.games += n;
        loaded.dates += dates;
        loaded.lastDate = db.Columns.SeasonDates[n];
        return true;
    }
    ui.msgBox("The season file " + file + " was not loaded: " + why + ".", platform::mb::Exclamation,
              p.FileManagerTitle);
    return false;
}

}  // namespace

void FMS_LoadSeasons(SeasonDb& db, const EditionProfile& p, platform::Ui& ui) {
    std::vector<GameRecord> games(1);
    std::vector<SeasonEntry> seasons(1);
    std::vector<std::string> loadedFiles(1);
    std::vector<int32_t> teamGames(static_cast<size_t>(db.TeamCount) + 1, 0);
    Loaded loaded;
    for (int16_t i = 1; i <= db.SeasonCount; ++i) {
        const std::string file = db.SeasonFiles[i];
        int16_t year = seasonYearOfFile(file);
        int32_t n = 0;
        // A season without games is skipped too, because the code below and fitsCapacity read the
        // date of game n.
        if (!FMS_ReadSeasonFiles(db, p, ui, year, n) || n == 0) continue;
        if (!fitsCapacity(db, p, ui, file, n, loaded)) continue;
        // These counts later fix the size of the team lists, so they are taken only from an
        // accepted season, and before the user line reads reuse the columns.
        for (int32_t j = 1; j <= n; ++j) {
            ++teamGames[db.Columns.SeasonVisitors[j]];
            ++teamGames[db.Columns.SeasonHomes[j]];
        }
        SeasonEntry e;
        e.FirstDate = db.Columns.SeasonDates[1];
        e.LastDate = db.Columns.SeasonDates[n];
        e.Year = year;
        e.Games = to16(n);
        size_t first = games.size();
        appendSeason(db, p, year, n, games);
        for (int16_t u = 1; u <= 3; ++u) loadUserLines(db, p, ui, year, u, games, first, n);
        for (size_t k = first; k < games.size(); ++k) storeCombinedLineSet(games[k]);
        seasons.push_back(e);
        loadedFiles.push_back(file);
    }
    // Seasons that were left out leave the list; those after LastSeason
    // stay behind the count as the listing left them.
    for (size_t k = static_cast<size_t>(db.SeasonCount) + 1; k < db.SeasonFiles.size(); ++k)
        loadedFiles.push_back(db.SeasonFiles[k]);
    // Slot 0 is not a season, hence the minus 1. The loop above needs the old count to find the
    // tail, so the count changes only now.
    db.SeasonCount = static_cast<int16_t>(seasons.size() - 1);
    db.SeasonFiles = std::move(loadedFiles);
    db.SeasonTable = std::move(seasons);
    db.GameTable = std::move(games);
    db.GameTableCount = static_cast<int32_t>(db.GameTable.size() - 1);

    for (int16_t t = 1; t <= db.TeamCount; ++t) {
        TeamGamesRecord& r = db.TeamGames[t];
        r.Count = 0;
        r.GameList.assign(static_cast<size_t>(teamGames[t]) + 1, 0);
        r.RecentPct.assign(r.GameList.size(), 0.0f);
        r.RecentPctSet.assign(r.GameList.size(), 0);
    }
    for (int32_t j = 1; j <= db.GameTableCount; ++j) {
        const GameRecord& g = db.GameTable[j];
        if (g.Visitor > 0 && g.Home > 0) {
            TeamGamesRecord& v = db.TeamGames[g.Visitor];
            v.GameList[++v.Count] = j;
            TeamGamesRecord& h = db.TeamGames[g.Home];
            h.GameList[++h.Count] = j;
        }
    }

    db.DateIndex.assign(1, DateIndexEntry{});
    db.DateTexts.assign(1, std::string());
    for (int32_t j = 1; j <= db.GameTableCount; ++j) {
        const GameRecord& g = db.GameTable[j];
        // Groups neighbouring games of one date: dates 10, 10, 12, 12, 12 give an entry with first
        // game 1 and 2 games, then one with first game 3 and 3 games. The size test keeps the
        // placeholder at 0 from matching.
        if (db.DateIndex.size() > 1 && db.DateIndex.back().Date == g.Date) {
            ++db.DateIndex.back().Games;
            continue;
        }
        db.DateIndex.push_back({g.Date, j, 1});
        db.DateTexts.push_back(FN_DayTitle(g.Date));
    }
    db.DateCount = to16(static_cast<long long>(db.DateIndex.size()) - 1);
}

void FMS_SetCurrentDate(SeasonDb& db, int16_t date) {
    // Comes before Current_Date changes, because the shift to undo belongs to the old date.
    endLineShift(db);
    db.Current_Date = date;
    db.Current_Year = 0;
    db.CurrentWeek = 0;
    int16_t first = 0;
    // Going back from the latest season finds the last one that began on or before the date, so a
    // day between two seasons belongs to the earlier one.
    for (int16_t i = db.SeasonCount; i >= 1; --i)
        if (db.SeasonTable[i].FirstDate <= date) {
            db.Current_Year = db.SeasonTable[i].Year;
            first = db.SeasonTable[i].FirstDate;
            break;
        }
    // A date before the first loaded season counts as that season's first week.
    if (db.Current_Year == 0 && db.SeasonCount > 0) {
        db.Current_Year = db.SeasonTable[1].Year;
        first = date;
    }
    // Weeks are seven-day blocks from the season's first date: with a first date of 100, day 106
    // is in week 1 and day 107 in week 2.
    if (db.Current_Year != 0) db.CurrentWeek = to16((date - first) / 7 + 1);
}

void FMS_SetCurrentDateL(SeasonDb& db, int32_t date) { FMS_SetCurrentDate(db, to16(date)); }

namespace {
bool hasUnplayedGame(const SeasonDb& db, int16_t position) {
    const DateIndexEntry& e = db.DateIndex[position];
    for (int32_t g = e.FirstGame; g < e.FirstGame + e.Games && g <= db.GameTableCount; ++g)
        if (db.GameTable[g].VisitorStats[1] == kNotPlayed && db.GameTable[g].HomeStats[1] == kNotPlayed) return true;
    return false;
}
}  // namespace

void FMS_FirstOpenDate(SeasonDb& db) {
    int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    bool moved = false;
    // The last date is not tested, so the walk ends there even when all its games are played.
    while (p < db.DateCount) {
        if (hasUnplayedGame(db, p)) break;
        ++p;
        moved = true;
        FMS_SetCurrentDateL(db, db.DateIndex[p].Date);
    }
    if (moved) {
        FMS_SetCurrentDateL(db, db.DateIndex[p].Date);
        db.FMD_Data_Def.Range_From = 0;
        db.FMD_Data_Def.Range_To = 0;
        db.FMD_Data_Def.Current_Method = 0;
    }
}

void selectTodayDate(SeasonDb& db, int16_t today) {
    if (db.DateCount == 0 || today > db.DateIndex[db.DateCount].Date) {
        // An entry without games: its first game lies one past the table and its count is 0.
        // capacityOf kept one date free for it. DateTexts grows in step because both share
        // positions.
        db.DateIndex.push_back({today, db.GameTableCount + 1, 0});
        db.DateTexts.push_back(FN_DayTitle(today));
        db.DateCount = to16(db.DateCount + 1);
        FMS_SetCurrentDate(db, today);
    } else {
        int16_t p = 1;
        while (p < db.DateCount && db.DateIndex[p].Date < today) ++p;
        FMS_SetCurrentDateL(db, db.DateIndex[p].Date);
        FMS_FirstOpenDate(db);
    }
    db.TodayDate = db.Current_Date;
}

int16_t FMS_SeasonOfYear(const SeasonDb& db, int16_t year) {
    for (int16_t i = db.SeasonCount; i >= 1; --i)
        if (db.SeasonTable[i].Year == year) return i;
    return -1;
}

void FMS_GameRangeOfDates(const SeasonDb& db, int16_t firstDate, int16_t lastDate, int32_t& firstIndex,
                          int32_t& lastIndex) {
    int32_t p = FMS_DateIndexFind(db, firstDate);
    // A first date that is unknown or has no games opens the range at game 1; a last date of that
    // kind closes it at the end of the table. A last date with first game 41 and 3 games ends it
    // at 43.
    firstIndex = (p == 0 || db.DateIndex[p].Games == 0) ? 1 : db.DateIndex[p].FirstGame;
    int32_t q = FMS_DateIndexFind(db, lastDate);
    if (q == 0 || db.DateIndex[q].Games == 0) {
        lastIndex = db.GameTableCount;
    } else {
        lastIndex = db.DateIndex[q].FirstGame + db.DateIndex[q].Games - 1;
        if (lastIndex > db.GameTableCount) lastIndex = db.GameTableCount;
    }
}

int16_t FMS_GamesForDate(SeasonDb& db, int16_t date) {
    int w = FN_WeekdayIndex(date);
    // Index 2 is the day the week starts on. Index 5 goes back 3 days, index 1 goes back 6 and
    // index 0 goes back 5, so the seven days from start contain the date.
    int32_t start = w <= 1 ? date - (w + 5) : (w == 2 ? date : date - (w - 2));
    db.WeekGames.assign(1, 0);
    for (int32_t d = start; d < start + 7; ++d) {
        int32_t p = FMS_DateIndexFind(db, d);
        if (p == 0) continue;
        const DateIndexEntry& e = db.DateIndex[p];
        for (int32_t g = e.FirstGame; g < e.FirstGame + e.Games; ++g) {
            // Slot 0 counts in the size, so 200 games fit and the next one raises the error.
            if (db.WeekGames.size() > 200) throw ZbError(err::SubscriptOutOfRange);
            db.WeekGames.push_back(g);
        }
    }
    int16_t count = static_cast<int16_t>(db.WeekGames.size() - 1);
    if (count == 0) db.WeekGames.push_back(0);  // WeekGames(1) = 0 for an empty week
    return count;
}

}  // namespace zb
