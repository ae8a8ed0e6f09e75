#include "entry/line_set_editor.h"

#include <algorithm>
#include <optional>

#include "entry/entry_print.h"
#include "entry/season_game.h"
#include "output/print_command.h"
#include "season/fn_text.h"
#include "season/held_messages.h"
#include "season/outcome.h"
#include "season/season_files.h"
#include "season/sorting.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr int16_t kLastTab = kLineSetCount - 1;
constexpr int16_t kFirstUserSet = 2, kLastUserSet = 4;

bool isUserSet(int32_t set) { return set >= kFirstUserSet && set <= kLastUserSet; }

// The current date's games in table order: first, first + 1, ...
struct DateRun {
    int32_t first = 0;
    int16_t count = 0;
};
DateRun dateRun(Session& s) {
    DateRun d;
    UT_GamesInRotationOrder(s.season, s.sort, s.settings.Default_Lines, d.count, d.first);
    return d;
}

void storeRows(SeasonDb& db, int16_t set, const LineRows& rows) {
    for (const LineRow& row : rows) {
        if (row.Game < 1 || row.Game > db.GameTableCount) continue;
        GameRecord& g = db.GameTable[static_cast<size_t>(row.Game)];
        const LineSetValues v = lineValuesOf(row);
        g.Line[static_cast<size_t>(set)] = v.Line;
        g.Total[static_cast<size_t>(set)] = v.Total;
        g.Rotation[static_cast<size_t>(set)] = v.Rotation;
        if (set == kFirstUserSet) storeCombinedLineSet(g);
    }
}

bool notSaved(platform::Ui& ui, int16_t set, const std::string& fileName, const std::string& why) {
    ui.msgBox("\"" + kLineSetNames[static_cast<size_t>(set)] + "\" could not be saved in " + fileName + why + ".",
              platform::mb::Exclamation, "Zembra");
    return false;
}

// Rewrites the date's records of the set's user line file, each game
// found by date, visitor and home among the file's records.
bool rewriteUserFile(Session& s, platform::Ui& ui, int16_t set, const DateRun& d, const UserLinesWriter& write) {
    SeasonDb& db = s.season;
    const int16_t file = static_cast<int16_t>(set - 1);
    const std::string fileName = userLinesFileName(s.profile, file, db.Current_Year);
    int32_t count = 0;
    if (!FMS_ReadUserLines(db, s.profile, ui, file, db.Current_Year, count)) return notSaved(ui, set, fileName, "");
    std::vector<int32_t> records;
    for (int32_t g = d.first; g < d.first + d.count; ++g) {
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        const int32_t k = findSeasonGame(db.Columns, count, game.Date, game.Visitor, game.Home);
        if (k == 0)
            return notSaved(ui, set, fileName, ": " + gameGoneText(db, "the season's stats file", game));
        records.push_back(k);
    }
    SeasonColumns& c = db.Columns;
    for (int16_t i = 0; i < d.count; ++i) {
        const GameRecord& game = db.GameTable[static_cast<size_t>(d.first + i)];
        const auto k = static_cast<size_t>(records[static_cast<size_t>(i)]);
        c.SeasonLines[k] = game.Line[static_cast<size_t>(set)];
        c.SeasonTotals[k] = game.Total[static_cast<size_t>(set)];
        c.SeasonRotations[k] = game.Rotation[static_cast<size_t>(set)];
    }
    int16_t year = db.Current_Year;
    if (!write(s, ui, file, year, count)) return notSaved(ui, set, fileName, "");
    return true;
}

bool saveUserFile(Session& s, int16_t set, const DateRun& d, const UserLinesWriter& write) {
    if (const std::optional<bool> saved = underSaveLock(
            s.season.DataDir, s.ui(), [&](platform::Ui& held) { return rewriteUserFile(s, held, set, d, write); }))
        return *saved;
    const std::string fileName = userLinesFileName(s.profile, static_cast<int16_t>(set - 1), s.season.Current_Year);
    return notSaved(s.ui(), set, fileName, ": " + anotherProgramSavingText(s.season.DataDir));
}

}  // namespace

void TabLines_Open(Session& s, LineSetEditor& e) {
    LineShiftState& shift = s.season.LineShifter;
    const bool shifted = shift.LineShifterOpen || shift.LineShift != 0 || shift.TotalShift != 0;
    endLineShift(s.season);
    if (shifted) MD_Refresh(s);
    e.outcome = 0;
    e.changed = false;
    for (int16_t set = 1; set <= kLineSetCount; ++set)
        e.rows[static_cast<size_t>(set)] = buildLineRows(s.season, s.profile, s.sort, set);
    e.shownTab = static_cast<int16_t>(std::clamp<int>(s.settings.Default_Lines - 1, 0, kLastTab));
}

std::string TabLines_Caption(const Session& s) {
    const int16_t active = std::clamp<int16_t>(s.settings.Default_Lines, 1, kLineSetCount);
    return "Lines for " + FN_DayTitle(s.season.Current_Date) + "\r'" + kLineSetNames[static_cast<size_t>(active)] +
           "' are the active lines for all Predictions, Analysis, and Trends";
}

void TabLines_ChooseTab(Session& s, LineSetEditor& e, int16_t tab) {
    e.shownTab = std::clamp<int16_t>(tab, 0, kLastTab);
    if (e.shownTab == kLastTab)
        e.rows[kLineSetCount] = buildLineRows(s.season, s.profile, s.sort, kLineSetCount);
}

CellCheck TabLines_CheckCell(LineSetEditor& e, int16_t set, size_t row, int column, const std::string& typed) {
    if (set < 1 || set > kLastUserSet) return CellCheck::refused("");
    LineRows& rows = e.rows[static_cast<size_t>(set)];
    if (row >= rows.size()) return CellCheck::refused("");
    const CellCheck verdict = checkLineCell(rows[row], column, typed);
    // The downloaded lines are never saved: their edits reach only Print
    // and Copy From.
    if (verdict.accepted && isUserSet(set)) e.changed = true;
    return verdict;
}

bool writeUserLinesFile(Session& s, platform::Ui& ui, int16_t file, int16_t& year, int32_t count) {
    return FMS_WriteUserLines(s.season, s.profile, ui, file, year, count);
}

bool TabLines_Save(Session& s, LineSetEditor& e, const UserLinesWriter& write) {
    const DateRun d = dateRun(s);
    bool allSaved = true;
    for (int16_t set = kFirstUserSet; set <= kLastUserSet; ++set) {
        storeRows(s.season, set, e.rows[static_cast<size_t>(set)]);
        if (!saveUserFile(s, set, d, write)) allSaved = false;
    }
    e.outcome = 1;
    if (allSaved) e.changed = false;
    return allSaved;
}

std::vector<std::pair<std::string, int16_t>> copyFromChoices(int16_t shownTab) {
    std::vector<std::pair<std::string, int16_t>> choices{{kLineSetNames[1], 1}};
    const int16_t target = static_cast<int16_t>(shownTab + 1);
    if (!isUserSet(target)) return choices;
    for (int16_t set = kFirstUserSet; set <= kLastUserSet; ++set)
        if (set != target) choices.emplace_back(kLineSetNames[static_cast<size_t>(set)], set);
    return choices;
}

void TabLines_Copy(LineSetEditor& e, int32_t source) {
    const int16_t target = e.shownSet();
    if (isUserSet(target) && source >= 1 && source <= kLastUserSet && source != target)
        e.rows[static_cast<size_t>(target)] = e.rows[static_cast<size_t>(source)];
    e.changed = true;
}

void TabLines_ActivateSet(Session& s, LineSetEditor& e) {
    // The shift was taken in the set active before.
    endLineShift(s.season);
    s.settings.Default_Lines = e.shownSet();
    e.outcome = 1;
}

void TabLines_Print(Session& s, const LineSetEditor& e) {
    if (e.shownTab == kLastTab) return;
    std::vector<std::vector<std::string>> cells;
    for (const LineRow& row : e.rows[static_cast<size_t>(e.shownSet())])
        cells.push_back({row.Rotation, row.Favorite, row.By, row.Underdog, row.OverUnder});
    EntryPrintout printout = entryPrintout(s, {kLineColumnCaptions.begin(), kLineColumnCaptions.end()}, cells, "000");
    PrintSource source = printout.source();
    source.Caption = "Enter Lines";
    s.output.print.PrintKind = static_cast<int16_t>(print_kind::TabLines + e.shownTab);
    PI_Print(s, 1, source);
}

bool TabLines_Exit(Session& s, LineSetEditor& e) {
    if (e.changed) {
        e.busy = true;
        const int answer = s.ui().yesNoCancel(kUnsavedLinesQuestion, {"Yes", "No", "Cancel"});
        main_do_events(s.ui());
        e.busy = false;
        if (answer == 1) {
            if (!TabLines_Save(s, e)) return false;
        } else if (answer != 2) {
            return false;
        }
    }
    s.ui().dialog.DialogResult = e.outcome;
    return true;
}

}  // namespace zb
