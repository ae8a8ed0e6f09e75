/*
 * Keeps one season's schedule in a private copy and edits it a date at a time. open() must succeed
 * first: it fills the copy and the date range, then lists the opening date. The list rows carry
 * indexes into the copy, and an insertion or deletion shifts those indexes, so each edit ends by
 * rebuilding the list. The edits stay in memory until save() hands the copy over to be written.
 */
#include "entry/schedule_editor.h"

#include "entry/team_picker.h"
#include "season/outcome.h"
#include "session/session.h"

namespace zb {

void ScheduleEditor::warn(const std::string& text, int icon) const {
    s_.ui().msgBox(text, icon, "Zembra");
}

bool ScheduleEditor::open() {
    SeasonDb& db = s_.season;
    const int16_t year = year_ != 0 ? year_ : db.Current_Year;
    if (!readScheduleCopy(db, s_.profile, s_.ui(), year, copy_)) {
        warn("Can't read schedule file!", platform::mb::Exclamation);
        s_.ui().dialog.DialogResult = 0;
        return false;
    }
    range_ = scheduleRange(db, s_.profile, copy_);
    setDate(range_.opening);
    return true;
}

void ScheduleEditor::setDate(int16_t day) {
    date_ = day;
    listGames();
}

// The "No Games" row carries an insertion point instead of a game's index, so gameEntries_, not
// the size of entries_, tells whether the date has games.
void ScheduleEditor::listGames() {
    entries_.clear();
    const ScheduleDay d = scheduleDay(copy_, date_);
    gameEntries_ = d.count;
    if (d.count == 0) {
        entries_.push_back({"No Games", d.insertAt});
        return;
    }
    for (int32_t j = d.first; j < d.first + d.count; ++j)
        entries_.push_back({scheduleEntryText(s_.season, copy_.game(j)), j});
}

// Returns 0 for no game, which is free to mean that because slot 0 of the copy is unused. The
// noGames() test keeps the placeholder row's insertion point from being taken for a game to change
// or delete.
int32_t ScheduleEditor::gameAt(int selected) const {
    if (noGames() || selected < 0 || selected >= static_cast<int>(entries_.size())) return 0;
    return entries_[static_cast<size_t>(selected)].game;
}

bool ScheduleEditor::add() {
    if (beforeSeasonStart(copy_, date_)) {
        warn("You cannot enter games prior to the start of the season.", platform::mb::Exclamation);
        return false;
    }
    platform::DialogProtocol& d = s_.ui().dialog;
    CommandValues& v = s_.shell.values;
    // Cleared first because 0 is read below as no choice; any other value is the game type, plus
    // 1000 at a neutral site.
    d.DialogResult = 0;
    d.DialogMode = picker_mode::AddGame;
    v.PickerVisitor = v.PickerHome = 0;
    v.PickerGameType = 0;
    v.PickerNeutral = 0;
    showWindow(s_, kTeamPicker);
    main_do_events(s_.ui());
    if (d.DialogResult == 0) return false;
    const int16_t visitor = v.PickerVisitor, home = v.PickerHome;
    if (int16_t taken = alreadyScheduled(copy_, date_, visitor, home); taken != 0 && !noGames()) {
        warn(s_.season.TeamTable[static_cast<size_t>(taken)].Place + " is already scheduled!",
             platform::mb::Exclamation);
        return false;
    }
    // With games 41 to 43 listed the new one goes in at 44, which keeps the copy in date order.
    const int32_t at = noGames() ? entries_.front().game : entries_.back().game + 1;
    insertScheduleGame(copy_, at, date_, visitor, home, d.DialogResult);
    listGames();
    return true;
}

bool ScheduleEditor::modify(int selected) {
    const int32_t g = gameAt(selected);
    if (g == 0) return false;
    platform::DialogProtocol& d = s_.ui().dialog;
    CommandValues& v = s_.shell.values;
    const GameRecord& game = copy_.game(g);
    v.PickerVisitor = game.Visitor;
    v.PickerHome = game.Home;
    v.PickerGameType = game.GameCode;
    v.PickerNeutral = game.NeutralFlag;
    d.DialogResult = 0;
    d.DialogMode = picker_mode::ModifyGame;
    showWindow(s_, kTeamPicker);
    main_do_events(s_.ui());
    if (d.DialogResult == 0) return false;
    modifyScheduleGame(copy_, g, v.PickerVisitor, v.PickerHome, d.DialogResult);
    listGames();
    return true;
}

bool ScheduleEditor::remove(int selected) {
    // The last game can't be deleted, as a season without games can't be read back by open().
    if (copy_.count() <= 1) {
        s_.ui().msgBox("You cannot remove this game from the schedule.", platform::mb::OkOnly, "Zembra");
        return false;
    }
    const int32_t g = gameAt(selected);
    if (g == 0) return false;
    // A nonzero g means that selected lies within entries_, so this index is in range.
    const std::string question =
        "Are you sure you want to delete " + entries_[static_cast<size_t>(selected)].text + "?";
    const int answer = s_.ui().yesNo(question, "Zembra");
    main_do_events(s_.ui());
    if (answer == 0) return false;
    deleteScheduleGame(copy_, g);
    listGames();
    return true;
}

bool ScheduleEditor::save() {
    platform::DialogProtocol& d = s_.ui().dialog;
    if (!saveScheduleEdits(s_, copy_)) {
        d.DialogResult = 0;
        return false;
    }
    d.DialogResult = 1;
    main_do_events(s_.ui());
    return true;
}

// The edits are not undone here; the next successful open() replaces the copy.
void ScheduleEditor::cancel() {
    s_.ui().dialog.DialogResult = 0;
    main_do_events(s_.ui());
}

}  // namespace zb
