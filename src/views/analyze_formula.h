#pragma once
// View 3, Analyze Formula: the back-test of the current formula over past
// dates, one grid row per date (most recent first) under the totals row
// "ALL DATES", the totals stored as the formula's test.

#include <cstdint>

namespace zb {

struct Session;

// `count` dates before the current date, -1 this season to date; with
// `pastSeasons` not 0 every date of the seasons firstYear..lastYear, and
// `count` is only what is stored as the test's duration.
void MD_AnalyzeFormula(Session& s, int16_t count, int16_t pastSeasons, int16_t firstYear, int16_t lastYear);

}  // namespace zb
