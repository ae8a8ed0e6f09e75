#include "season/line_shift.h"

#include "season/season_db.h"

namespace zb {

namespace {
template <class Field>
void restore(SeasonDb& db, std::vector<SavedLineValue>& saved, Field field) {
    for (const SavedLineValue& v : saved)
        if (v.game >= 1 && v.game <= db.GameTableCount && v.lineSet >= 0 && v.lineSet < kLineSets)
            field(db.GameTable[v.game])[v.lineSet] = v.value;
    saved.clear();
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

}  // namespace zb
