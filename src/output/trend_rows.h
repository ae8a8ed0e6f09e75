#pragma once
// The expandable trend rows of the Team History view: the first cell of a
// trend row shows "+" or "-"; a click on it puts the row's records per
// point range under it or takes them away again. The records come from the
// result table of the last team history query, which the trend engine
// offers through TrendRowSource.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zb {

struct Session;

struct TrendRowSource {
    // 0..AllLinesIndex: the point ranges, "No Lines" just before the last
    // one, which is "All Lines".
    std::vector<std::string> PointRangeNames;
    // TMS_CellRecord and TMS_CellPct (situation, range, result column 1, 4 or 7).
    std::function<std::string(int16_t situation, int16_t range, int16_t resultColumn)> cellRecord;
    std::function<std::string(int16_t situation, int16_t range, int16_t resultColumn)> cellPct;

    int16_t allLinesIndex() const {
        return PointRangeNames.empty() ? 0 : static_cast<int16_t>(PointRangeNames.size() - 1);
    }
};

inline constexpr int16_t kTrendGridColumns = 10;

// PI_ToggleTrendRow on the grid's current cell.
void toggleTrendRow(Session& s);

}  // namespace zb
