/*
 * Turns the selected grid row into the inputs of a detail window and opens that window.
 * openRowDetail picks the opener by the current view; the opener finds what the row stands for,
 * fills RowDetailInputs and, for some windows, DialogMode, and calls the registered window last,
 * so that its inputs are complete. An opener returns without a message when its window is not
 * registered or the row leads to nothing. The two prediction views find their game through the
 * rotation order instead of the row subjects.
 */
#include "output/row_detail.h"

#include <cstdlib>
#include <optional>

#include "season/numeric.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr size_t kRecordTextLength = 20;

// Rows and columns count from 1. The pointer leads into the grid's own data, so it must not be
// kept across a change of the grid.
const std::string* cellOf(const GridData& g, int32_t row, int32_t column) {
    if (row < 1 || row > g.rows() || column < 1 || column > g.columns()) return nullptr;
    return &g.at(row, column);
}

// The team of the view's subject in the main list, 0 when there is none.
int16_t subjectTeam(const Session& s) {
    const SeasonDb& db = s.season;
    const int16_t p = s.shell.subjects.TeamPosition;
    // Positions count from 1 and index the vector directly, so its size must be greater than p,
    // not just equal to it.
    if (p < 1 || p > db.FMD_Class1_Count || static_cast<size_t>(p) >= db.Class1Teams.size()) return 0;
    const int16_t t = db.Class1Teams[static_cast<size_t>(p)];
    return db.validTeam(t) ? t : 0;
}

const GameRecord* gameAt(const SeasonDb& db, int32_t g) {
    // Index 0 is never a game, which lets callers pass 0 for "none" and get null back.
    return g >= 1 && g <= db.GameTableCount ? &db.GameTable[static_cast<size_t>(g)] : nullptr;
}

void teamPageGame(Session& s, int32_t r) {
    SeasonDb& db = s.season;
    auto& open = s.output.detailWindows.editGame;
    const std::optional<int32_t> g = s.output.grid.data.subject(r, RowSubjectKind::Game);
    if (!open || !g) return;
    const GameRecord* game = gameAt(db, *g);
    if (!game || !db.validTeam(game->Visitor) || !db.validTeam(game->Home)) return;
    // Inputs are written only after every check has passed, so a row that opens nothing leaves the
    // earlier values as they were.
    s.ui().dialog.DialogMode = *g;
    RowDetailInputs& in = s.output.detail;
    in.WindowCaption = db.TeamTable[static_cast<size_t>(game->Visitor)].Place + " at " +
                       db.TeamTable[static_cast<size_t>(game->Home)].Place;
    in.BoxScoreViewOnly = true;
    open(s);
}

}  // namespace

// The row's game must have a line (Predict Sides) or a total (Predict
// Totals) of its own; what the grid last held says nothing about it.
int32_t predictionRowGame(Session& s, int32_t r, bool sides) {
    SeasonDb& db = s.season;
    const int16_t lineSet = s.settings.Default_Lines;
    int16_t n = 0;
    int32_t g0 = 0;
    UT_GamesInRotationOrder(db, s.sort, lineSet, n, g0);
    if (r < 1 || r > n || static_cast<size_t>(r) >= s.sort.SortIndex.size()) return 0;
    // SortIndex counts the date's games from 1 and g0 is the table index of the first: with g0 =
    // 101 and an entry of 5, the game is 105.
    const int32_t g = g0 + s.sort.SortIndex[static_cast<size_t>(r)] - 1;
    const GameRecord* game = gameAt(db, g);
    if (!game || lineSet < 0 || lineSet >= kLineSets) return 0;
    // kNoLine marks a missing line with either sign, hence abs; a missing total is 0.
    if (sides ? std::abs(game->Line[static_cast<size_t>(lineSet)]) == kNoLine
              : game->Total[static_cast<size_t>(lineSet)] == 0)
        return 0;
    return g;
}

void openGameDetail(Session& s, int32_t g, bool predict) {
    RowDetailWindows& w = s.output.detailWindows;
    const GameRecord* game = gameAt(s.season, g);
    if (!w.detailedPrediction || !game) return;
    RowDetailInputs& in = s.output.detail;
    in.DetailGameIndex = g;
    // Runs before the window opens, so that the window finds the prediction in place.
    if (predict && w.predictGame) w.predictGame(s, game->Visitor, game->Home, g);
    in.DetailVisitor = game->Visitor;
    in.DetailHome = game->Home;
    const bool neutral = s.profile.edition != Edition::PF && game->NeutralFlag != 0;
    // The offset carries the neutral site inside the game code: code 12 becomes 1012.
    s.ui().dialog.DialogMode = game->GameCode + (neutral ? kNeutralSiteMode : 0);
    w.detailedPrediction(s);
}

void openTrendHistory(Session& s, int32_t r) {
    auto& open = s.output.detailWindows.history;
    const GridData& g = s.output.grid.data;
    const std::optional<int32_t> code = g.subject(r, RowSubjectKind::Trend);
    if (!open || !code) return;
    s.ui().dialog.DialogMode = *code;
    RowDetailInputs& in = s.output.detail;
    in.HistoryTrendCount = 0;
    // Entry 0 is a placeholder, so the trends stand at 1 to HistoryTrendCount.
    in.HistoryTrends.assign(1, HistoryTrendEntry{});
    // Pairs of grid column and result column: column 4 holds the spread record, 6 the over/under
    // and 8 the straight-up one.
    const std::pair<int32_t, int16_t> resultColumns[] = {{4, 4}, {6, 7}, {8, 1}};
    for (auto [column, result] : resultColumns) {
        const std::string* cell = cellOf(g, r, column);
        // Only records marked with an asterisk are handed over. If none is marked, the window
        // still opens, with a count of 0.
        if (!cell || cell->find('*') == std::string::npos) continue;
        std::string record = left(*cell, kRecordTextLength);
        // Brings the record to exactly 20 characters; "30-12*" gets 14 blanks.
        record.resize(kRecordTextLength, ' ');
        in.HistoryTrends.push_back({result, record});
        ++in.HistoryTrendCount;
    }
    in.HistoryAddAllowed = true;
    open(s);
}

void openStatChart(Session& s, int32_t r, bool oneTeam) {
    auto& open = s.output.detailWindows.statView;
    if (!open) return;
    RowDetailInputs& in = s.output.detail;
    const GridData& g = s.output.grid.data;
    // The row supplies one half of the pair and the view the other: the row's statistic for the
    // view's team, or the row's team for the view's statistic.
    if (oneTeam) {
        const int16_t t = subjectTeam(s);
        const std::optional<int32_t> stat = g.subject(r, RowSubjectKind::Stat);
        if (!t || !stat) return;
        in.ChartStat = to16(*stat);
        in.ChartTeam = t;
    } else {
        const std::optional<int32_t> t = g.subject(r, RowSubjectKind::Team);
        if (!t || !s.season.validTeam(*t)) return;
        in.ChartTeam = static_cast<int16_t>(*t);
        in.ChartStat = s.shell.subjects.StatNumber;
    }
    open(s);
}

void openPowerGraph(Session& s, int32_t r) {
    auto& open = s.output.detailWindows.power;
    if (!open) return;
    // This window gets the row number itself, not a row subject.
    s.ui().dialog.DialogMode = r;
    s.output.detail.WindowCaption = kPowerGraphCaption;
    open(s);
}

int32_t selectedGridRow(const Session& s) {
    const int32_t r = s.output.grid.CurrentRow;
    // A current row past the end of the data counts as no selection.
    return r >= 1 && r <= s.output.grid.data.rows() ? r : 0;
}

void openRowDetail(Session& s) {
    const int32_t r = selectedGridRow(s);
    if (r == 0) return;
    switch (s.shell.CurrentView) {
        case view::TeamPage: teamPageGame(s, r); break;
        // When predictionRowGame returns 0, openGameDetail finds no game and opens nothing.
        case view::PredictSides: openGameDetail(s, predictionRowGame(s, r, true), true); break;
        case view::PredictTotals: openGameDetail(s, predictionRowGame(s, r, false), true); break;
        case view::TeamHistory: openTrendHistory(s, r); break;
        case view::StatsByTeam: openStatChart(s, r, true); break;
        case view::StatsByCategory: openStatChart(s, r, false); break;
        case view::PowerRatingCharts: openPowerGraph(s, r); break;
        default: break;
    }
}

}  // namespace zb
