/*
 * Builds the season and juice lists for two pickers and turns their answers into the values the
 * rest of the program keeps.
 */
#include "shell/pickers.h"

#include "season/season_db.h"
#include "season/text.h"
#include "shell/shell_state.h"

namespace zb {

namespace {
constexpr int kJuiceChoices = 22;  // 1.1 to 3.2 in tenths
}

std::vector<int16_t> pastSeasonYears(const SeasonDb& db) {
    std::vector<int16_t> years;
    // Entry 0 of the table is skipped; with a SeasonCount of 0 or 1 the list is empty.
    for (int16_t k = 1; k < db.SeasonCount; ++k) years.push_back(db.SeasonTable[static_cast<size_t>(k)].Year);
    return years;
}

int fromAfterPick(int from, int to) { return from > to ? to : from; }
int toAfterPick(int from, int to) { return to < from ? from : to; }

// Seasons 2019 and 2021 give 2019 * 65536 + 2021 = 132319205. A negative last year would borrow
// from the upper half.
int32_t packSeasonRange(int16_t first, int16_t last) { return static_cast<int32_t>(first) * 65536 + last; }

std::vector<std::string> juiceChoices() {
    std::vector<std::string> choices;
    // Counting in whole tenths keeps float rounding out of the texts: 11 gives "1.1", 20 gives
    // "2.0".
    for (int tenths = 11; tenths < 11 + kJuiceChoices; ++tenths)
        choices.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    return choices;
}

void applyJuiceChoice(ShellState& shell, int entry) {
    const std::vector<std::string> choices = juiceChoices();
    if (entry < 0 || entry >= static_cast<int>(choices.size())) return;
    double v = 0;
    // The factor is parsed from the text shown, so list and value cannot drift apart: entry 4 is
    // "1.5".
    if (parseDouble(choices[static_cast<size_t>(entry)], v)) shell.JuiceFactor = static_cast<float>(v);
}

}  // namespace zb
