#pragma once
// The rows of the line-set editor: one row per game of the current date
// in one of the five line sets, as the user sees and types them, the
// checks on a typed cell, and the values a row stands for.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "entry/cell_value.h"
#include "season/season_db.h"

namespace zb {

struct EditionProfile;
struct SortBuffers;

inline constexpr int16_t kLineSetCount = 5;
// Set 1 the downloaded lines, 2..4 the user line files 1..3, 5 derived.
inline const std::array<std::string, kLineSetCount + 1> kLineSetNames = {
    "", "Downloaded Lines", "My Lines 1", "My Lines 2", "My Lines 3", "Downloaded + My Lines 1"};

// The grid columns of a row, from 0.
namespace line_column {
inline constexpr int Rotation = 0, Favorite = 1, By = 2, Underdog = 3, OverUnder = 4;
}
inline const std::array<std::string, 5> kLineColumnCaptions = {"Rotation", "Favorite", "By", "Underdog", "O/U"};

// The values of a row that the user typed or that a copy brought: only
// these are saved.
namespace line_value {
inline constexpr uint8_t Line = 1, Total = 2, Rotation = 4, All = Line | Total | Rotation;
}

struct LineRow {
    std::string Rotation;   // "" or four digits
    std::string Favorite;   // a team, "at " before it when it is the home team
    std::string By;         // "PK", "NL" or the size of the line
    std::string Underdog;
    std::string OverUnder;  // "NL" or the total
    int32_t Game = 0;       // GameTable index: the row keeps its game wherever it is copied
    uint8_t Typed = 0;      // line_value bits

    const std::string& cell(int column) const;
    std::string& cell(int column);
};
using LineRows = std::vector<LineRow>;

// A team as the rows name it: the edition's own form below.
std::string lineSetTeamText(const SeasonDb& db, const EditionProfile& p, int16_t team);
// "Place Nickname", the pro editions' form.
std::string proLineSetTeamText(const SeasonDb& db, int16_t team);
// The college editions' form: the school's place alone.
std::string collegeLineSetTeamText(const SeasonDb& db, int16_t team);

// The row of game g showing the values v.
LineRow lineRowOf(const SeasonDb& db, const EditionProfile& p, int32_t g, const LineSetValues& v);

// The current date's rows of set 1..5: sets 1..4 in their own rotation
// order, set 5 in set 1's with the values derived from sets 2 and 1.
LineRows buildLineRows(const SeasonDb& db, const EditionProfile& p, SortBuffers& sort, int16_t set);

// Checks a text typed into `column` of the row. An accepted text is put
// in the cell as the grid shows it (a negative line also exchanges the
// favourite and the underdog); a refused one leaves the row as it was.
CellCheck checkLineCell(LineRow& row, int column, const std::string& typed);

// The line_value a column edits; 0 for a locked one.
uint8_t lineValueOfColumn(int column);

// The line, total and rotation number a row stands for.
LineSetValues lineValuesOf(const LineRow& row);

}  // namespace zb
