#pragma once
// The line-set editor of the current date: five row tables, one per line
// set, that the user edits, copies between and saves into the game table
// and the user line files; the set whose tab is shown can be made the
// active one. Edits live in the row tables until Save.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "entry/line_sets.h"
#include "season/file_io.h"

namespace platform {
class Ui;
}

namespace zb {

struct Session;

struct LineSetEditor {
    std::array<LineRows, kLineSetCount + 1> rows;  // by set, 1..5
    int16_t shownTab = 0;                          // 0..4: set shownTab + 1
    bool busy = false;     // one of the editor's own dialogs is open
    bool changed = false;  // edits of the user sets not saved yet
    int32_t outcome = 0;   // 1 once a Save or an Activate happened in this showing

    int16_t shownSet() const { return static_cast<int16_t>(shownTab + 1); }
};

inline constexpr int32_t kLinesHelpContext = 2060;
inline constexpr const char* kUnsavedLinesQuestion =
    "You have not saved your changes.  Do you wish to save them now?";

// Starts a showing: a line shift in force ends first (its values back,
// the shifter closed, the view redrawn), then every row table is built
// from the game table and the active set's tab is shown.
void TabLines_Open(Session& s, LineSetEditor& e);

// "Lines for <day>" CR "'<active set>' are the active lines for ...".
std::string TabLines_Caption(const Session& s);

// Save and Copy From... work on every tab but the first.
inline bool TabLines_SavesOnTab(int16_t tab) { return tab != 0; }
// Shows another tab; the fifth is built again from the game table.
void TabLines_ChooseTab(Session& s, LineSetEditor& e, int16_t tab);

// A text typed into a cell of row `row` (from 0) of set 1..4. An accepted
// edit of a user set marks the editor changed.
CellCheck TabLines_CheckCell(LineSetEditor& e, int16_t set, size_t row, int column, const std::string& typed);

// Writes the season files as one commit, as FMS_CommitSeasonFiles does,
// telling `ui` of a failure.
using SeasonFilesCommit = std::function<bool(Session& s, platform::Ui& ui, const std::vector<FileImage>& files)>;
bool commitSeasonFiles(Session& s, platform::Ui& ui, const std::vector<FileImage>& files);

// The values of sets 2..4 that were typed or copied into the user line
// files 1..3 of the current season as they stand, each game found by its
// date, pairing and place among the games of that date and pairing; the
// games written then take in the game table what the files now hold (and
// set 5 with them). A set with nothing typed leaves its file alone, and a
// value not typed keeps what the file holds, so what another program saved
// stays. The files are read and written under the data folder's save lock
// as one commit. A file that cannot be read or written, or no longer holds
// a game typed in, writes nothing and changes nothing: said so, false, and
// the editor stays changed with every edit.
bool TabLines_Save(Session& s, LineSetEditor& e, const SeasonFilesCommit& commit = commitSeasonFiles);

// The sources the copy dialog offers on a tab: name and set.
std::vector<std::pair<std::string, int16_t>> copyFromChoices(int16_t shownTab);
// Copies the rows of set `source` (0: cancelled) over the shown set's
// where the pair allows it; the editor counts as changed in any case.
void TabLines_Copy(LineSetEditor& e, int32_t source);

// Makes the shown set the active one.
void TabLines_ActivateSet(Session& s, LineSetEditor& e);

// Prints the shown set (not the fifth).
void TabLines_Print(Session& s, const LineSetEditor& e);

// Leaving: with unsaved edits the user is asked first. True when the
// window may go, with DialogResult the outcome; false keeps it open with
// its edits (Cancel, or Yes and a save that failed).
bool TabLines_Exit(Session& s, LineSetEditor& e);

}  // namespace zb
