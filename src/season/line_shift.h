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
    // Every prediction takes the home advantage as 0 while this is set;
    // only the shifter's Clear and Close Window end it.
    bool NeutralZeroHomeAdv = false;
    // Closes the line shifter window; set by the window while it is open.
    std::function<void()> closeWindow;
};

// Put the saved unshifted lines (totals) back and clear the shift.
void Restore_Lines(SeasonDb& db);
void Restore_Totals(SeasonDb& db);

// Closes the shifter window when it is open and puts back the unshifted
// values of a shift in force. The home-advantage zeroing stays as it is.
void endLineShift(SeasonDb& db);

// Before the season tables are replaced by a reload: closes the window
// and forgets the saved values and the shift without writing them (they
// belong to the tables being dropped). The zeroing stays.
void dropLineShift(LineShiftState& shift);

}  // namespace zb
