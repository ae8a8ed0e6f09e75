/*
 * Turns one row of the power rating grid into chart points, axis limits and titles.
 * powerTrendAllowed is the gate before the window opens; powerTrend itself checks nothing and
 * needs a row that powerTrendDrawable accepts. The grid runs from the latest date to the earliest,
 * the chart the other way round.
 */
#include "tools/power_trend.h"

#include <algorithm>
#include <cmath>

#include "output/grid_sort.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

float powerRatingValue(const std::string& text) {
    if (text.empty()) return 0;
    // The first character is the sign column and is always dropped, so "-  3.100" gives -3.1 and a
    // text without that column would lose a digit.
    const float v = static_cast<float>(leadingNumber(text.substr(1)));
    return text[0] == '-' ? -v : v;
}

bool powerTrendDrawable(const MainGrid& grid, int32_t row, int32_t dates) {
    // Column 1 holds the team, so D dates need D + 1 data columns, while their captions sit at 1
    // to D.
    return dates >= 2 && row >= 1 && row <= grid.data.rows() && dates + 1 <= grid.data.columns() &&
           static_cast<size_t>(dates) < grid.columns.size();
}

PowerTrend powerTrend(const MainGrid& grid, int32_t row, int32_t dates) {
    PowerTrend t;
    const int32_t d = dates;
    t.x.assign(static_cast<size_t>(d) + 1, 0);
    t.values.assign(static_cast<size_t>(d) + 1, 0);
    // Column n + 1 holds date n, the latest first; point 1 is the earliest.
    float max = -9999999.0f, min = 100000000.0f;
    // With three dates, n = 3 reads column 4 into point 1 and n = 1 reads column 2 into point 3.
    for (int32_t n = d; n >= 1; --n) {
        const float v = powerRatingValue(grid.data.at(row, n + 1));
        t.values[static_cast<size_t>(d - n + 1)] = v;
        max = std::max(max, v);
        min = std::min(min, v);
    }
    // Leaves room around the curve: a highest rating of 5.4 gives 7, a lowest of -3.2 gives -6.
    t.upper = std::floor(max + 2);
    t.lower = std::floor(min - 2);
    auto dayOf = [&](int32_t column) { return FN_ParseDate(trim(grid.columns[static_cast<size_t>(column)].Caption)); };
    const int16_t first = dayOf(d);
    // Points are spaced by days, not evenly: games 7 and 21 days after the first stand at 8 and
    // 22.
    for (int32_t i = 1; i <= d; ++i) t.x[static_cast<size_t>(i)] = static_cast<int16_t>(dayOf(d - i + 1) - first + 1);
    t.secondTitle = "Date Range:  " + grid.columns[static_cast<size_t>(d)].Caption + " thru " + grid.columns[1].Caption;
    t.title = rtrim(grid.data.at(row, 1));
    return t;
}

bool powerTrendAllowed(Session& s) {
    if (powerTrendDrawable(s.output.grid, s.ui().dialog.DialogMode, s.output.powerChartDates())) return true;
    s.ui().msgBox(kInsufficientPowerDates, platform::mb::Exclamation | platform::mb::OkOnly, "Zembra");
    return false;
}

}  // namespace zb
