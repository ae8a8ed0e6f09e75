#pragma once
// The raw stats viewer frmRawEdit ("Raw Stat File Editor"): one season's
// stats file and lines file, a row per game and a column per value of the
// game's record (59 in pro football, 11 elsewhere). Typed values and the
// date sort live in the window's own records only: nothing is written,
// and the season database is not touched.

#include <cstdint>
#include <string>
#include <vector>

#include "season/season_db.h"

namespace platform {
class Ui;
}

namespace zb {

struct EditionProfile;

struct RawStatsFile {
    int16_t Year = 0;  // the two-digit year of the file name
    int16_t Revision = 0;
    std::vector<GameRecord> Records;              // 1..count; slot 0 unused
    std::vector<std::vector<std::string>> Cells;  // the same rows, columns 1..C

    int32_t count() const { return Records.empty() ? 0 : static_cast<int32_t>(Records.size()) - 1; }
};

int rawColumnCount(const EditionProfile& p);
// Captions of columns 1..C (slot 0 unused).
std::vector<std::string> rawColumnCaptions(const EditionProfile& p);

// Reads the season named by the chosen file's folder and the number in
// its name's last two characters: that folder's stats file of that year
// (whatever the chosen file is called) and its lines file. False when the
// reader refused them (it has said why); `out` is then unchanged.
bool rawOpen(const SeasonDb& db, const EditionProfile& p, platform::Ui& ui, const std::string& chosenPath,
             RawStatsFile& out);

// "Number of Games = n, Stat Rev Code = r".
std::string rawCaption(const RawStatsFile& f);

std::string rawCellText(const SeasonDb& db, const EditionProfile& p, const GameRecord& r, int column);

// A text typed into a cell of row `row` (from 1). Columns 1 to 11 take
// its number into the record and show it in the column's form; a text
// that is no number, or a number outside 16 bits, is refused and the cell
// keeps its text and value (false). The other columns keep the text typed.
bool rawEditCell(const SeasonDb& db, const EditionProfile& p, RawStatsFile& f, int32_t row, int column,
                 const std::string& text);

// Orders the rows by date; rows of one date keep their order.
void rawSortByDate(RawStatsFile& f);

}  // namespace zb
