/*
 * Ends a shift of lines and totals either by writing the saved values back into the game table or
 * by forgetting them, closing the shifter window first in both cases.
 */
#include "season/line_shift.h"

#include "season/season_db.h"

namespace zb {

namespace {
template <class Field>
void restore(SeasonDb& db, std::vector<SavedLineValue>& saved, Field field) {
    // Entries outside the table are skipped: games run from 1 to GameTableCount inclusive, line
    // sets from 0 to kLineSets - 1.
    for (const SavedLineValue& v : saved)
        if (v.game >= 1 && v.game <= db.GameTableCount && v.lineSet >= 0 && v.lineSet < kLineSets)
            field(db.GameTable[v.game])[v.lineSet] = v.value;
    saved.clear();
}

void closeShifterWindow(LineShiftState& shift) {
    if (!shift.LineShifterOpen) return;
    // The window's own close handler may clear the callback.
    if (auto close = shift.closeWindow) close();
    shift.LineShifterOpen = 0;
    shift.closeWindow = nullptr;
}
}  // namespace

void Restore_Lines(SeasonDb& db) {
    restore(db, db.LineShifter.savedLines, [](GameRecord& g) -> auto& { return g.Line; });
    db.LineShifter.LineShift = 0;
}

void Restore_Totals(SeasonDb& db) {
    restore(db, db.LineShifter.savedTotals, [](GameRecord& g) -> auto& { return g.Total; });
    db.LineShifter.TotalShift = 0;
}

void endLineShift(SeasonDb& db) {
    LineShiftState& shift = db.LineShifter;
    closeShifterWindow(shift);
    // Each kind is written back only while its own shift is nonzero: with LineShift 5 and
    // TotalShift 0, the totals stay untouched.
    if (shift.LineShift != 0) Restore_Lines(db);
    if (shift.TotalShift != 0) Restore_Totals(db);
    // Values saved for a kind without a shift describe nothing any more.
    shift.savedLines.clear();
    shift.savedTotals.clear();
}

void dropLineShift(LineShiftState& shift) {
    closeShifterWindow(shift);
    shift.LineShift = 0;
    shift.TotalShift = 0;
    shift.savedLines.clear();
    shift.savedTotals.clear();
}

}  // namespace zb
