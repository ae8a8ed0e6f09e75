#pragma once
// What the report output keeps between views: the page being built, the
// main grid, the grid's sort tables and the page counter.

#include <cstdint>
#include <string>
#include <vector>

#include "output/grid_data.h"
#include "output/grid_events.h"
#include "output/html_page.h"

namespace zb {

struct OutputState {
    HtmlPage page;
    MainGrid grid;
    GridActions gridActions;

    // Per grid column (1..C): sort kind, next sort direction, sorted column.
    std::vector<int16_t> GridColumnKind;
    std::vector<int16_t> GridSortOrder;
    int16_t GridSortColumn = 1;
    // The grid holds the expandable rows of the team history view.
    bool TrendRowsShown = false;
    // The power chart's cached data no longer matches the grid.
    bool PowerChartDataValid = false;

    // Page files are html0.htm, html1.htm, ... for the whole process.
    int32_t NextPageNumber = 0;
    // The address the web page view showed last.
    std::string LastWebAddress;
};

}  // namespace zb
