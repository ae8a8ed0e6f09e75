#pragma once
// The trend engine: scan, filter and tally of past games for one trend
// query, in that order, into a result table of game situations, point
// ranges and result columns. An engine is a context object over what it
// reads (the season database, read only, and the settings it was given)
// and owns its results, so several engines can run at once on one
// database: the recent-form cache must be filled before they start
// (trendEngineInputs does so).
//
// The scan depends only on the query's teams, team kind and date range;
// filter and tally may be run again on one scan with other conditions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "trends/trend_records.h"
#include "trends/trend_vocabulary.h"

namespace zb {

struct SeasonDb;

struct GoodBadSettings {
    float badpct = 0.33333f;   // a team below this recent win fraction is bad
    float goodpct = 0.66666f;  // above this, good
    int16_t ngames = 18;       // over this many last played games
};

struct SignificanceSettings {
    int16_t method = 1;  // 1 the simple test, else the sigma test with minimum sample
    double std = 2.0;    // k of the sigma test
    int16_t min = 0;     // its minimum number of decided games
};

// What the engine reads besides the query.
struct TrendEngineInputs {
    const SeasonDb* db = nullptr;
    const TrendVocabulary* vocabulary = nullptr;
    int16_t lineSet = 1;  // Default_Lines
    GoodBadSettings goodBad;
    SignificanceSettings significance;
    float juiceFactor = 1.1f;
    int16_t currentDate = 0;
    // Whether games of the current date are kept (the Team History and
    // Trend Alerts views); otherwise the filter drops them.
    bool keepCurrentDate = false;
};

// One game of a scanned team: what was known before it was played, and
// the outcome of the team's previous game (the Prev fields).
struct TrendGameSlot {
    int16_t GameDate = 0;
    int16_t RestDays = 0;   // days since the previous slot's game; -1 opens a run
    int32_t PrevAfter = 0;  // after flags of the previous game, bits as AfterBits
    int16_t PrevMarginSU = 0;
    int16_t PrevMarginATS = 0;
    int16_t PrevMarginOU = 0;
    int32_t OpponentKinds = 0;  // opponent-kind bits; the opponent's number in bits 16..31
    int16_t Opponent = 0;
    int16_t OpponentConfDiv = 0;
    // Index 1 wins (covers, overs), 2 losses (failures, unders), 3 ties
    // (pushes) in a row ending with the previous game; 0 unused.
    std::array<int16_t, 4> PrevStreakSU{};
    std::array<int16_t, 4> PrevStreakATS{};
    std::array<int16_t, 4> PrevStreakOU{};
    int16_t PrevHomeStreak = 0;
    int16_t PrevAwayStreak = 0;
    int16_t PrevFavStreak = 0;
    int16_t PrevDogStreak = 0;
    int32_t GameIndex = 0;
    int16_t StadiumType = 0;  // the home team's
    int16_t TeamGood = 0;     // filled for good and bad team queries only
    int16_t TeamBad = 0;

    // What the filter and the tally need of the game itself, so that runs
    // again on one scan never go back to the game table.
    int16_t Line = 0;  // in the engine's line set, tenths
    int16_t SeasonYear = 0;
    int16_t Cell = 0;  // point range x 256 + situation bits, as MatchedCells
    // The tally's straight-up, spread and total results: 0 none, 1 won
    // (covered, over), 2 lost (failed, under), 3 tied (pushed, on it).
    std::array<int8_t, 3> Results{};
};

// Result columns: 1..3 straight up won, lost, tied; 4..6 against the
// spread covered, failed, pushed; 7..9 over, under, on the total.
inline constexpr int16_t kStraightUp = 1;
inline constexpr int16_t kAgainstSpread = 4;
inline constexpr int16_t kOverUnder = 7;

// Counts by situation 1..9, point range 0..AllLinesIndex and column 1..9.
class ResultCounts {
public:
    void reset(int16_t allLinesIndex);
    int16_t allLinesIndex() const { return allLines_; }
    int32_t operator()(int situation, int range, int column) const { return cells_[offset(situation, range, column)]; }
    int32_t& at(int situation, int range, int column) { return cells_[offset(situation, range, column)]; }
    bool operator==(const ResultCounts&) const = default;
    // Situation 1, range 0, column 1 first; then the columns, the ranges
    // and the situations in turn, each count at offset().
    int32_t* data() { return cells_.data(); }
    size_t offset(int situation, int range, int column) const;

private:
    int16_t allLines_ = 0;
    std::vector<int32_t> cells_;
};

struct TrendResults {
    // Per team position 1..TeamsUsed (0 unused): slots 0..TeamGameCount,
    // slot 0 all zero.
    std::vector<std::vector<TrendGameSlot>> TMD_Data;
    std::vector<int32_t> TeamGameCount;
    // Per team position: the kept slots 1..MatchedCount in slot order, and
    // for each its cell code, point range x 256 + situation bits (1 home,
    // 2 away, 4 favourite, 8 underdog, 16 home favourite, 32 home
    // underdog, 64 away favourite, 128 away underdog). Entry 0 unused.
    std::vector<std::vector<int32_t>> MatchedGames;
    std::vector<int32_t> MatchedCount;
    std::vector<std::vector<int16_t>> MatchedCells;
    ResultCounts ResultTable;
};

class TrendEngine {
public:
    explicit TrendEngine(const TrendEngineInputs& inputs);

    void TMS_ScanGames(const TrendQuery& query);
    void TMS_FilterGames(const TrendQuery& query);
    void TMS_TallyResults(const TrendQuery& query);
    // Scan, filter and tally.
    void run(const TrendQuery& query);

    const TrendEngineInputs& inputs() const { return in_; }
    const TrendResults& results() const { return r_; }
    const ResultCounts& resultTable() const { return r_.ResultTable; }

    // The filter's tests of one slot, in three parts that together keep
    // what TMS_FilterGames keeps: the game itself (the current date, the
    // team kind, the days of rest and the per-game date filters), the
    // opponent kind and value, and the after conditions with their streak
    // and margins.
    bool keepsGame(const TrendQuery& q, const TrendGameSlot& slot) const;
    static bool keepsOpponent(const TrendQuery& q, const TrendGameSlot& slot);
    static bool keepsAfter(const TrendQuery& q, const TrendGameSlot& slot);

private:
    // A team's conference, division code, stadium type and its
    // conference's number of divisions in one season.
    struct TeamYear {
        int16_t conference = 0, confDiv = 0, stadium = 0, divisions = 0;
        bool known = false;
    };
    TeamYear teamYear(int16_t team, int year);
    void scanTeam(const TrendQuery& q, int position, int32_t first, int32_t last);

    TrendEngineInputs in_;
    TrendResults r_;
    // teamYear's answers by season and team, each looked up once per engine.
    std::vector<TeamYear> teamYears_;
};

// What the filter reads of a slot for one after bit: the run of games
// ending with the previous game in which the condition held (1 for the
// previous opponent's form), and the previous game's margin against the
// query's limit for it.
struct AfterOfSlot {
    int16_t streak = 1;
    int16_t margin = 0, limit = 0;
    // A limit below 1 asks for no margin; else the margin must beat it.
    bool marginPasses() const { return !(limit >= 1 && margin <= limit); }
};
AfterOfSlot afterOfSlot(const TrendQuery& q, const TrendGameSlot& s, int32_t bit);

// The per-game date filters of a query (month, weekday, early and late
// season, with the low byte of DateValue) for a game of that date and
// season; the range filters do not count here.
bool TMS_GameDatePasses(const SeasonDb& db, const TrendQuery& q, int16_t gameDate, int16_t seasonYear);

// ---- result cells (after a tally)
// W x 100 / (W + L) with one decimal and "%", "-----" when W + L is 0.
std::string TMS_CellPct(const ResultCounts& t, int situation, int range, int column);
// "12-3-0 *": the three counts of the column with the significance mark;
// "-----" when all are 0.
std::string TMS_CellRecord(const ResultCounts& t, const SignificanceSettings& sig, int situation, int range,
                           int column);
// The same text of three counts of a column.
std::string countsRecord(const SignificanceSettings& sig, int32_t a, int32_t b, int32_t c);
// The counts as main_record_text gives them, a blank and the mark.
std::string TMS_CellRecordPadded(const ResultCounts& t, const SignificanceSettings& sig, int situation, int range,
                                 int column);
// " *" when W against L is significant, else two blanks.
std::string TMS_SignificanceMark(const SignificanceSettings& sig, int32_t wins, int32_t losses);
bool TMS_IsSignificant(const SignificanceSettings& sig, int32_t wins, int32_t losses);
// Whether the mark is " *", by the test the settings choose.
bool TMS_IsMarked(const SignificanceSettings& sig, int32_t wins, int32_t losses);

}  // namespace zb
