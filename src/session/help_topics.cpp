/*
 * Answers help lookups from one constant table that pairs each page with its context numbers.
 * helpPageForContext searches it by number, helpTablePages lists its pages in table order, and
 * helpEntryPath joins folder and page.
 */
#include "session/help_topics.h"

#include <algorithm>
#include <initializer_list>

namespace zb {

namespace {

struct HelpRow {
    const char* page;
    // Refers to its numbers without owning them; they last as long as the table because the braces
    // initialise it directly.
    std::initializer_list<int32_t> contexts;
};

// The contents row must stay first, as helpTablePages keeps this order. Each page has one row and
// each number stands in one row only.
const HelpRow kHelpTable[] = {
    {"contents.htm", {1740, 1760, 1780, 1800, 1820, 1840, 1870, 1890, 1900, 1910, 2070, 2140, 2150,
                      2160, 2170, 2210, 2220, 2270, 2480, 2550, 2560, 2570, 2630, 2770, 2820, 2850}},
    {"sec4.htm", {1940}},
    {"sec4-1.htm", {1000, 1950}},
    {"sec5-1.htm", {2010}},
    {"sec5-2.htm", {2590}},
    {"sec5-4.htm", {2880}},
    {"sec6-1.htm", {2060}},
    {"sec7-1.htm", {2650}},
    {"sec7-2.htm", {2900}},
    {"sec7-3.htm", {2660, 2670, 2680, 2690}},
    {"sec7-6.htm", {2700, 2710, 2720, 2730}},
    {"sec7-7.htm", {2740}},
    {"sec7-8.htm", {2750}},
    {"sec7-11.htm", {2760}},
    {"sec8-1.htm", {2380}},
    {"sec8-2.htm", {2810}},
    {"sec8-4.htm", {300}},
    {"sec8-5.htm", {2930}},
    {"sec8-7.htm", {2410}},
    {"sec8-8.htm", {2420}},
    {"sec8-9.htm", {2430}},
    {"sec8-10.htm", {2440}},
    {"sec8-11.htm", {2450}},
    {"sec8-12.htm", {2840, 2860}},
    {"sec8-13.htm", {2940}},
    {"sec8-14.htm", {2960}},
    {"sec8-15.htm", {2970}},
    {"sec8-16.htm", {2980}},
    {"sec9.htm", {1200}},
    {"sec9-1.htm", {2470, 2790}},
    {"sec9-3.htm", {2920}},
    {"sec9-4.htm", {2950}},
    {"sec9-6.htm", {200}},
    {"sec9-7.htm", {2910}},
    {"sec10-1.htm", {2190}},
    {"sec10-2.htm", {2180}},
};

}  // namespace

std::string helpPageForContext(int32_t contextId) {
    // A linear search in which the first match wins: 2670 gives "sec7-3.htm".
    for (const auto& row : kHelpTable)
        if (std::find(row.contexts.begin(), row.contexts.end(), contextId) != row.contexts.end()) return row.page;
    return {};
}

std::vector<std::string> helpTablePages() {
    std::vector<std::string> pages;
    for (const auto& row : kHelpTable) pages.emplace_back(row.page);
    return pages;
}

// No separator is added, so helpDir must already end with one.
std::string helpEntryPath(const std::string& helpDir, const std::string& entryPage) { return helpDir + entryPage; }

}  // namespace zb
