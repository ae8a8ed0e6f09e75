#pragma once
// The line shifter: a what-if that moves the active lines and totals of
// the current date's games by half points, in memory only, and can have
// every prediction take the home advantage as 0. The unshifted values are
// kept with their game and line set (LineShiftState), so a change of date,
// the line-set editor or a reload can always end the shift.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;

// The two lists: 41 entries from -10 to +10 points; entry 20 is no shift.
inline constexpr int kShiftEntries = 41;
inline constexpr int kNoShiftEntry = 20;
std::vector<std::string> shiftEntryTexts();  // "-10 points" ... "10 points"
int16_t shiftOfEntry(int entry);             // tenths of a point
// The first entry of the shift, kNoShiftEntry when there is none.
int entryOfShift(int16_t shift);

extern const char* const kLineShifterExplanation;
extern const char* const kZeroHomeAdvantageCaption;

// The window opens: the unshifted values are taken for each kind (lines,
// totals) without a shift in force, in the active line set.
void LineShifter_Load(Session& s);

// Takes the two chosen shifts from the unshifted values (no line and no
// total stay as they are) and the zeroing, then redraws the view.
void LineShifter_Apply(Session& s, int linesEntry, int totalsEntry, bool zeroHomeAdvantage);
// Every unshifted value back, no shift and no zeroing; redraws the view.
void LineShifter_Clear(Session& s);
// Applies the chosen shifts, ends the zeroing, marks the window closed
// and redraws the view. The shifts stay in force.
void LineShifter_Close(Session& s, int linesEntry, int totalsEntry);
// The check box: every prediction takes the home advantage as 0 while set.
void LineShifter_SetZeroing(Session& s, bool on);

}  // namespace zb
