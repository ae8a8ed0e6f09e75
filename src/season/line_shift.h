#pragma once
// The line shifter moves the lines and totals of the current date's games
// in the active line set by whole or half points. It keeps the unshifted
// values here so that a change of date can always put them back.

#include <cstdint>
#include <functional>
#include <vector>

namespace zb {

struct SeasonDb;

struct SavedLineValue {
    int32_t game = 0;     // GameTable index
    int16_t lineSet = 0;  // slot of Line/Total
    int16_t value = 0;    // the unshifted value
};

struct LineShiftState {
    int16_t LineShifterOpen = 0;  // -1 while the line shifter window is loaded
    int16_t LineShift = 0;        // current shift of the lines, tenths of a point
    int16_t TotalShift = 0;       // current shift of the totals
    std::vector<SavedLineValue> savedLines, savedTotals;
    // Set while the line shifter's option that gives neutral-site games no
    // home advantage is in force; the consensus reports then predict every
    // game of every member without home advantage. A date change keeps it.
    bool NeutralZeroHomeAdv = false;
    // Closes the line shifter window; set by the window while it is open.
    std::function<void()> closeWindow;
};

// Put the saved unshifted lines (totals) back and clear the shift.
void Restore_Lines(SeasonDb& db);
void Restore_Totals(SeasonDb& db);

}  // namespace zb
