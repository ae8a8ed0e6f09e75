#pragma once
// The power trend of frmPower: one team's power rating over the dates of
// the power rating chart view, read back from the view's grid (its row
// texts and its date captions), with each point placed by its day
// distance from the earliest date.

#include <cstdint>
#include <string>
#include <vector>

#include "output/grid_data.h"

namespace zb {

struct Session;

inline constexpr char kInsufficientPowerDates[] = "Insufficient data to draw graph (only one date available)";

struct PowerTrend {
    std::string title;        // the row's team
    std::string secondTitle;  // "Date Range:  09/05/2021 thru 11/28/2021"
    // Points 1..D (index 0 unused), the earliest date first: the day
    // distance from the earliest date plus 1, and the rating.
    std::vector<int16_t> x;
    std::vector<float> values;
    float upper = 0, lower = 0;
    int16_t ticks = 10;
};

// A rating text of the chart ("-  3.100"): its sign and the number after it.
float powerRatingValue(const std::string& text);

// Whether row `row` of the grid can be charted over `dates` dates: at least
// two, each with its column and caption.
bool powerTrendDrawable(const MainGrid& grid, int32_t row, int32_t dates);

// The chart of a drawable row.
PowerTrend powerTrend(const MainGrid& grid, int32_t row, int32_t dates);

// The power graph's opener: the row in DialogMode of the main grid, the
// number of dates from the chart's data. A row that cannot be charted is
// refused with the message before any window shows; false then.
bool powerTrendAllowed(Session& s);

}  // namespace zb
