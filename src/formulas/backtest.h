#pragma once
// The back-test of the current formula: walks back over dates of the date
// index, builds the team database as it stood on each, predicts every game
// of the date and tallies the straight-up, spread and over/under records
// and the units won. The current date and its team database are as before
// when it returns.
//
// One loop serves every analysis over past dates. Its core runs on a
// context of the tables it works on (the session's, or a worker thread's
// own copies) and a progress-and-cancel token, with no window inside; the
// Session form adds the meter, the busy flag and the message.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formulas/formula_record.h"
#include "season/errors.h"
#include "season/season_db.h"

namespace zb {

struct EditionProfile;
struct Session;
class Progress;

// [1] won, [2] lost, [3] push or tie; slot 0 unused.
using TestRecord = std::array<int32_t, 4>;

struct TestTallies {
    TestRecord straightUp{}, ats{}, totals{};
    bool operator==(const TestTallies&) const = default;
};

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
    bool operator==(const BacktestResult&) const = default;
};

// A game of a date with at least one grade (grade:: codes), and how far
// the prediction lay from the line and from the total, in points: the
// predicted home margin against the home margin the line gives, the
// predicted total against the game's total. A distance means something
// only where its pick was graded.
struct GradedGame {
    int32_t game = 0;
    int16_t straightUp = 0, side = 0, total = 0;
    float sideDistance = 0;
    float totalDistance = 0;
    bool operator==(const GradedGame&) const = default;
};

// What the loop hands on after each date it tested.
struct BacktestDate {
    int32_t counter = 0;   // 1 for the first date tested
    int32_t position = 0;  // in DateIndex
    int16_t date = 0;
    TestTallies tallies;
    float atsUnits = 0, totalsUnits = 0;  // the date's own, unrounded
    std::vector<GradedGame> games;
    bool operator==(const BacktestDate&) const = default;
};
using BacktestDateCallback = std::function<void(const BacktestDate&)>;

// `count` dates of DateIndex from position `start` backwards.
struct BacktestRange {
    int32_t start = 0;
    int32_t count = 0;
};

// The tables the loop works on and what it reads besides them. A worker
// passes its own copies of the season database and the formula state;
// the loaded season tables in them are only read.
struct BacktestContext {
    SeasonDb& db;
    const EditionProfile& profile;
    FormulaState& formulas;    // CurrentFormula predicts; its stages are written
    int16_t lineSet = 1;       // Default_Lines
    float surFilter = 0;       // FormulaSurFilter, the straight-up limiter
    float juice = 1.1f;        // JuiceFactor
    Progress* progress = nullptr;  // none: nothing yields and nothing cancels
    int16_t view = -1;         // the view the team-database builds are for
    bool incremental = false;  // the database may step where a rebuild is due
    // The line shifter's what-if: the home advantage taken as 0.
    bool zeroHomeAdvantage = false;
    // Set: a rolling or balanced average that cannot be built for a date
    // leaves that date's database empty and its warning here, and the test
    // goes on (a worker's view that warns); unset, it fails the test.
    std::vector<std::string>* buildWarnings = nullptr;
};

// Copies of what a back-test changes, for a worker thread: the season
// database and the formula state, with the session's settings it reads.
// The loaded season tables in them are only read.
struct BacktestTables {
    explicit BacktestTables(const Session& s);
    // The back-test on these tables; CurrentFormula is the formula tested.
    BacktestContext context(Progress* progress, int16_t view);

    SeasonDb db;
    FormulaState formulas;
    const EditionProfile& profile;
    int16_t lineSet;
    float surFilter, juice;
    bool zeroHomeAdvantage;
};

// The session's own tables and settings, without a token.
BacktestContext backtestContext(Session& s);

inline constexpr const char* kBacktestFailedMessage =
    "Zembra does not have enough memory to analyze the number of dates you requested.\r"
    "Please try a lower number of dates to complete the analysis.";

// The meter's caption for the current formula and line set.
std::string backtestCaption(const std::string& formulaName, int16_t lineSet);

// The dates before the current date (or, when it has no games, from the
// last date before it): `dateCount` of them, or for -1 every date of the
// season that began before the current date.
BacktestRange backtestRange(const SeasonDb& db, int16_t dateCount);
// Every date from the first of season `firstYear` to the last of season
// `lastYear`; empty when either is not loaded.
BacktestRange pastSeasonsRange(const SeasonDb& db, int16_t firstYear, int16_t lastYear);

// Runs the range on the context: per date the date becomes current, the
// team database follows, every game is predicted and graded, `onDate`
// hears of it and the token is told (a cancel ends the run after that
// date). The date and database are put back at the end. On a failure
// (also one raised by `onDate`) they are put back with a forced rebuild,
// `error` says what failed and the result is false; nothing is shown.
bool UT_BacktestDates(BacktestContext& c, const BacktestRange& range, BacktestResult& result,
                      const BacktestDateCallback& onDate = {}, ErrorInfo* error = nullptr);

// The Session form: the session's tables, AnalysisBusy while it runs, the
// meter with its Cancel when asked. A failure puts CurrentFormula back too;
// it is reported here unless the caller takes `error` to report itself.
struct BacktestRun {
    BacktestRange range;
    std::string caption;  // the meter's
    bool showMeter = true;
    bool incremental = false;
    BacktestDateCallback onDate;
    ErrorInfo* error = nullptr;  // set: the caller shows the failure
    // The result becomes the formula's own record: the line shifter's
    // what-if zeroing of the home advantage does not apply.
    bool storedResults = false;
};
bool UT_BacktestFormula(Session& s, const BacktestRun& run, BacktestResult& result);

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

// The message of a failed analysis: the memory text for an allocation that
// could not be made, else the program's own error text naming `where`.
std::string analysisFailureText(const ErrorInfo& e, const std::string& where);
void reportAnalysisFailure(Session& s, const ErrorInfo& e, const std::string& where);

}  // namespace zb
