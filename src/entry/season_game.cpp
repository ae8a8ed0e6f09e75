#include "entry/season_game.h"

#include <algorithm>

#include "season/season_columns.h"

namespace zb {

int32_t findSeasonGame(const SeasonColumns& c, int32_t count, int16_t date, int16_t visitor, int16_t home) {
    const int32_t n = std::min(count, c.capacity());
    for (int32_t k = 1; k <= n; ++k)
        if (c.SeasonDates[k] == date && c.SeasonVisitors[k] == visitor && c.SeasonHomes[k] == home) return k;
    return 0;
}

}  // namespace zb
