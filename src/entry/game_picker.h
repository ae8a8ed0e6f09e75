#pragma once
// The game picker of the pro football edition: the current date's games
// with whether their score is in, from which the box-score editor opens
// for one game after another.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct GameRecord;
struct Session;

struct PickerRow {
    std::string Visitor, Home;  // "Place Nickname"
    std::string Complete;       // "Yes" when both scores are in, else "No"
    int32_t Game = 0;           // GameTable index
};

struct GamePicker {
    std::vector<PickerRow> rows;
    bool saved = false;  // a box score was saved in this showing
};

std::string completeText(const GameRecord& g);

// The current date's games in rotation order of the active line set.
void SelectGame_Open(Session& s, GamePicker& p);
// The row the picker starts on: the first game not complete, else the first.
size_t SelectGame_FirstRow(const GamePicker& p);
// Opens the box-score editor for the row's game in edit mode, then reads
// the game's Complete again from the game table.
void SelectGame_Edit(Session& s, GamePicker& p, size_t row);
// DialogResult 1 when a box score was saved in this showing, else 0.
void SelectGame_Done(Session& s, GamePicker& p);

}  // namespace zb
