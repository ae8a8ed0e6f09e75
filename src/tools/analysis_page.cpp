/*
 * Builds the detailed analysis page from the pairing in the row detail inputs, the prediction
 * stages and the current formula's weights. analysisPage checks the indexes, fills the title and
 * text columns, then brings the ranks up to date and scales them into bars. Last it asks
 * predictSidesNote for a second prediction to compare with the page's own. That prediction works
 * on the same formula state, so the margin and total stages are saved and put back around it.
 */
#include "tools/analysis_page.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "formulas/prediction.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "season/ranks_power.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int kWinLossStat = 28;
// The largest rank difference a bar is scaled to: two pairs of ranks, or
// one pair for the won/loss percent.
constexpr double kRankSpan = 56, kWinLossSpan = 28;

// Sets each team's rank for the statistic against the other's rank against it, adds both
// differences and scales the sum to the axis, cutting toward zero. With visitor ranks 10 for and 5
// against, and home ranks 15 for and 20 against, d = (10 - 20) + (5 - 15) = -20, and -20 / 56 * 27
// = -9.6 gives -9, a bar toward the visitor.
int16_t barOf(const TeamData& v, const TeamData& h, int s) {
    // Only the two RankFor values count here, hence the halved span: a difference of -14 gives -14
    // / 28 * 27 = -13.5, cut to -13.
    if (s == kWinLossStat) return static_cast<int16_t>(std::trunc((v.RankFor(s) - h.RankFor(s)) / kWinLossSpan * kBarAxis));
    const int d = (v.RankFor(s) - h.RankAgainst(s)) + (v.RankAgainst(s) - h.RankFor(s));
    return static_cast<int16_t>(std::trunc(d / kRankSpan * kBarAxis));
}

std::string tenths(double v) { return formatNumber(v, "##0.0"); }

std::string lineText(const SeasonDb& db, const GameRecord& g, int16_t lineSet, int16_t visitor, int16_t home) {
    // Lines are stored in tenths of a point, positive when the visitor is favoured: 35 reads
    // "visitor by 3.5", -35 "home by 3.5". A stored 990 or -990 means there is no line.
    float line = g.Line[static_cast<size_t>(lineSet)] / 10.0f;
    const int16_t favourite = line >= 0 ? visitor : home;
    if (std::fabs(line) == 99) return "None";
    return db.TeamTable[static_cast<size_t>(favourite)].ShortName + " by " + tenths(std::fabs(line));
}

// The Predict Sides prediction of the game, when it is not the page's.
std::string predictSidesNote(Session& s, int32_t game, int16_t favourite, float margin) {
    FormulaState& f = s.formulas;
    // Copies, not references: they have to survive PMS_PredictGame so that the page's own stages
    // can be restored after it.
    const auto stages = std::make_pair(f.PredictedMargin, f.PredictedTotal);
    const GamePrediction p = PMS_PredictGame(s, game, f.CurrentFormula.Situation);
    std::tie(f.PredictedMargin, f.PredictedTotal) = stages;
    if (p.winner == 0 || p.margin == kNoPrediction) return "Predict Sides shows no prediction for this game.";
    // The margins are compared unrounded, and the caller passes its margin without a sign.
    if (p.winner == favourite && p.margin == margin) return {};
    return "Predict Sides shows: " + rtrim(s.season.TeamTable[static_cast<size_t>(p.winner)].ShortName) + " by " +
           tenths(p.margin);
}

}  // namespace

AnalysisPage analysisPage(Session& s) {
    SeasonDb& db = s.season;
    const RowDetailInputs& in = s.output.detail;
    const int16_t visitor = in.DetailVisitor, home = in.DetailHome;
    // Everything below indexes the tables without further checks, so this has to come first. A
    // DetailGameIndex of 0 passes: it stands for a pairing that has no game in the table.
    if (!db.validTeam(visitor) || !db.validTeam(home) || db.FMD_Data.size() <= static_cast<size_t>(db.TeamCount) ||
        in.DetailGameIndex < 0 || in.DetailGameIndex > db.GameTableCount)
        throw ZbError(err::SubscriptOutOfRange);
    const int16_t lineSet = s.settings.Default_Lines;
    const GameRecord* game = in.DetailGameIndex > 0 ? &db.GameTable[static_cast<size_t>(in.DetailGameIndex)] : nullptr;
    const auto& w = s.formulas.CurrentFormula.Weights;
    // A reference to the live stages, so each value is read out before predictSidesNote starts its
    // own prediction.
    const auto& m = s.formulas.PredictedMargin;
    const TeamRecord& v = db.TeamTable[static_cast<size_t>(visitor)];
    const TeamRecord& h = db.TeamTable[static_cast<size_t>(home)];

    // The home advantage as IN_PredictGame applied it: the game type given
    // with a pairing, else the game's own code and site.
    const bool homeEdge = game ? !atNeutralSite(*game) : s.ui().dialog.DialogMode != kNeutralGameCode;
    AnalysisPage page;
    page.title = v.Place + " " + v.Nickname + (homeEdge ? " at " : " vs. ") + h.Place + " " + h.Nickname;
    page.columns[0] = {"Point Spread:", "Multiplier:", "Adjusted Point Spread:", "Home Field Advantage:"};
    // The stages carry the favourite in their sign; the columns show sizes only, and the team is
    // named just in the prediction line.
    page.columns[1] = {tenths(std::fabs(m[0])), formatNumber(w[static_cast<size_t>(s.profile.SpreadMultiplierParam)], "##0.00"),
                       tenths(std::fabs(m[1])),
                       formatNumber(homeEdge ? w[static_cast<size_t>(s.profile.HomeAdvantageParam)] : 0.0, "##0.00")};
    page.columns[2] = {"Prediction:", "Line:", "Predicted Total:", "Over/Under:"};
    // A final margin above 0 favours the visitor, otherwise the home team is named: -4.5 reads as
    // the home team by 4.5.
    const int16_t favourite = m[3] > 0 ? visitor : home;
    // Also in tenths, 455 being 45.5; a total of 0 counts as not set and shows "None".
    const float total = game ? game->Total[static_cast<size_t>(lineSet)] / 10.0f : 0;
    page.columns[3] = {rtrim(db.TeamTable[static_cast<size_t>(favourite)].ShortName) + " by " + tenths(std::fabs(m[3])),
                       game ? lineText(db, *game, lineSet, visitor, home) : "None",
                       tenths(s.formulas.PredictedTotal[3]), total != 0 ? tenths(total) : "None"};

    // The bars read ranks from FMD_Data, so these must be current before the loop.
    makeRanksCurrent(db);
    const TeamData& vd = db.FMD_Data[static_cast<size_t>(visitor)];
    const TeamData& hd = db.FMD_Data[static_cast<size_t>(home)];
    for (int stat = 1; stat <= kAnalysisStats; ++stat) {
        AnalysisBar& bar = page.bars[static_cast<size_t>(stat)];
        const double weight = w[static_cast<size_t>(stat)];
        bar.value = barOf(vd, hd, stat);
        bar.weighted = weight != 0;
        // The at() call throws if the profile names fewer statistics than the page has bars.
        bar.label = s.profile.StatNames.at(static_cast<size_t>(stat)) + " (" + formatNumber(weight, "#0.0") + "%)  ";
    }
    page.visitorShort = v.ShortName;
    page.homeShort = h.ShortName;
    if (game) page.note = predictSidesNote(s, in.DetailGameIndex, favourite, std::fabs(m[3]));
    return page;
}

}  // namespace zb
