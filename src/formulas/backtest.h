#pragma once
// The back-test of the current formula: walks back from the current date
// over earlier dates of the date index, builds the team database as it
// stood on each, predicts every game of the date and tallies the
// straight-up, spread and over/under records and the units won. The
// current date, its team database and the current formula are as before
// when it returns.

#include <array>
#include <cstdint>
#include <string>

namespace zb {

struct Session;

// [1] won, [2] lost, [3] push or tie; slot 0 unused.
using TestRecord = std::array<int32_t, 4>;

struct BacktestResult {
    double AtsUnits = 0;     // per date: wins - losses x JuiceFactor
    double TotalsUnits = 0;  // per date: wins - losses x 1.1
    TestRecord StraightUpRecord{};
    TestRecord AtsRecord{};
    TestRecord TotalsRecord{};
    // Set when fewer dates than asked were tested: cancelled (DatesDone -1)
    // or no earlier date left (DatesDone = the dates tested).
    bool Stopped = false;
    int16_t DatesDone = 0;
};

inline constexpr const char* kBacktestFailedMessage =
    "Zembra does not have enough memory to analyze the number of dates you requested.\r"
    "Please try a lower number of dates to complete the analysis.";

// The meter's caption for the current formula and line set.
std::string backtestCaption(const std::string& formulaName, int16_t lineSet);

// Tests `DateCount` dates before the current date (-1: every date of the
// current season before it; on a season's first date, the season before).
// `ShowMeter` shows the progress meter with its Cancel; `Incremental` lets
// the team database step from one tested date to the next even where a
// rebuild is due. False when the test failed part way: the failure was
// reported and `result` holds nothing. `StoredResults`: the result
// becomes the formula's own record, so the line shifter's what-if zeroing
// of the home advantage does not apply.
bool UT_BacktestFormula(Session& s, int16_t DateCount, BacktestResult& result, bool ShowMeter, bool Incremental,
                        bool StoredResults = false);

}  // namespace zb
