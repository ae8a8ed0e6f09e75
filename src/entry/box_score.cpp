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

using Box = std::array<std::array<int16_t, 2>, kBoxEntries + 1>;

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

int16_t& entry(Box& b, int i, int side) { return b[static_cast<size_t>(i)][static_cast<size_t>(side)]; }
int16_t entry(const Box& b, int i, int side) { return b[static_cast<size_t>(i)][static_cast<size_t>(side)]; }
int16_t& entry(BoxScoreEditor& e, int i, int side) { return entry(e.BoxScore, i, side); }
int16_t entry(const BoxScoreEditor& e, int i, int side) { return entry(e.BoxScore, i, side); }
bool typed(const BoxScoreEditor& e, int i, int side) {
    return e.typed[static_cast<size_t>(i)][static_cast<size_t>(side)];
}

// Game k's box score as the columns hold it, the punting yards (not the
// average) in entry 13.
Box boxFromColumns(SeasonColumns& c, int32_t k) {
    Box b{};
    const auto at = static_cast<size_t>(k);
    for (int side : {kBoxVisitor, kBoxHome}) {
        for (int i = 1; i <= 19; ++i) entry(b, i, side) = statOf(c, side, i)[at];
        entry(b, kTopMinutesEntry, side) = statOf(c, side, kTopMinutesStat)[at];
        entry(b, kTopSecondsEntry, side) = statOf(c, side, kTopSecondsStat)[at];
    }
    return b;
}

// A stored box as the grid shows it: the punting yards per punt, and a
// game not played as 0 to 0.
Box shownBox(Box b) {
    for (int side : {kBoxVisitor, kBoxHome}) {
        const int16_t punts = entry(b, kPuntsEntry, side);
        int16_t& punting = entry(b, kPuntingEntry, side);
        punting = punts != 0 ? roundEven<int16_t>(static_cast<double>(punting) / punts) : int16_t{0};
    }
    if (entry(b, 1, kBoxVisitor) == kNotPlayed && entry(b, 1, kBoxHome) == kNotPlayed)
        entry(b, 1, kBoxVisitor) = entry(b, 1, kBoxHome) = 0;
    return b;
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

// The message of the first check the box fails; null when it passes all.
const char* implausibility(const Box& b) {
    for (const Check& c : kPlausibility)
        for (int side : {kBoxVisitor, kBoxHome})
            if (entry(b, c.more, side) < entry(b, c.fewer, side)) return c.message;
    return nullptr;
}

// The box on disk (as the grid shows it) with the values typed in the
// window put in.
Box mergedBox(const BoxScoreEditor& e, const Box& shownOnDisk) {
    Box m = shownOnDisk;
    for (int i = 1; i <= kBoxEntries; ++i)
        for (int side : {kBoxVisitor, kBoxHome})
            if (typed(e, i, side)) entry(m, i, side) = entry(e, i, side);
    return m;
}

// The punting yards a side stores: the yards on disk unless its punts or
// its average were typed, else punts times average; none when that does
// not fit.
std::optional<int16_t> puntingYards(const BoxScoreEditor& e, const Box& disk, const Box& merged, int side) {
    if (!typed(e, kPuntsEntry, side) && !typed(e, kPuntingEntry, side)) return entry(disk, kPuntingEntry, side);
    const long long yards =
        static_cast<long long>(entry(merged, kPuntsEntry, side)) * entry(merged, kPuntingEntry, side);
    if (!std::in_range<int16_t>(yards)) return std::nullopt;
    return static_cast<int16_t>(yards);
}

bool hasData(const Box& b) {
    for (int i = 1; i <= kBoxEntries; ++i)
        for (int side : {kBoxVisitor, kBoxHome})
            if (entry(b, i, side) > 0) return true;
    return false;
}

// A 0-0 score is a game not played, whatever the other rows hold.
bool noScoreEntered(const Box& b) { return entry(b, 1, kBoxVisitor) == 0 && entry(b, 1, kBoxHome) == 0; }

// The box score of game e.game as its season's stats file holds it now,
// with what was typed in the window (and Swap) put in, checked, its
// derived statistics worked out again, and written. False, after the
// reader, the writer or this has said why, when the season cannot be read
// or written, no longer holds the game, or the box as merged fails a
// check; the buffer then shows the box as merged, where there was one.
bool writeBoxScore(Session& s, BoxScoreEditor& e, platform::Ui& ui) {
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
    if (e.swapped) {
        // Every statistic goes with its team, also those the window leaves.
        UT_SwapInts(c.SeasonVisitors[k], c.SeasonHomes[k]);
        for (int i = 1; i <= c.statCount(); ++i) UT_SwapInts(statOf(c, kBoxVisitor, i)[k], statOf(c, kBoxHome, i)[k]);
    }
    const Box disk = boxFromColumns(c, found);
    const Box m = mergedBox(e, shownBox(disk));
    e.BoxScore = m;
    if (const char* message = implausibility(m)) {
        ui.msgBox(message, platform::mb::Exclamation, "Zembra");
        return false;
    }
    std::array<int16_t, 2> yards{};
    for (int side : {kBoxVisitor, kBoxHome}) {
        const std::optional<int16_t> y = puntingYards(e, disk, m, side);
        if (!y) {
            ui.msgBox("Punting Yards times Punts is too large!", platform::mb::Exclamation, "Zembra");
            return false;
        }
        yards[static_cast<size_t>(side)] = *y;
    }

    const bool noScore = noScoreEntered(m);
    const bool data = !noScore && hasData(m);
    const int16_t v = to16(entry(m, kTopMinutesEntry, kBoxVisitor) * 60 + entry(m, kTopSecondsEntry, kBoxVisitor));
    const int16_t h = to16(entry(m, kTopMinutesEntry, kBoxHome) * 60 + entry(m, kTopSecondsEntry, kBoxHome));
    const int32_t both = v + h;
    const int16_t home = c.SeasonHomes[k];
    for (int side : {kBoxVisitor, kBoxHome}) {
        for (int i = 1; i <= 19; ++i) statOf(c, side, i)[k] = entry(m, i, side);
        // A 0-0 score is a game not played.
        if (noScore) statOf(c, side, 1)[k] = kNotPlayed;
        statOf(c, side, kPuntingEntry)[k] = yards[static_cast<size_t>(side)];
        statOf(c, side, kTopMinutesStat)[k] = entry(m, kTopMinutesEntry, side);
        statOf(c, side, kTopSecondsStat)[k] = entry(m, kTopSecondsEntry, side);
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

// Game g's box score into the buffer from its season as the files hold it
// now; false, after a message, when there is none to show.
bool readBoxScore(Session& s, BoxScoreEditor& e, platform::Ui& ui, const GameRecord& g) {
    SeasonDb& db = s.season;
    int32_t count = 0;
    if (!FMS_ReadSeasonFiles(db, s.profile, ui, g.SeasonYear, count)) return false;  // the reader said why
    const int32_t k = findSeasonGame(db, count, e.game);
    if (k == 0 || db.Columns.statCount() < kStadiumStat) {
        ui.msgBox(kNoGameData, platform::mb::Exclamation, "Zembra");
        return false;
    }
    e.position = k;
    e.seasonGames = count;
    e.BoxScore = shownBox(boxFromColumns(db.Columns, k));
    return true;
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
    const GameRecord g = db.GameTable[static_cast<size_t>(game)];
    nameTeams(db, e, g.Visitor, g.Home);
    e.seasonYear = g.SeasonYear;
    // Under the save lock: a read during another program's commit would
    // find files of two commits, and the lines merge would write the old
    // lines back over that commit's.
    readSeasonLocked(db, s.profile, s.ui(), g.SeasonYear,
                     [&](platform::Ui& held) { return readBoxScore(s, e, held, g); });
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
        for (const int i : {kTopMinutesEntry, kTopSecondsEntry})
            e.typed[static_cast<size_t>(i)][static_cast<size_t>(side)] = true;
        return {};
    }
    const std::optional<int32_t> v = cellWhole(typed);
    const int32_t lowest = yardsRow(row) ? -999 : 0, highest = row == 1 ? kMostPoints : 999;
    if (!v || *v < lowest || *v > highest) return CellCheck::refused(boxRowRule(p, row));
    entry(e, row, side) = static_cast<int16_t>(*v);
    e.typed[static_cast<size_t>(row)][static_cast<size_t>(side)] = true;
    return {};
}

bool EditGame_OK(Session& s, BoxScoreEditor& e) {
    platform::DialogProtocol& d = s.ui().dialog;
    if (e.viewOnly || e.position == 0) {
        d.DialogResult = 0;
        return true;
    }
    SeasonDb& db = s.season;
    s.ui().setHourglass(true);
    // The season is read again and written under the data folder's save
    // lock: what another program saved while the window was open (a score,
    // a line, a figure of this box the user did not type) is kept, and
    // only what was typed here changes.
    if (!rewriteSeasonLocked(s, statsFileName(s.profile, e.seasonYear),
                             [&](platform::Ui& held) { return writeBoxScore(s, e, held); })) {
        s.ui().setHourglass(false);
        return false;
    }
    SeasonColumns& c = db.Columns;
    const auto k = static_cast<size_t>(e.position);
    const bool data = !noScoreEntered(e.BoxScore) && hasData(e.BoxScore);
    // The game table changes only once the file has the box score.
    GameRecord& g = db.GameTable[static_cast<size_t>(e.game)];
    takeGameStats(c, e.position, s.profile.FileStatCount, g);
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
    for (auto& pair : e.typed) std::swap(pair[0], pair[1]);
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
