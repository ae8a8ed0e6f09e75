/*
 * Draws the three consensus reports on the current games: sides, totals and straight up. draw
 * fixes the order of the games, lets each usable member predict all of them in turn, and gathers
 * the picks as votes per game. Only then does decide turn the votes into the group's pick, grade
 * it and add it to the records shown in the results row. The three reports share this path and
 * differ by Kind in what counts as a vote, how it is graded and which columns appear.
 */
#include "consensus/consensus_reports.h"

#include <array>
#include <cmath>
#include <vector>

#include "consensus/consensus_grid.h"
#include "consensus/consensus_run.h"
#include "consensus/consensus_vote.h"
#include "formulas/prediction.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

enum class Kind { Sides, Totals, StraightUp };

// Won, lost and pushed of the group's graded picks.
struct Record {
    std::array<int16_t, 4> n{};
    void count(int16_t g) {
        // Grades outside Won..Push, such as None, leave the record unchanged.
        if (g >= grade::Won && g <= grade::Push) ++n[static_cast<size_t>(g)];
    }
    std::string text() const { return FN_RecordText(n[grade::Won], n[grade::Lost], n[grade::Push]); }
};

struct Votes {
    int32_t first = 0, second = 0;  // visitor or over; home or under
};

class Report {
public:
    Report(Session& s, Kind kind) : s_(s), kind_(kind), set_(static_cast<size_t>(s.settings.Default_Lines)) {}

    void draw();

private:
    // The last fixed column. Members start one further on, at column 5, or at 6 for straight up,
    // which has a second result column.
    int16_t memberColumn0() const { return kind_ == Kind::StraightUp ? 5 : 4; }
    const GameRecord& game(size_t r) const { return s_.season.GameTable.at(static_cast<size_t>(games_[r])); }
    std::string shortName(int16_t team) const { return s_.season.TeamTable.at(static_cast<size_t>(team)).ShortName; }
    int16_t row(size_t r) const { return static_cast<int16_t>(r + 1); }
    void cell(int16_t row, int16_t column, const std::string& text) { PI_SetCell(s_, row, column, text); }

    std::string gameText(const GameRecord& g) const;
    void memberPicks(int16_t column);
    void decide(size_t r);
    std::vector<ConsensusColumn> columns() const;
    std::string title() const;

    Session& s_;
    Kind kind_;
    // The chosen set of lines, used as the index into both Line and Total of a game.
    size_t set_;
    // Indexes into GameTable in the order of the grid rows. votes_ runs parallel to it, and draw
    // fills both before the other methods use them.
    std::vector<int32_t> games_;
    std::vector<Votes> votes_;
    Record record_, spreadRecord_;
};

std::string Report::gameText(const GameRecord& g) const {
    const std::string visitor = shortName(g.Visitor), home = "at " + shortName(g.Home);
    if (kind_ == Kind::Totals) return visitor + " " + home + " " + FN_TotalText(g.Total.at(set_) / 10.0f);
    const int16_t line = g.Line.at(set_);
    // Tested before the signs, as kNoLine is itself a number and would otherwise be printed as a
    // spread.
    if (line == kNoLine) return visitor + " NL " + home;
    // Lines are kept in tenths and seen from the visitor as favourite: 35 shows the visitor at
    // minus 3.5, -35 at plus 3.5.
    const float points = line / 10.0f;
    if (line > 0) return visitor + " -" + FN_SpreadText(points) + " " + home;
    if (line == 0) return visitor + " PK " + home;
    return visitor + " +" + FN_SpreadText(std::fabs(points)) + " " + home;
}

void Report::memberPicks(int16_t column) {
    // Context and filter come from the current formula, so this must follow an enter of the member
    // loop that returned true for the member in this column.
    const PredictionContext c = predictionContext(s_);
    const SituationRecord filter = s_.formulas.CurrentFormula.Situation;
    for (size_t r = 0; r < games_.size(); ++r) {
        const GameRecord& g = game(r);
        if (g.Visitor == 0 || g.Home == 0) continue;
        const GamePrediction p = PMS_PredictGame(c, games_[r], filter);
        Votes& v = votes_[r];
        switch (kind_) {
            case Kind::Sides:
                // No pick means no vote, and the member's cell stays blank.
                if (p.sidePick == 0) break;
                ++(p.sidePick == g.Visitor ? v.first : v.second);
                // The pick against the spread need not be the predicted winner: a team expected to
                // lose by 3 but picked to cover gets a plus before the margin.
                cell(row(r), column,
                     shortName(p.sidePick) + (p.sidePick == p.winner ? " -" : " +") + FN_SpreadText(p.margin));
                break;
            case Kind::Totals:
                if (p.totalPick == 0) break;
                ++(p.totalPick == kOver ? v.first : v.second);
                // The number comes from the shared formula state, so it is read here, before the
                // next game is predicted.
                cell(row(r), column,
                     std::string(p.totalPick == kOver ? "Over (" : "Under (") +
                         FN_TotalText(s_.formulas.PredictedTotal[3]) + ")");
                break;
            case Kind::StraightUp:
                if (p.margin == kNoPrediction || p.winner == 0) break;
                ++(p.winner == g.Visitor ? v.first : v.second);
                cell(row(r), column, shortName(p.winner));
                break;
        }
    }
}

void Report::decide(size_t r) {
    const GameRecord& g = game(r);
    const int16_t V = g.VisitorStats[1], H = g.HomeStats[1];
    const int16_t at = row(r);
    // The actual result is written before the vote is looked at, so a game without a consensus
    // still shows it. With 24 and 17 points the total reads 41.
    if (kind_ == Kind::Totals)
        cell(at, 3, g.played() ? formatNumber(V + H, "###0") : "----");
    else
        cell(at, 3, FN_ScorePairText(V, H));
    const Votes& v = votes_[r];
    const Vote vote = consensusVote(v.first, v.second, consensusRule(s_.consensus));
    if (vote == Vote::None) return;
    // The pick column stays empty here, the dashes mark the missed unanimity, and nothing is added
    // to the record.
    if (vote == Vote::FailedUnanimous) {
        cell(at, 4, "----");
        return;
    }
    const bool first = vote == Vote::First;
    int16_t g4 = grade::None;
    switch (kind_) {
        case Kind::Sides:
            cell(at, 2, shortName(first ? g.Visitor : g.Home) + voteCount(vote, v.first, v.second));
            g4 = gradeSpreadPick(first, V, H, g.Line.at(set_));
            break;
        case Kind::Totals:
            cell(at, 2, (first ? "Over" : "Under") + voteCount(vote, v.first, v.second));
            g4 = gradeTotalPick(first, V, H, g.Total.at(set_));
            break;
        case Kind::StraightUp: {
            cell(at, 2, shortName(first ? g.Visitor : g.Home) + voteCount(vote, v.first, v.second));
            g4 = gradeStraightUpPick(first, V, H);
            // The same team is graded a second time, now against the line, so a straight-up win
            // can still be a loss here. It goes into a record of its own.
            const int16_t spread = gradeSpreadPick(first, V, H, g.Line.at(set_));
            cell(at, 5, gradeText(spread));
            spreadRecord_.count(spread);
            break;
        }
    }
    cell(at, 4, gradeText(g4));
    record_.count(g4);
}

std::vector<ConsensusColumn> Report::columns() const {
    switch (kind_) {
        case Kind::Sides:
            return {{2, "The Consensus", 33, 16}, {3, "Score", 33, 8}, {4, "Result ATS", 33, 8}};
        case Kind::Totals:
            return {{2, "The Consensus", 33, 16}, {3, "Actual Total", 33, 8}, {4, "Result", 33, 8}};
        default:
            return {
                {2, "The Consensus", 33, 16}, {3, "Score", 33, 8}, {4, "Result SU", 33, 8}, {5, "Result ATS", 33, 8}};
    }
}

std::string Report::title() const {
    const char* name = kind_ == Kind::Sides    ? "Consensus Sides"
                       : kind_ == Kind::Totals ? "Consensus Totals"
                                               : "Consensus Straight Up";
    return std::string(name) + ":  " + groupCaption(s_, s_.consensus.ConfirmedGroup);
}

void Report::draw() {
    const std::vector<std::string> names = memberNames(s_.consensus.ConfirmedMembers);
    // Returns before the view is hidden, so too few confirmed members leave the screen as it is.
    if (names.size() < 2) return;
    WaitCursor wait(s_.ui());
    PI_HideView(s_);
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(s_.season, s_.sort, s_.settings.Default_Lines, count, first);
    // The old view is already hidden at this point, hence the switch to the empty view instead of
    // a plain return.
    if (count == 0) {
        MD_Switch(s_, view::None);
        return;
    }
    // SortIndex counts from 1 within the run of games: with first at 240 an entry of 3 is game
    // 242. The order is copied because the sort buffers are shared and a later sort would
    // overwrite it.
    for (int16_t i = 1; i <= count; ++i) games_.push_back(first + s_.sort.SortIndex[static_cast<size_t>(i)] - 1);
    votes_.assign(games_.size(), {});
    const RunMembers run = resolveMembers(s_, names);
    const int16_t n = static_cast<int16_t>(run.members.size());
    // One blank row separates the games from the results: 14 games put them in row 16.
    const int16_t results = static_cast<int16_t>(games_.size() + 2);
    PI_InitGrid(s_, results, static_cast<int16_t>(n + memberColumn0()), 0, true);
    for (size_t r = 0; r < games_.size(); ++r) cell(row(r), 1, gameText(game(r)));

    // Straight Up alone warns of an average that cannot be built.
    MemberLoop loop(s_, kind_ == Kind::StraightUp ? FailedWindow::NoVoteWarnOnce : FailedWindow::NoVote);
    // Members are visited in the order the run asks for, but i is still the member's place in the
    // group, so the columns keep the group's order.
    for (size_t i : run.visitOrder)
        if (loop.enter(run.members[i])) memberPicks(static_cast<int16_t>(memberColumn0() + 1 + i));
    loop.finish();

    // Needs the votes of all members, so it cannot be merged into the loop above.
    for (size_t r = 0; r < games_.size(); ++r) decide(r);
    cell(results, 1, "Results");
    cell(results, 4, record_.text());
    if (kind_ == Kind::StraightUp) cell(results, 5, spreadRecord_.text());
    // These are the states found by resolveMembers; the loop does not change them.
    for (int16_t i = 0; i < n; ++i)
        cell(results, static_cast<int16_t>(memberColumn0() + 1 + i),
             memberStateText(run.members[static_cast<size_t>(i)].state));

    std::vector<ConsensusColumn> cols{{1,
                                       kind_ == Kind::Sides    ? "The Line"
                                       : kind_ == Kind::Totals ? "The Total"
                                                               : "Game",
                                       0, 10}};
    for (int16_t i = 0; i < n; ++i)
        cols.push_back(
            {static_cast<int16_t>(memberColumn0() + 1 + i), run.members[static_cast<size_t>(i)].name, 0, 10});
    // The fixed columns are added after the members although they stand to their left; each entry
    // carries its own column number.
    for (const ConsensusColumn& c : columns()) cols.push_back(c);
    consensusTitleAndColumns(s_, title(), cols);
    PI_SetGridColumnColor(s_, 2, kConsensusPickColor);
    PI_ShowView(s_);
}

}  // namespace

// Each call builds a new Report, so votes and records start from zero; draw appends to games_ and
// is meant to run once per object.
void MD_ConsensusSides(Session& s) {
    Report(s, Kind::Sides).draw();
}
void MD_ConsensusTotals(Session& s) {
    Report(s, Kind::Totals).draw();
}
void MD_ConsensusStraightUp(Session& s) {
    Report(s, Kind::StraightUp).draw();
}

}  // namespace zb
