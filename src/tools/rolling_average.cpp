/*
 * Builds the list of game counts and derives the opening choice from the stored method.
 */
#include "tools/rolling_average.h"

#include <algorithm>

#include "season/database_method.h"
#include "season/fn_text.h"

namespace zb {

std::vector<std::string> rollingAverageListTexts() {
    std::vector<std::string> texts;
    for (int n = 1; n <= kMaxRollingGames; ++n) texts.push_back("  " + formatNumber(n, "00") + " Games");
    return texts;
}

int16_t rollingAverageOpeningGames(const DatabaseMethod& def) {
    if (def.Current_Method != 3 && def.Current_Method != 4) return 6;
    // Clamped before narrowing to 16 bits: a stored 0 gives 1, and 45 gives 30.
    return static_cast<int16_t>(std::clamp<int32_t>(def.Number_Of_Games, 1, kMaxRollingGames));
}

}  // namespace zb
