/*
 * Keeps the row tables of the five line sets through one editing session and carries typed values
 * back to the season data. TabLines_Open has to run first, since it ends any line shift and fills
 * the tables the other calls work on. A cell edit or a copy changes only rows and their Typed
 * bits. TabLines_Save turns those bits into file changes: each user file concerned is read into
 * the shared db.Columns, altered and encoded, then one commit writes them, and only after it does
 * the game table follow. TabLines_Exit runs the same save when the user answers Yes.
 */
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

// Sets 1 and 5 fall outside: they have no user line file, so nothing typed or copied is ever saved
// for them.
bool isUserSet(int32_t set) { return set >= kFirstUserSet && set <= kLastUserSet; }

bool notSaved(platform::Ui& ui, int16_t set, const std::string& fileName, const std::string& why) {
    // `why` is either empty or brings its own ": ", because it is joined straight to the file
    // name.
    ui.msgBox("\"" + kLineSetNames[static_cast<size_t>(set)] + "\" could not be saved in " + fileName + why + ".",
              platform::mb::Exclamation, "Zembra");
    return false;
}

// A game whose values were typed, with what its record now holds.
struct TypedGame {
    int32_t game;
    LineSetValues stored;
};

// The set's typed values put into its user line file as it stands and the
// file encoded into `images`; `written` gets the rows and where they went.
bool applyTypedValues(Session& s, platform::Ui& ui, int16_t set, const LineRows& rows, std::vector<FileImage>& images,
                      std::vector<TypedGame>& written) {
    SeasonDb& db = s.season;
    // User line files count from 1 and the user sets from 2, so set 3 goes to file 2.
    const int16_t file = static_cast<int16_t>(set - 1);
    const std::string fileName = userLinesFileName(s.profile, file, db.Current_Year);
    int32_t count = 0;
    // The read fills db.Columns with this one file, replacing what the previous set left there.
    // Each set must therefore be encoded before the next one is read.
    if (!FMS_ReadUserLines(db, s.profile, ui, file, db.Current_Year, count)) return notSaved(ui, set, fileName, "");
    SeasonColumns& c = db.Columns;
    for (const LineRow& row : rows) {
        if (row.Typed == 0) continue;
        // The row's GameTable index is not its place in the file; findSeasonGame gives that place,
        // counted from 1, with 0 for a game the file does not hold.
        const int32_t k = findSeasonGame(db, count, row.Game);
        if (k == 0) {
            // Only an index inside GameTable can be named in the message; with another one the
            // reason is left out.
            if (row.Game < 1 || row.Game > db.GameTableCount) return notSaved(ui, set, fileName, "");
            const std::string stats = statsFileName(s.profile, db.Current_Year);
            return notSaved(ui, set, fileName,
                            ": " + gameGoneText(db, stats, db.GameTable[static_cast<size_t>(row.Game)]));
        }
        const auto at = static_cast<size_t>(k);
        // lineValuesOf converts the whole row, yet only the columns with a Typed bit are stored. A
        // row with Typed = 4 changes the rotation number and leaves the file's line and total
        // alone.
        const LineSetValues v = lineValuesOf(row);
        if (row.Typed & line_value::Line) c.SeasonLines[at] = v.Line;
        if (row.Typed & line_value::Total) c.SeasonTotals[at] = v.Total;
        if (row.Typed & line_value::Rotation) c.SeasonRotations[at] = v.Rotation;
        // Taken from the columns and not from the row, so values the user did not type reach the
        // game table as the file has them.
        written.push_back({row.Game, {c.SeasonLines[at], c.SeasonTotals[at], c.SeasonRotations[at]}});
    }
    int16_t year = db.Current_Year;
    // A failed encode leaves this image behind in the list; that does no harm because
    // saveTypedSets then returns before it commits.
    images.emplace_back();
    return FMS_EncodeUserLines(db, s.profile, ui, file, year, count, images.back()) ||
           notSaved(ui, set, fileName, "");
}

// What the typed rows' games now hold in the set's file, into the game table.
void takeWritten(SeasonDb& db, int16_t set, const std::vector<TypedGame>& written) {
    for (const TypedGame& w : written) {
        GameRecord& g = db.GameTable[static_cast<size_t>(w.game)];
        g.Line[static_cast<size_t>(set)] = w.stored.Line;
        g.Total[static_cast<size_t>(set)] = w.stored.Total;
        g.Rotation[static_cast<size_t>(set)] = w.stored.Rotation;
        // Set 5 is derived from sets 1 and 2, so of the user sets only set 2 calls for it to be
        // stored again.
        if (set == kFirstUserSet) storeCombinedLineSet(g);
    }
}

// Every set with values typed, read, changed and encoded, then all of
// them written in one commit.
bool saveTypedSets(Session& s, platform::Ui& ui, const LineSetEditor& e, const SeasonFilesCommit& commit) {
    std::vector<FileImage> images;
    std::vector<std::pair<int16_t, std::vector<TypedGame>>> written;
    for (int16_t set = kFirstUserSet; set <= kLastUserSet; ++set) {
        const LineRows& rows = e.rows[static_cast<size_t>(set)];
        // A set without a typed row is not even read, so an unreadable file of another set cannot
        // stop this save.
        if (std::none_of(rows.begin(), rows.end(), [](const LineRow& r) { return r.Typed != 0; })) continue;
        written.emplace_back(set, std::vector<TypedGame>{});
        if (!applyTypedValues(s, ui, set, rows, images, written.back().second)) return false;
    }
    // Nothing typed counts as a successful save, without a commit.
    if (images.empty()) return true;
    if (!commit(s, ui, images)) return false;  // the commit said why
    // The game table waits for the commit: had it changed earlier, a failed write would leave it
    // showing lines that no file holds.
    for (const auto& [set, games] : written) takeWritten(s.season, set, games);
    return true;
}

}  // namespace

void TabLines_Open(Session& s, LineSetEditor& e) {
    LineShiftState& shift = s.season.LineShifter;
    // Has to be noted before endLineShift, which ends the very state it looks at; the view is
    // redrawn only if there was something to end.
    const bool shifted = shift.LineShifterOpen || shift.LineShift != 0 || shift.TotalShift != 0;
    endLineShift(s.season);
    if (shifted) MD_Refresh(s);
    e.outcome = 0;
    e.changed = false;
    // Built after the shift has ended, otherwise the rows would show shifted values and a later
    // copy or save would make them permanent.
    for (int16_t set = 1; set <= kLineSetCount; ++set)
        e.rows[static_cast<size_t>(set)] = buildLineRows(s.season, s.profile, s.sort, set);
    e.shownTab = static_cast<int16_t>(std::clamp<int>(s.settings.Default_Lines - 1, 0, kLastTab));
}

std::string TabLines_Caption(const Session& s) {
    // A stored setting outside 1..5 is pulled to the nearest set, so the name lookup stays inside
    // the array.
    const int16_t active = std::clamp<int16_t>(s.settings.Default_Lines, 1, kLineSetCount);
    return "Lines for " + FN_DayTitle(s.season.Current_Date) + "\r'" + kLineSetNames[static_cast<size_t>(active)] +
           "' are the active lines for all Predictions, Analysis, and Trends";
}

void TabLines_ChooseTab(Session& s, LineSetEditor& e, int16_t tab) {
    e.shownTab = std::clamp<int16_t>(tab, 0, kLastTab);
    // Set 5 has no edits of its own and may have changed with a save of set 2. The other tables
    // are not rebuilt here, as that would drop unsaved edits.
    if (e.shownTab == kLastTab)
        e.rows[kLineSetCount] = buildLineRows(s.season, s.profile, s.sort, kLineSetCount);
}

CellCheck TabLines_CheckCell(LineSetEditor& e, int16_t set, size_t row, int column, const std::string& typed) {
    // Set 5 is refused as well, with an empty text, because its values are only derived.
    if (set < 1 || set > kLastUserSet) return CellCheck::refused("");
    LineRows& rows = e.rows[static_cast<size_t>(set)];
    if (row >= rows.size()) return CellCheck::refused("");
    const CellCheck verdict = checkLineCell(rows[row], column, typed);
    // The downloaded lines are never saved: their edits reach only Print
    // and Copy From.
    if (verdict.accepted && isUserSet(set)) {
        e.changed = true;
        // The bits add up over several edits of a row: a line (1) and then a total (2) leave Typed
        // at 3. A locked column adds 0.
        rows[row].Typed |= lineValueOfColumn(column);
    }
    return verdict;
}

bool commitSeasonFiles(Session& s, platform::Ui& ui, const std::vector<FileImage>& files) {
    return FMS_CommitSeasonFiles(s.profile, ui, files);
}

bool TabLines_Save(Session& s, LineSetEditor& e, const SeasonFilesCommit& commit) {
    const std::string& dir = s.season.DataDir;
    // An empty optional means that the lock was not obtained and nothing ran; false means that the
    // save ran and failed, having reported it through `held`. Only the first case needs a message
    // here.
    const std::optional<bool> saved =
        underSaveLock(dir, s.ui(), [&](platform::Ui& held) { return saveTypedSets(s, held, e, commit); });
    if (!saved)
        s.ui().msgBox("The lines were not saved: " + anotherProgramSavingText(dir) + ".", platform::mb::Exclamation,
                      "Zembra");
    e.outcome = 1;
    if (!saved.value_or(false)) return false;
    // The bits are cleared only after success, so a failed save can be repeated with the same
    // edits.
    for (int16_t set = kFirstUserSet; set <= kLastUserSet; ++set)
        for (LineRow& row : e.rows[static_cast<size_t>(set)]) row.Typed = 0;
    e.changed = false;
    return true;
}

std::vector<std::pair<std::string, int16_t>> copyFromChoices(int16_t shownTab) {
    std::vector<std::pair<std::string, int16_t>> choices{{kLineSetNames[1], 1}};
    const int16_t target = static_cast<int16_t>(shownTab + 1);
    if (!isUserSet(target)) return choices;
    // On tab 2, which shows set 3, the choices are sets 1, 2 and 4; the first and the fifth tab
    // offer set 1 alone.
    for (int16_t set = kFirstUserSet; set <= kLastUserSet; ++set)
        if (set != target) choices.emplace_back(kLineSetNames[static_cast<size_t>(set)], set);
    return choices;
}

void TabLines_Copy(LineSetEditor& e, int32_t source) {
    const int16_t target = e.shownSet();
    if (isUserSet(target) && source >= 1 && source <= kLastUserSet && source != target) {
        LineRows& rows = e.rows[static_cast<size_t>(target)];
        // The rows come over in the source set's order, each with its own Game index, so a save
        // still finds the right games.
        rows = e.rows[static_cast<size_t>(source)];
        // Every value is marked, including those equal to the target's old ones, so the save
        // overwrites line, total and rotation number of each copied game.
        for (LineRow& row : rows) row.Typed = line_value::All;
    }
    e.changed = true;
}

void TabLines_ActivateSet(Session& s, LineSetEditor& e) {
    // The shift was taken in the set active before.
    endLineShift(s.season);
    // Must follow endLineShift, because the shift belongs to the set that was active until now.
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
    // The kinds of the four printable tabs follow one another, so tab 0..3 is simply added to the
    // first.
    s.output.print.PrintKind = static_cast<int16_t>(print_kind::TabLines + e.shownTab);
    PI_Print(s, 1, source);
}

bool TabLines_Exit(Session& s, LineSetEditor& e) {
    if (e.changed) {
        // `busy` stays set until the events waiting after the question have been handled, so a
        // handler run by them still sees the dialog as open.
        e.busy = true;
        const int answer = s.ui().yesNoCancel(kUnsavedLinesQuestion, {"Yes", "No", "Cancel"});
        main_do_events(s.ui());
        e.busy = false;
        // 1 is Yes and 2 is No; any other answer keeps the window open.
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
