#pragma once
// The score grid of the editions without box scores: the final scores of
// the current date's games, typed all at once and saved into the season
// stats file and the game table.

#include <cstdint>
#include <string>
#include <vector>

#include "entry/cell_value.h"

namespace zb {

struct Session;

struct ScoreRow {
    std::string Visitor, VisitorScore, Home, HomeScore;  // a score "" when not played
    int32_t Game = 0;                                    // GameTable index
    bool Typed = false;  // a cell of the row was typed in, its value changed or not
};

namespace score_column {
inline constexpr int Visitor = 0, VisitorScore = 1, Home = 2, HomeScore = 3;
}
inline constexpr int32_t kScoresHelpContext = 2010;

// "Games scheduled on " and the current date's day title.
std::string EnterScores_Label(const Session& s);
// The current date's games in rotation order of the active line set.
std::vector<ScoreRow> scoreRows(Session& s);

// A text typed into a score cell: 0 to 500 (rounded, halves to even); an
// empty text or exactly 255 leaves the cell empty (not played).
CellCheck checkScoreCell(std::string& cell, const std::string& typed);
// The points a cell stores; 255 for an empty one.
int16_t storedScore(const std::string& cell);
// checkScoreCell on score column `column` of the row; an accepted text
// marks the row typed.
CellCheck EnterScores_CheckCell(ScoreRow& row, int column, const std::string& typed);

// Writes the scores of the rows typed in, both sides, into the season's
// stats file as it stands, each game found by date, pairing and its place
// among the games of that date and pairing; those games then take into
// the game table what the file now holds, and the team database is
// rebuilt. Rows not typed in are neither written nor taken: what another
// program saved for them stays. The stats file is read and written under
// the data folder's save lock, so another program's save in between is
// never written over. A season that cannot be read or written, or that
// lacks a game typed in, writes nothing and changes nothing: false, after
// the message.
bool EnterScores_Save(Session& s, const std::vector<ScoreRow>& rows);

void EnterScores_Print(Session& s, const std::vector<ScoreRow>& rows);

}  // namespace zb
