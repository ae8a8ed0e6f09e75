/*
 * Shifts lines and totals directly in the game table while db.LineShifter keeps the unshifted
 * values. LineShifter_Load must run before a shift is chosen, since with nothing saved the later
 * calls move no game. Apply, Clear and Close all go through applyShifts, which computes from the
 * saved values, so a second choice replaces the first and does not add to it. The zeroing of the
 * home advantage is a separate flag that may call for a rebuild, and each of the three redraws the
 * view last.
 */
#include "entry/line_shifter.h"

#include <cstdlib>

#include "season/numeric.h"
#include "season/sorting.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

const char* const kLineShifterExplanation =
    "Line Shifter moves your current lines in 1/2 point increments for all games on the current date.    The line "
    "shifts are temporary.   If you change the current date, or download new lines, the shifted lines will be reset "
    "to 0.   You can use Line Shifter as a \"what if\" tool when making predictions to see what Zembra will predict  "
    "if the line moves.";
const char* const kZeroHomeAdvantageCaption = "Set home field/court advantage to 0 for neutral site games ";

namespace {

// The saved list can outlive a change of the table, so the game and set of each value are checked
// again; nullptr makes shiftFrom pass over that value.
GameRecord* gameOf(SeasonDb& db, const SavedLineValue& v) {
    if (v.game < 1 || v.game > db.GameTableCount || v.lineSet < 0 || v.lineSet >= kLineSets) return nullptr;
    return &db.GameTable[static_cast<size_t>(v.game)];
}

// Each value from its saved one. A kind without a shift gets every saved
// value back, so that a line shifted onto "no line" returns too.
template <class Field, class Skip>
void shiftFrom(SeasonDb& db, const std::vector<SavedLineValue>& saved, int16_t shift, Field field, Skip skip) {
    for (const SavedLineValue& v : saved) {
        GameRecord* g = gameOf(db, v);
        if (!g) continue;
        int16_t& value = field(*g)[static_cast<size_t>(v.lineSet)];
        if (shift == 0)
            value = v.value;
        else if (!skip(value))
            value = to16(static_cast<long long>(v.value) + shift);
    }
}

void applyShifts(SeasonDb& db, int linesEntry, int totalsEntry) {
    LineShiftState& sh = db.LineShifter;
    sh.LineShift = shiftOfEntry(linesEntry);
    sh.TotalShift = shiftOfEntry(totalsEntry);
    // A positive line shift moves the line toward the home team.
    shiftFrom(db, sh.savedLines, static_cast<int16_t>(-sh.LineShift), [](GameRecord& g) -> auto& { return g.Line; },
              [](int16_t line) { return line == kNoLine; });
    // Totals have no side and take the shift as it is; 0 means that there is no total to move.
    shiftFrom(db, sh.savedTotals, sh.TotalShift, [](GameRecord& g) -> auto& { return g.Total; },
              [](int16_t total) { return total == 0; });
}

std::vector<SavedLineValue> currentValues(Session& s, bool lines) {
    SeasonDb& db = s.season;
    const int16_t set = s.settings.Default_Lines;
    int16_t n = 0;
    int32_t first = 0;
    // Only the day's first game and count are used here. The saved values go by table index, so
    // the sorted order does not matter.
    UT_GamesInRotationOrder(db, s.sort, set, n, first);
    std::vector<SavedLineValue> saved;
    if (set < 0 || set >= kLineSets) return saved;
    for (int32_t g = first; g < first + n; ++g) {
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        saved.push_back({g, set, lines ? game.Line[static_cast<size_t>(set)] : game.Total[static_cast<size_t>(set)]});
    }
    return saved;
}

}  // namespace

std::vector<std::string> shiftEntryTexts() {
    std::vector<std::string> texts;
    for (int k = 0; k < kShiftEntries; ++k) {
        const int tenths = shiftOfEntry(k);
        const int size = std::abs(tenths);
        // The sign is written apart because the division loses it: entry 19 is -5 tenths, 5 / 10
        // is 0, and the text comes out as "-0.5 points".
        texts.push_back((tenths < 0 ? "-" : "") + std::to_string(size / 10) + (size % 10 != 0 ? ".5" : "") + " points");
    }
    return texts;
}

int16_t shiftOfEntry(int entry) {
    if (entry < 0 || entry >= kShiftEntries) return 0;
    // Each entry is half a point, in tenths: entry 0 gives -100, entry 20 gives 0 and entry 23
    // gives 15.
    return static_cast<int16_t>((entry - kNoShiftEntry) * 5);
}

int entryOfShift(int16_t shift) {
    // A shift off the half-point steps or beyond 10 points matches no entry: 7 tenths ends up at
    // entry 20, just as 0 does.
    for (int k = 0; k < kShiftEntries; ++k)
        if (shiftOfEntry(k) == shift) return k;
    return kNoShiftEntry;
}

void LineShifter_Load(Session& s) {
    LineShiftState& sh = s.season.LineShifter;
    // With a shift in force the table holds shifted values: the saved ones
    // stay the true unshifted values.
    if (sh.LineShift == 0) sh.savedLines = currentValues(s, true);
    if (sh.TotalShift == 0) sh.savedTotals = currentValues(s, false);
    sh.LineShifterOpen = -1;
}

void LineShifter_SetZeroing(Session& s, bool on) {
    LineShiftState& sh = s.season.LineShifter;
    // The rebuild below is skipped when the flag does not change, so Apply can pass the check box
    // every time.
    if (sh.NeutralZeroHomeAdv == on) return;
    sh.NeutralZeroHomeAdv = on;
    // Ratings that weigh the home advantage are built again with or
    // without it.
    if (s.profile.rateTeams) {
        s.season.ForceRebuild = -1;
        FMS_AdjustDatabase(s, s.shell.CurrentView);
    }
}

void LineShifter_Apply(Session& s, int linesEntry, int totalsEntry, bool zeroHomeAdvantage) {
    applyShifts(s.season, linesEntry, totalsEntry);
    // Follows the shifts so that a rebuild it starts already works on the new lines.
    LineShifter_SetZeroing(s, zeroHomeAdvantage);
    MD_Refresh(s);
}

void LineShifter_Clear(Session& s) {
    applyShifts(s.season, kNoShiftEntry, kNoShiftEntry);
    LineShifter_SetZeroing(s, false);
    MD_Refresh(s);
}

void LineShifter_Close(Session& s, int linesEntry, int totalsEntry) {
    SeasonDb& db = s.season;
    LineShiftState& sh = db.LineShifter;
    applyShifts(db, linesEntry, totalsEntry);
    LineShifter_SetZeroing(s, false);
    // The saved values of a kind still shifted are kept, as they are the only way back to the true
    // ones once the window is gone.
    if (sh.LineShift == 0) sh.savedLines.clear();
    if (sh.TotalShift == 0) sh.savedTotals.clear();
    sh.LineShifterOpen = 0;
    sh.closeWindow = nullptr;
    MD_Refresh(s);
}

}  // namespace zb
