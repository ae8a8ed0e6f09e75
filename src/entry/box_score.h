#pragma once
// The box-score editor of one pro football game: a buffer of 21 pairs
// (visitor, home) read from the game's season stats file, checked cell by
// cell and as a whole, and written back into the stats file and the game
// table. The same buffer serves the read-only viewer of the team page.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/cell_value.h"

namespace zb {

struct EditionProfile;
struct Session;

inline constexpr int kBoxRows = 20;     // grid rows 1..20: stats 1..19 and the time of possession
inline constexpr int kBoxEntries = 21;  // buffer entries 1..21
inline constexpr int kBoxVisitor = 0, kBoxHome = 1;
inline constexpr int kPuntsEntry = 12, kPuntingEntry = 13;
inline constexpr int32_t kBoxScoreHelpContext = 2010;
inline constexpr const char* kNoGameData = "Cannot find pointer to game data";

struct BoxScoreEditor {
    // BoxScore[entry][side]: entries 1..19 are stats 1..19 with 13 as yards
    // per punt, 20 and 21 the minutes and seconds of the time of possession.
    std::array<std::array<int16_t, 2>, kBoxEntries + 1> BoxScore{};
    int32_t game = 0;         // GameTable index
    int16_t seasonYear = 0;
    int32_t seasonGames = 0;  // of the season's stats file
    int32_t position = 0;     // of the game in the season columns; 0: nothing can be saved
    bool viewOnly = false;
    bool saved = false;  // an OK wrote the box score in this showing
    bool swapped = false;  // Swap turned the teams round, for OK to save
    // typed[entry][side]: the user typed the value in this showing (an
    // equal value too); only these reach the stats file, the rest stay
    // as OK finds them there.
    std::array<std::array<bool, 2>, kBoxEntries + 1> typed{};
    std::string caption;
    std::array<std::string, 2> sideCaptions;  // the teams' short names
};

// Reads game `game` (DialogMode) of its season into the buffer, under the
// data folder's save lock, so that another program's commit is never half
// read nor a lines file rewritten from one. A game that is not in its
// season's stats file, or a season that cannot be read, leaves an empty
// buffer that cannot be saved.
void EditGame_Load(Session& s, BoxScoreEditor& e, int32_t game, bool viewOnly);

// The grid: 20 rows of "Statistic", visitor and home texts.
std::vector<std::vector<std::string>> boxScoreRows(const Session& s, const BoxScoreEditor& e);
std::array<std::string, 3> boxScoreCaptions(const BoxScoreEditor& e);

// The rule of a row (1..20) as the grid's hint names it.
std::string boxRowRule(const EditionProfile& p, int row);
// "1234" is 12:34, "930" 09:30, "12:5" 12:05; minutes and seconds 0..59.
std::optional<std::pair<int16_t, int16_t>> parseTimeOfPossession(std::string_view text);
// A text typed into row 1..20 of a side; an accepted value is in the buffer.
CellCheck EditGame_CheckCell(const EditionProfile& p, BoxScoreEditor& e, int row, int side, const std::string& typed);

// OK: reads the game's box score as the stats file holds it now, under
// the data folder's save lock, puts in it the values typed in this window
// (and Swap), checks it, works out the derived statistics again from it
// and writes it, then into the game table, and has the team database
// rebuilt: what another program saved meanwhile, in this game or another,
// is kept. The buffer then shows the box as merged. True when the window
// may close (DialogResult set); false keeps it open after a message.
bool EditGame_OK(Session& s, BoxScoreEditor& e);
// Cancel: nothing is written; DialogResult 0.
void EditGame_Cancel(Session& s, BoxScoreEditor& e);
// Exchanges the visitor and the home team and their values; reaches the
// files only through OK.
void EditGame_Swap(Session& s, BoxScoreEditor& e);
// The grid as text: captions, then 20 rows, cells split by tabs, each line
// ended by a carriage return alone.
std::string EditGame_CopyText(const Session& s, const BoxScoreEditor& e);
void EditGame_Copy(Session& s, const BoxScoreEditor& e);
void EditGame_Print(Session& s, const BoxScoreEditor& e);

// The page link "BOXSCORE" (the game's index): the read-only box score.
void registerBoxScoreLink(Session& s);
// Opens the box score of DialogMode's game in the mode and with the
// caption the row detail left in the detail inputs.
void showBoxScoreWindow(Session& s);

}  // namespace zb
