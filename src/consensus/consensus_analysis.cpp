/*
 * Tests how a group of formulas would have done when they vote together on past games. For each
 * date, newest first, every member formula predicts each game, the votes are counted, and the side
 * the consensus rule picks is graded against the score. Analysis::run prepares the grid, then
 * calls runDate and dateRow for each date and totalsRow at the end. The members work through the
 * session's current formula and current date, so one run at a time may use the session; a busy
 * flag sees to that. Failures are caught at the entry point and reported.
 */
#include "consensus/consensus_analysis.h"

#include <array>
#include <vector>

#include "consensus/consensus_grid.h"
#include "consensus/consensus_run.h"
#include "consensus/consensus_vote.h"
#include "formulas/backtest.h"
#include "formulas/prediction.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/progress.h"
#include "season/season_load.h"
#include "session/session.h"

namespace zb {

namespace {

// The kinds of pick, in the grid's column order.
enum Kind : size_t { SU, ATS, OU, Kinds };

// The votes of one game: [kind] first side (visitor, over), second side.
using GameVotes = std::array<std::array<int32_t, 2>, Kinds>;
using Tallies = std::array<TestRecord, Kinds>;

// Adds one formula's picks for one game. The three kinds are tested apart, so a formula may vote
// on the total and stay out of the other two. Without the test for winner 0, a game with no
// predicted winner would count as a vote for the home team.
void vote(GameVotes& v, const GameRecord& g, const GamePrediction& p) {
    if (p.margin != kNoPrediction && p.winner != 0) ++v[SU][p.winner == g.Visitor ? 0 : 1];
    if (p.sidePick != 0) ++v[ATS][p.sidePick == g.Visitor ? 0 : 1];
    if (p.totalPick != 0) ++v[OU][p.totalPick == kOver ? 0 : 1];
}

// Drops grades outside Won to Push, so a pick that could not be graded adds nothing and never
// becomes an index into the record.
void count(TestRecord& t, int16_t g) {
    if (g >= grade::Won && g <= grade::Push) ++t[static_cast<size_t>(g)];
}

// Turns the votes of one game into at most one graded pick of each kind. When the rule gives
// neither side, that kind is skipped and the day's record is unchanged. The line and total are
// looked up only for the kinds that need them.
void grade(Tallies& t, const GameVotes& v, const GameRecord& g, const ConsensusRule& rule, size_t lineSet) {
    const int16_t V = g.VisitorStats[1], H = g.HomeStats[1];
    for (size_t k = 0; k < Kinds; ++k) {
        const Vote pick = consensusVote(v[k][0], v[k][1], rule);
        if (pick != Vote::First && pick != Vote::Second) continue;
        const bool first = pick == Vote::First;
        count(t[k], k == SU    ? gradeStraightUpPick(first, V, H)
                    : k == ATS ? gradeSpreadPick(first, V, H, g.Line.at(lineSet))
                               : gradeTotalPick(first, V, H, g.Total.at(lineSet)));
    }
}

const char kNone[] = "-----";

// "55.6%" and the like: the percentage text without its leading blank.
std::string percent(float p) {
    return FN_PercentText(p).substr(1);
}

// Serves a single run: the totals start at zero and grow with each date, so a second run needs a
// new object.
class Analysis {
public:
    Analysis(Session& s, bool shareRebuilds) : s_(s), share_(shareRebuilds) {}
    void run(int16_t count, int32_t* rebuilds);

private:
    void cell(int16_t row, int16_t column, const std::string& text) { PI_SetCell(s_, row, column, text); }
    void runDate(int16_t date, Tallies& day, MemberLoop& loop);
    void dateRow(int16_t row, const Tallies& day);
    void totalsRow();

    Session& s_;
    bool share_;
    RunMembers run_;
    Tallies all_{};
    std::array<float, Kinds> units_{};  // the run's sums of the rounded units of each date
};

void Analysis::runDate(int16_t date, Tallies& day, MemberLoop& loop) {
    SeasonDb& db = s_.season;
    // Has to come first, because the game list, the prediction context and the members all work
    // from the current date.
    FMS_SetCurrentDate(db, date);
    std::vector<int32_t> games;
    // Relies on the games of a date standing together in the table: it starts at the first and
    // stops at the first game with another date. Games lacking either team are left out.
    for (int32_t g = FMS_FirstGameOfDate(db, date);
         g <= db.GameTableCount && db.GameTable[static_cast<size_t>(g)].Date == date; ++g)
        if (db.GameTable[static_cast<size_t>(g)].Visitor != 0 && db.GameTable[static_cast<size_t>(g)].Home != 0)
            games.push_back(g);
    std::vector<GameVotes> votes(games.size(), GameVotes{});
    const PredictionContext c = predictionContext(s_);
    // visitOrder holds positions in the member list, so members may be visited in a different
    // order. Votes are only added up, so the order does not change the result.
    for (size_t i : run_.visitOrder) {
        loop.enter(run_.members[i]);
        // Read after enter(), so that it is this member's filter, and copied so that it stays the
        // same for all its games.
        const SituationRecord filter = s_.formulas.CurrentFormula.Situation;
        for (size_t k = 0; k < games.size(); ++k) {
            vote(votes[k], db.GameTable[static_cast<size_t>(games[k])], PMS_PredictGame(c, games[k], filter));
            main_do_events(s_.ui());
        }
    }
    // Grading waits until all members have voted, since the rule needs the full count of a game.
    const ConsensusRule rule = consensusRule(s_.consensus);
    const size_t set = static_cast<size_t>(s_.settings.Default_Lines);
    for (size_t k = 0; k < games.size(); ++k) {
        grade(day, votes[k], db.GameTable[static_cast<size_t>(games[k])], rule, set);
        main_do_events(s_.ui());
    }
}

void Analysis::dateRow(int16_t row, const Tallies& day) {
    for (size_t k = 0; k < Kinds; ++k) {
        const TestRecord& t = day[k];
        const int32_t W = t[grade::Won], L = t[grade::Lost], P = t[grade::Push];
        // Units in single precision, rounded to tenths as shown, and the
        // rounded value summed.
        float units = 0;
        // A loss costs the juice factor against the spread and 1.1 on totals: a 3-2 day on totals
        // gives 3 - 2.2 = 0.8. Pushes cost nothing.
        if (W + L > 0)
            units = k == ATS ? static_cast<float>(W) - static_cast<float>(L) * s_.shell.JuiceFactor
                             : static_cast<float>(W - L * 1.1);
        // This call also rounds units itself, so it must come before the sum below for the total
        // to match the figures shown.
        const std::string unitText = FN_SignedTenths(units);
        if (k != SU) units_[k] += units;
        const int16_t column = k == SU ? 2 : k == ATS ? 4 : 7;
        // Pushes don't enter the percentage: 7-5-2 shows 58.3%. A day of pushes alone still shows
        // its record for the spread and totals, with dashes for percent and units.
        const bool decided = W + L > 0;
        cell(row, column, decided || (k != SU && P > 0) ? FN_RecordPctText(W, L, P) : kNone);
        cell(row, column + 1, decided ? percent(static_cast<float>(W * 100.0 / (W + L))) : kNone);
        if (k != SU) cell(row, column + 2, decided ? unitText : kNone);
    }
}

// Fills row 1, above the dates, once they are all counted. Unlike a date row it shows the record
// even when nothing was decided, with a fixed text in place of a division by zero.
void Analysis::totalsRow() {
    cell(1, 1, "ALL DATES");
    for (size_t k = 0; k < Kinds; ++k) {
        const TestRecord& t = all_[k];
        const int32_t W = t[grade::Won], L = t[grade::Lost];
        const int16_t column = k == SU ? 2 : k == ATS ? 4 : 7;
        cell(1, column, FN_RecordPctText(W, L, t[grade::Push]));
        cell(1, column + 1, W + L > 0 ? percent(static_cast<float>(static_cast<double>(W) / (W + L) * 100)) : " 0.0%");
        if (k != SU) cell(1, column + 2, FN_SignedTenths(units_[k]));
    }
}

void Analysis::run(int16_t count, int32_t* rebuilds) {
    SeasonDb& db = s_.season;
    WaitCursor wait(s_.ui());
    PI_HideView(s_);
    BacktestRange range = backtestRange(db, count);
    run_ = resolveMembers(s_, memberNames(s_.consensus.ConfirmedMembers));
    // For 10 dates this asks for 12 rows: the totals take row 1 and the dates rows 2 to 11.
    PI_InitGrid(s_, static_cast<int16_t>(range.count + 2), 9, 0, false);
    consensusTitleAndColumns(s_, "Consensus Analysis:  Formula Group " + std::to_string(s_.consensus.ConfirmedGroup),
                             {{1, "Date", 0, 20},
                              {2, "SU Record", 33, 12},
                              {3, "SU Percent", 33, 12},
                              {4, "ATS Record", 33, 12},
                              {5, "ATS Percent", 33, 8},
                              {6, "ATS Net Units", 1, 8},
                              {7, "Totals Record", 33, 12},
                              {8, "Totals Percent", 33, 8},
                              {9, "Totals Net Units", 33, 8}});
    {
        // The inner block ends the meter and the member loop before the status is cleared and the
        // view is shown again.
        MeterLoop meter(s_.ui(), "Analyzing Formula(s)...");
        MemberLoop loop(s_, FailedWindow::EndsRun, share_);
        int16_t row = 2;
        // Walks the date index downward: from start 40 with 3 dates it takes 40, 39 and 38 into
        // rows 2, 3 and 4. It stops early at the beginning of the index.
        for (int32_t k = 1, p = range.start; k <= range.count && p >= 1; ++k, ++row, --p) {
            const int16_t date = to16(db.DateIndex[static_cast<size_t>(p)].Date);
            Tallies day{};
            runDate(date, day, loop);
            for (size_t kind = 0; kind < Kinds; ++kind)
                for (size_t i = 1; i <= 3; ++i) addTo(all_[kind][i], day[kind][i]);
            cell(row, 1, FN_DayTitleL(date));
            dateRow(row, day);
            // The date's row and totals are already in when the meter is asked, so a stopped run
            // still shows correct totals for the dates it finished.
            if (!meter.step(k, range.count)) break;
        }
        totalsRow();
        if (rebuilds) *rebuilds = loop.rebuilds().count();
        loop.finish();
    }
    main_do_events(s_.ui());
    UT_ShowStatus(s_.ui(), "", s_.shell.CurrentView, db.FMD_Database);
    PI_ShowView(s_);
}

}  // namespace

void runConsensusAnalysis(Session& s, int16_t count, bool shareRebuilds, int32_t* memberRebuilds) {
    // The run handles window events between games, so the command can arrive again while it works;
    // the second call returns here.
    if (s.shell.AnalysisBusy) return;
    if (memberNames(s.consensus.ConfirmedMembers).size() < 2) return;
    BusyFlag busy(s.shell.AnalysisBusy);
    try {
        Analysis(s, shareRebuilds).run(count, memberRebuilds);
    } catch (...) {
        // Reads the error inside the handler, while the exception is still the current one.
        reportAnalysisFailure(s, currentErrorInfo(), "MD_ConsensusAnalysis");
    }
}

// The program's own entry: it shares rebuilds and does not ask for their count.
void MD_ConsensusAnalysis(Session& s, int16_t count) {
    runConsensusAnalysis(s, count, true, nullptr);
}

}  // namespace zb
