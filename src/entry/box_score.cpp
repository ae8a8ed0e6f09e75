#include "entry/box_score.h"

#include "entry/entry_print.h"
#include "entry/season_game.h"
#include "output/print_command.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/season_files.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/page_links.h"

namespace zb {

namespace {

constexpr int kTopMinutesEntry = 20, kTopSecondsEntry = 21;
constexpr int kTopShareStat = 20, kTopMinutesStat = 21, kTopSecondsStat = 22, kHasBoxStat = 23, kStadiumStat = 24;
constexpr int16_t kMostPoints = 98;

void warn(Session& s, const std::string& text) { s.ui().msgBox(text, platform::mb::Exclamation, "Zembra"); }

// Rows whose yards may be negative.
bool yardsRow(int row) { return row == 4 || row == 5 || row == 6 || row == kPuntingEntry; }

std::vector<int16_t>& statOf(SeasonColumns& c, int side, int stat) {
    return (side == kBoxVisitor ? c.SeasonVisitorStats : c.SeasonHomeStats)[static_cast<size_t>(stat)];
}

void nameTeams(const SeasonDb& db, BoxScoreEditor& e, int16_t visitor, int16_t home) {
    e.caption = placeOf(db, visitor) + " at " + placeOf(db, home);
    for (int side : {kBoxVisitor, kBoxHome}) {
        const int16_t t = side == kBoxVisitor ? visitor : home;
        e.sideCaptions[static_cast<size_t>(side)] = db.validTeam(t) ? db.TeamTable[static_cast<size_t>(t)].ShortName : "";
    }
}

int16_t& entry(BoxScoreEditor& e, int i, int side) {
    return e.BoxScore[static_cast<size_t>(i)][static_cast<size_t>(side)];
}
int16_t entry(const BoxScoreEditor& e, int i, int side) {
    return e.BoxScore[static_cast<size_t>(i)][static_cast<size_t>(side)];
}

void takeFromColumns(BoxScoreEditor& e, SeasonColumns& c, int32_t k) {
    const auto at = static_cast<size_t>(k);
    for (int side : {kBoxVisitor, kBoxHome}) {
        for (int i = 1; i <= 19; ++i) entry(e, i, side) = statOf(c, side, i)[at];
        entry(e, kTopMinutesEntry, side) = statOf(c, side, kTopMinutesStat)[at];
        entry(e, kTopSecondsEntry, side) = statOf(c, side, kTopSecondsStat)[at];
        // The grid shows the punting yards per punt.
        const auto s = static_cast<size_t>(side);
        const int16_t punts = entry(e, kPuntsEntry, side);
        e.readPunts[s] = punts;
        e.readYards[s] = entry(e, kPuntingEntry, side);
        e.readAverage[s] = punts != 0 ? roundEven<int16_t>(static_cast<double>(e.readYards[s]) / punts) : int16_t{0};
        entry(e, kPuntingEntry, side) = e.readAverage[s];
    }
    if (entry(e, 1, kBoxVisitor) == kNotPlayed && entry(e, 1, kBoxHome) == kNotPlayed)
        entry(e, 1, kBoxVisitor) = entry(e, 1, kBoxHome) = 0;
}

std::string cellText(const BoxScoreEditor& e, int row, int side) {
    if (row == kBoxRows)
        return formatNumber(entry(e, kTopMinutesEntry, side), "00") + ":" +
               formatNumber(entry(e, kTopSecondsEntry, side), "00");
    return formatNumber(entry(e, row, side), "####0");
}

struct Check {
    int more, fewer;  // entries: `more` may not be below `fewer`
    const char* message;
};
constexpr Check kPlausibility[] = {
    {8, 7, "Pass completions are more that attempts!"},
    {8, 9, "Pass interceptions are more that attempts!"},
    {14, 15, "Fumbles lost are more than Fumbles!"},
    {18, 19, "FG Made are more than FG Attempts!"},
};

// The punting yards a side stores: as read unless its punts or average
// were changed.
std::optional<int16_t> puntingYards(const BoxScoreEditor& e, int side) {
    const auto s = static_cast<size_t>(side);
    const int16_t punts = entry(e, kPuntsEntry, side), average = entry(e, kPuntingEntry, side);
    if (punts == e.readPunts[s] && average == e.readAverage[s]) return e.readYards[s];
    const long long yards = static_cast<long long>(punts) * average;
    if (!std::in_range<int16_t>(yards)) return std::nullopt;
    return static_cast<int16_t>(yards);
}

bool hasData(const BoxScoreEditor& e) {
    for (int i = 1; i <= kBoxEntries; ++i)
        for (int side : {kBoxVisitor, kBoxHome})
            if (entry(e, i, side) > 0) return true;
    return false;
}

// A 0-0 score is a game not played, whatever the other rows hold.
bool noScoreEntered(const BoxScoreEditor& e) { return entry(e, 1, kBoxVisitor) == 0 && entry(e, 1, kBoxHome) == 0; }

// The box score into game e.game of its season as the files hold it now,
// and the stats file written. False, after the reader, the writer or this
// has said why, when the season cannot be read or written or no longer
// holds the game.
bool writeBoxScore(Session& s, BoxScoreEditor& e, platform::Ui& ui, const std::array<int16_t, 2>& yards) {
    SeasonDb& db = s.season;
    const GameRecord& g = db.GameTable[static_cast<size_t>(e.game)];
    int32_t count = 0;
    if (!FMS_ReadSeasonFiles(db, s.profile, ui, e.seasonYear, count)) return false;
    SeasonColumns& c = db.Columns;
    const int32_t found = findSeasonGame(db, count, e.game);
    if (found == 0 || c.statCount() < kStadiumStat) {
        ui.msgBox("The box score was not saved: " + gameGoneText(db, statsFileName(s.profile, e.seasonYear), g) + ".",
                  platform::mb::Exclamation, "Zembra");
        return false;
    }
    e.position = found;
    e.seasonGames = count;
    const auto k = static_cast<size_t>(found);
    if (e.swapped) UT_SwapInts(c.SeasonVisitors[k], c.SeasonHomes[k]);
    const bool noScore = noScoreEntered(e);
    const bool data = !noScore && hasData(e);
    const int16_t v = to16(entry(e, kTopMinutesEntry, kBoxVisitor) * 60 + entry(e, kTopSecondsEntry, kBoxVisitor));
    const int16_t h = to16(entry(e, kTopMinutesEntry, kBoxHome) * 60 + entry(e, kTopSecondsEntry, kBoxHome));
    const int32_t both = v + h;
    const int16_t home = c.SeasonHomes[k];
    for (int side : {kBoxVisitor, kBoxHome}) {
        for (int i = 1; i <= 19; ++i) statOf(c, side, i)[k] = entry(e, i, side);
        // A 0-0 score is a game not played.
        if (noScore) statOf(c, side, 1)[k] = kNotPlayed;
        statOf(c, side, kPuntingEntry)[k] = yards[static_cast<size_t>(side)];
        statOf(c, side, kTopMinutesStat)[k] = entry(e, kTopMinutesEntry, side);
        statOf(c, side, kTopSecondsStat)[k] = entry(e, kTopSecondsEntry, side);
        const int16_t own = side == kBoxVisitor ? v : h;
        statOf(c, side, kTopShareStat)[k] =
            both != 0 ? static_cast<int16_t>(static_cast<double>(own) / both * 3600 + 0.5) : int16_t{0};
        statOf(c, side, kStadiumStat)[k] =
            db.validTeam(home) ? db.TeamTable[static_cast<size_t>(home)].StadiumType(db.Current_Year) : int16_t{0};
        statOf(c, side, kHasBoxStat)[k] = data ? 1 : 0;
    }
    int16_t year = e.seasonYear;
    return FMS_WriteStatsFile(db, s.profile, ui, year, count);  // the writer says why not
}

}  // namespace

void EditGame_Load(Session& s, BoxScoreEditor& e, int32_t game, bool viewOnly) {
    SeasonDb& db = s.season;
    const std::string caption = e.caption;
    e = BoxScoreEditor{};
    e.caption = caption;
    e.viewOnly = viewOnly;
    e.game = game;
    if (game < 1 || game > db.GameTableCount) {
        warn(s, kNoGameData);
        return;
    }
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    nameTeams(db, e, g.Visitor, g.Home);
    e.seasonYear = g.SeasonYear;
    int32_t count = 0;
    if (!FMS_ReadSeasonFiles(db, s.profile, s.ui(), g.SeasonYear, count)) return;  // the reader said why
    const int32_t k = findSeasonGame(db, count, game);
    if (k == 0 || db.Columns.statCount() < kStadiumStat) {
        warn(s, kNoGameData);
        return;
    }
    e.position = k;
    e.seasonGames = count;
    takeFromColumns(e, db.Columns, k);
}

std::array<std::string, 3> boxScoreCaptions(const BoxScoreEditor& e) {
    return {"Statistic", e.sideCaptions[0], e.sideCaptions[1]};
}

std::vector<std::vector<std::string>> boxScoreRows(const Session& s, const BoxScoreEditor& e) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= kBoxRows; ++r) {
        const std::string name = static_cast<size_t>(r) < s.profile.StatNames.size() ? s.profile.StatNames[static_cast<size_t>(r)] : "";
        rows.push_back({name, cellText(e, r, kBoxVisitor), cellText(e, r, kBoxHome)});
    }
    return rows;
}

std::string boxRowRule(const EditionProfile& p, int row) {
    if (row == 1) return "Points: 0 to 98";
    if (row == kBoxRows) return "TOP: mm:ss, each 0 to 59";
    const std::string name = static_cast<size_t>(row) < p.StatNames.size() ? p.StatNames[static_cast<size_t>(row)] : "";
    if (row == kPuntingEntry) return name + " per punt: -999 to 999";
    return name + (yardsRow(row) ? ": -999 to 999" : ": 0 to 999");
}

std::optional<std::pair<int16_t, int16_t>> parseTimeOfPossession(std::string_view text) {
    const long long colon = instr(text, ":");
    std::optional<int32_t> minutes, seconds;
    if (colon == 1) return std::nullopt;
    if (colon > 1) {
        minutes = cellWhole(left(text, colon - 1));
        seconds = cellWhole(mid(text, colon + 1));
    } else {
        if (text.size() > 4) return std::nullopt;
        const std::optional<int32_t> v = cellWhole(text);
        if (!v || *v < 0 || *v > 9999) return std::nullopt;
        minutes = *v / 100;
        seconds = *v % 100;
    }
    if (!minutes || !seconds || *minutes < 0 || *minutes > 59 || *seconds < 0 || *seconds > 59) return std::nullopt;
    return std::pair{static_cast<int16_t>(*minutes), static_cast<int16_t>(*seconds)};
}

CellCheck EditGame_CheckCell(const EditionProfile& p, BoxScoreEditor& e, int row, int side, const std::string& typed) {
    if (e.viewOnly || e.position == 0 || row < 1 || row > kBoxRows || (side != kBoxVisitor && side != kBoxHome))
        return CellCheck::refused("");
    if (row == kBoxRows) {
        const auto time = parseTimeOfPossession(typed);
        if (!time) return CellCheck::refused(boxRowRule(p, row));
        entry(e, kTopMinutesEntry, side) = time->first;
        entry(e, kTopSecondsEntry, side) = time->second;
        return {};
    }
    const std::optional<int32_t> v = cellWhole(typed);
    const int32_t lowest = yardsRow(row) ? -999 : 0, highest = row == 1 ? kMostPoints : 999;
    if (!v || *v < lowest || *v > highest) return CellCheck::refused(boxRowRule(p, row));
    entry(e, row, side) = static_cast<int16_t>(*v);
    return {};
}

bool EditGame_OK(Session& s, BoxScoreEditor& e) {
    platform::DialogProtocol& d = s.ui().dialog;
    if (e.viewOnly || e.position == 0) {
        d.DialogResult = 0;
        return true;
    }
    for (const Check& c : kPlausibility)
        for (int side : {kBoxVisitor, kBoxHome})
            if (entry(e, c.more, side) < entry(e, c.fewer, side)) {
                warn(s, c.message);
                return false;
            }
    std::array<int16_t, 2> yards{};
    for (int side : {kBoxVisitor, kBoxHome}) {
        const std::optional<int16_t> y = puntingYards(e, side);
        if (!y) {
            warn(s, "Punting Yards times Punts is too large!");
            return false;
        }
        yards[static_cast<size_t>(side)] = *y;
    }

    SeasonDb& db = s.season;
    s.ui().setHourglass(true);
    // The season is read again and written under the data folder's save
    // lock: what another program saved while the window was open (a score,
    // a line) is kept, and only this game's box score changes.
    if (!rewriteSeasonLocked(s, statsFileName(s.profile, e.seasonYear),
                             [&](platform::Ui& held) { return writeBoxScore(s, e, held, yards); })) {
        s.ui().setHourglass(false);
        return false;
    }
    SeasonColumns& c = db.Columns;
    const auto k = static_cast<size_t>(e.position);
    const bool data = !noScoreEntered(e) && hasData(e);
    // The game table changes only once the file has the box score.
    GameRecord& g = db.GameTable[static_cast<size_t>(e.game)];
    for (int i = 1; i <= s.profile.FileStatCount && i < static_cast<int>(g.VisitorStats.size()); ++i) {
        g.VisitorStats[static_cast<size_t>(i)] = statOf(c, kBoxVisitor, i)[k];
        g.HomeStats[static_cast<size_t>(i)] = statOf(c, kBoxHome, i)[k];
    }
    g.Visitor = c.SeasonVisitors[k];
    g.Home = c.SeasonHomes[k];
    FMS_MarkRecentFormStale(db);
    e.saved = true;
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    s.ui().setHourglass(false);
    d.DialogResult = data ? -1 : 0;
    return true;
}

void EditGame_Cancel(Session& s, BoxScoreEditor&) { s.ui().dialog.DialogResult = 0; }

void EditGame_Swap(Session& s, BoxScoreEditor& e) {
    if (e.viewOnly || e.position == 0) return;
    SeasonColumns& c = s.season.Columns;
    const auto k = static_cast<size_t>(e.position);
    UT_SwapInts(c.SeasonVisitors[k], c.SeasonHomes[k]);
    e.swapped = !e.swapped;
    for (auto& pair : e.BoxScore) std::swap(pair[0], pair[1]);
    for (auto* read : {&e.readPunts, &e.readAverage, &e.readYards}) std::swap((*read)[0], (*read)[1]);
    nameTeams(s.season, e, c.SeasonVisitors[k], c.SeasonHomes[k]);
    main_do_events(s.ui());
    warn(s, "Home and visitor teams were swapped.");
}

std::string EditGame_CopyText(const Session& s, const BoxScoreEditor& e) {
    const std::array<std::string, 3> captions = boxScoreCaptions(e);
    std::string text = captions[0] + "\t" + captions[1] + "\t" + captions[2] + "\r";
    for (const auto& row : boxScoreRows(s, e)) text += row[0] + "\t" + row[1] + "\t" + row[2] + "\r";
    return text;
}

void EditGame_Copy(Session& s, const BoxScoreEditor& e) {
    if (s.output.windows.setClipboard) s.output.windows.setClipboard(EditGame_CopyText(s, e));
}

void EditGame_Print(Session& s, const BoxScoreEditor& e) {
    const std::array<std::string, 3> captions = boxScoreCaptions(e);
    EntryPrintout printout = entryPrintout(s, {captions.begin(), captions.end()}, boxScoreRows(s, e), "00");
    PrintSource source = printout.source();
    source.Caption = "Game Stats";
    s.ui().setHourglass(true);
    s.output.print.PrintKind = print_kind::EditGame;
    PI_Print(s, 1, source);
    s.ui().setHourglass(false);
}

void showBoxScoreWindow(Session& s) { showWindow(s, "frmEditGame", s.output.detail.WindowCaption); }

void registerBoxScoreLink(Session& s) {
    registerLinkAction(s, LinkKind::Command, "BOXSCORE", [](Session& s, const LinkCommand& link) {
        // Editions that keep one statistic per side have no box scores.
        if (s.profile.FileStatCount <= kHasBoxStat) return;
        const SeasonDb& db = s.season;
        const std::optional<int32_t> g = linkIndex(link.argument, db.GameTableCount);
        if (!g) return;
        const GameRecord& game = db.GameTable[static_cast<size_t>(*g)];
        s.ui().dialog.DialogMode = *g;
        s.output.detail.WindowCaption = placeOf(db, game.Visitor) + " at " + placeOf(db, game.Home);
        s.output.detail.BoxScoreViewOnly = true;
        showBoxScoreWindow(s);
    });
}

}  // namespace zb
