#pragma once
// Draws the charts of the chart windows with Qt Charts: the stat charts in
// their five types (the 3D bar drawn flat) and the power trend line.

#include <cstdint>

class QChart;

namespace zb {
struct PowerTrend;
struct StatViewChart;
}  // namespace zb

namespace zb::ui {

// Replaces the chart's series and axes. The value axis has `ticks`
// intervals between its ends.
void drawStatChart(QChart& chart, const StatViewChart& c, int16_t type);
void drawPowerTrend(QChart& chart, const PowerTrend& t);

}  // namespace zb::ui
