/*
 * Turns the weighted stat ranks of two teams into a margin and a total, then compares both with
 * the game's lines. A prediction for a scheduled game first passes the situation filter, then goes
 * to the edition's model, which fills the stages in the shared formula state; gradePrediction
 * reads the last stage back from there, so it must run after them. Pairings of two teams take a
 * separate path with the opposite sign of margin and no grading. Both paths bring the ranks up to
 * date before reading them, and read weights through one function so that the what-if on home
 * advantage reaches every stage.
 */
#include "formulas/prediction.h"

#include <cmath>

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/ranks_power.h"
#include "season/season_db.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int kWinLossStat = 28;
constexpr int kRankedStats = 32;
// A predicted team: listed in the main list this season, with games in the
// database.
bool predictable(const SeasonDb& db, int16_t team) {
    // The size test comes before any indexing, since the team database is a vector of its own and
    // may be shorter than the team numbers allow.
    if (!db.validTeam(team) || static_cast<size_t>(team) >= db.FMD_Data.size()) return false;
    return db.TeamTable[static_cast<size_t>(team)].Status(db.Current_Year) == 1 &&
           !db.FMD_Data[static_cast<size_t>(team)].TooFewGames;
}

double weight(const PredictionContext& c, int index) { return predictionWeight(c, index); }

// The weighted rank sums of a visitor and a home team: M for the margin
// (positive when the visitor's ranks are worse), T for the total (positive
// when the two defences rank worse than the two offences).
struct RankSums {
    int32_t margin = 0, total = 0;
};

// Weights become whole thousandths so the sums stay integers. With weight 1.5, visitor ranks 20
// and 18 and home ranks 5 and 7, k is 1500 and the margin grows by 1500 * (38 - 12) = 39000.
RankSums rankSums(const PredictionContext& c, const TeamData& v, const TeamData& h) {
    RankSums r;
    for (int s = 1; s <= kRankedStats; ++s) {
        // A stat without weight may have been left unranked, so its ranks must not be read.
        if (s == kWinLossStat || weight(c, s) == 0) continue;
        const long long k = roundEven<int32_t>(weight(c, s) * 1000);
        addTo(r.margin, to32(k * ((v.RankFor(s) + v.RankAgainst(s)) - (h.RankFor(s) + h.RankAgainst(s)))));
        addTo(r.total, to32(k * ((v.RankAgainst(s) + h.RankAgainst(s)) - (v.RankFor(s) + h.RankFor(s)))));
    }
    // The won/loss percent pairs the visitor's against with the home
    // team's own rank only.
    if (weight(c, kWinLossStat) == 0) return r;
    const long long k = roundEven<int32_t>(weight(c, kWinLossStat) * 1000);
    const int32_t d = to32(k * (v.RankAgainst(kWinLossStat) - h.RankFor(kWinLossStat)));
    addTo(r.margin, d);
    addTo(r.total, -static_cast<long long>(d));
    return r;
}

// Half the home advantage goes into the total. A rank sum of 400000, multiplier 1, advantage 3 and
// league average 41 give 2 + 1.5 + 41 = 44.5.
float predictedTotal(const PredictionContext& c, int32_t total, bool homeEdge) {
    const double spread = weight(c, c.profile.SpreadMultiplierParam);
    const double edge = homeEdge ? weight(c, c.profile.HomeAdvantageParam) / 2 : 0.0;
    return toHalfPoint(total * spread / 200000 + edge + c.db.LeagueAvgTotal);
}

int16_t pointsOf(const GameRecord& g, int16_t team) {
    return team == g.Home ? g.HomeStats[1] : g.VisitorStats[1];
}

// With a line of 3 and a result of 7, a pick above the line is won and a pick below it lost;
// equality is a push for either.
int16_t gradeOf(double actual, double line, bool pickAbove) {
    if (actual == line) return grade::Push;
    return (actual > line) == pickAbove ? grade::Won : grade::Lost;
}

// Both ends belong to the window; q is the distance between prediction and line, never negative.
bool insideWindow(const PredictionContext& c, float q) {
    return weight(c, c.profile.LowerWindowParam) <= q && q <= weight(c, c.profile.UpperWindowParam);
}

// Editions that rank stats use the evaluation here, others their own model; an edition with
// neither still gets its game index checked.
GamePrediction evaluate(const PredictionContext& c, int32_t game) {
    if (c.profile.ranksStats()) return PMS_EvaluateFormula(c, game);
    if (c.profile.predictGame) return c.profile.predictGame(c, game);
    return noPrediction(c, predictedGame(c, game));
}

}  // namespace

// Games count from 1. The line set is checked here because gradePrediction indexes the game's
// lines with it unchecked.
const GameRecord& predictedGame(const PredictionContext& c, int32_t game) {
    if (game < 1 || game > c.db.GameTableCount || static_cast<size_t>(game) >= c.db.GameTable.size())
        throw ZbError(err::SubscriptOutOfRange);
    if (c.lineSet < 0 || c.lineSet >= kLineSets) throw ZbError(err::SubscriptOutOfRange);
    return c.db.GameTable[static_cast<size_t>(game)];
}

// Floor, not std::round, sends ties upward on both sides of 0; std::round would turn -1.25 into
// -1.5.
float toHalfPoint(double stage) {
    return static_cast<float>(std::floor(stage * 2 + 0.5) / 2);
}

float settledMargin(double adjusted, float raw) {
    const float rounded = toHalfPoint(adjusted);
    if (rounded == 0.5f) return 1;
    if (rounded == -0.5f) return -1;
    if (rounded == 0) return raw > 0 ? 1.0f : -1.0f;
    return rounded;
}

bool atNeutralSite(const GameRecord& g) {
    return g.GameCode == kNeutralGameCode || g.NeutralFlag == 1;
}

// The context refers into the session and must not outlive it; the line set, limiter and what-if
// flag are copies, so later changes to those settings need a new context.
PredictionContext predictionContext(Session& s) {
    return PredictionContext{s.season, s.profile, s.formulas, s.settings.Default_Lines, s.settings.FormulaSurFilter,
                             s.season.LineShifter.NeutralZeroHomeAdv};
}

double predictionWeight(const PredictionContext& c, int index) {
    if (c.zeroHomeAdvantage && index == c.profile.HomeAdvantageParam) return 0;
    return c.formulas.CurrentFormula.Weights[static_cast<size_t>(index)];
}

// Every stage is overwritten so that none from an earlier game remains. The winner is only a
// placeholder: callers tell this case by the margin.
GamePrediction noPrediction(const PredictionContext& c, const GameRecord& g) {
    c.formulas.PredictedMargin.fill(kNoPrediction);
    c.formulas.PredictedTotal.fill(0);
    GamePrediction p;
    p.winner = g.Home;
    p.loser = g.Visitor;
    p.margin = kNoPrediction;
    p.winnerPoints = g.HomeStats[1];
    p.loserPoints = g.VisitorStats[1];
    return p;
}

GamePrediction gradePrediction(const PredictionContext& c, const GameRecord& g) {
    const float m = c.formulas.PredictedMargin[3];
    const float total = c.formulas.PredictedTotal[3];
    GamePrediction p;
    p.winner = m > 0 ? g.Home : g.Visitor;
    p.loser = m > 0 ? g.Visitor : g.Home;
    p.winnerPoints = pointsOf(g, p.winner);
    p.loserPoints = pointsOf(g, p.loser);
    p.margin = std::fabs(m);
    // Half a score is no result: both points must be in.
    const bool played = g.played();
    if (played) p.straightUpResult = gradeOf(p.winnerPoints, p.loserPoints, true);

    // L: by how much the line expects the home team to win.
    const float line = -(static_cast<float>(g.Line[static_cast<size_t>(c.lineSet)]) / 10.0f);
    // A stored 990 becomes -99, whose absolute value is the no-prediction mark; a stored -30
    // becomes 3, home favoured by 3.
    const bool hasLine = std::fabs(line) != kNoPrediction;
    // With a limiter of 7, a game lined at 7 stays in the straight-up record and one at 7.5 leaves
    // it, as does a game without a line.
    if (c.surFilter != 0 && (!hasLine || std::fabs(line) > c.surFilter)) p.straightUpResult = grade::None;

    if (hasLine && insideWindow(c, std::fabs(m - line)) && m != line) {
        p.sidePick = m > line ? g.Home : g.Visitor;
        if (played) p.sideResult = gradeOf(g.HomeStats[1] - g.VisitorStats[1], line, p.sidePick == g.Home);
    }

    const float overUnder = static_cast<float>(g.Total[static_cast<size_t>(c.lineSet)]) / 10.0f;
    // A total of 0 means the game has none, so nothing is picked.
    if (overUnder != 0 && insideWindow(c, std::fabs(overUnder - total)) && total != overUnder) {
        p.totalPick = total > overUnder ? kOver : kUnder;
        if (played) p.totalResult = gradeOf(g.VisitorStats[1] + g.HomeStats[1], overUnder, p.totalPick == kOver);
    }
    return p;
}

GamePrediction PMS_EvaluateFormula(const PredictionContext& c, int32_t game) {
    const GameRecord& g = predictedGame(c, game);
    if (!predictable(c.db, g.Visitor) || !predictable(c.db, g.Home)) return noPrediction(c, g);
    // Must come before rankSums, which reads the ranks as they stand.
    makeRanksCurrent(c.db, weightedStats(c.formulas.CurrentFormula.Weights));
    const RankSums sums =
        rankSums(c, c.db.FMD_Data[static_cast<size_t>(g.Visitor)], c.db.FMD_Data[static_cast<size_t>(g.Home)]);
    const bool homeEdge = !atNeutralSite(g);
    auto& m = c.formulas.PredictedMargin;
    // The divisor is the 1000 of the scaled weights times 200. A sum of 39000 gives 0.195;
    // multiplier 20 makes it 3.9, home advantage 2.5 makes it 6.4, and it settles at 6.5.
    m[0] = static_cast<float>(sums.margin / 200000.0);
    m[1] = static_cast<float>(m[0] * weight(c, c.profile.SpreadMultiplierParam));
    m[2] = static_cast<float>(m[1] + (homeEdge ? weight(c, c.profile.HomeAdvantageParam) : 0.0));
    m[3] = settledMargin(m[2], m[0]);
    c.formulas.PredictedTotal[3] = predictedTotal(c, sums.total, homeEdge);
    return gradePrediction(c, g);
}

GamePrediction PMS_PredictGame(const PredictionContext& c, int32_t game, const SituationRecord& filter) {
    // Entry 0 switches the filter on; when it is 0 the situation is not even worked out.
    if (filter[0] != 0 && !UT_SituationMatches(filter, UT_GameSituation(c.db, c.lineSet, game))) {
        GamePrediction dropped;
        return dropped;
    }
    return evaluate(c, game);
}

GamePrediction PMS_PredictGame(Session& s, int32_t game, const SituationRecord& filter) {
    return PMS_PredictGame(predictionContext(s), game, filter);
}

// Here `first` stands as the visitor. Unlike the evaluation of a scheduled game, this does not
// turn away teams with too few games.
void IN_PredictGame(const PredictionContext& c, int16_t first, int16_t second, int16_t& winner, int16_t& loser,
                    int32_t game, std::optional<int16_t> gameCode) {
    if (!c.db.validTeam(first) || !c.db.validTeam(second) ||
        c.db.FMD_Data.size() <= static_cast<size_t>(c.db.TeamCount))
        throw ZbError(err::SubscriptOutOfRange);
    makeRanksCurrent(c.db, weightedStats(c.formulas.CurrentFormula.Weights));
    const TeamData& a = c.db.FMD_Data[static_cast<size_t>(first)];
    const TeamData& b = c.db.FMD_Data[static_cast<size_t>(second)];
    // Positive and negative terms are summed apart, as single values.
    float plus = 0, minus = 0;
    // Each sum is rounded to single precision after every term, so merging them or using double
    // could shift a stage. `minus` holds a magnitude and grows with each negative term.
    auto add = [&](double term) {
        if (term > 0)
            plus = static_cast<float>(plus + term);
        else
            minus = static_cast<float>(minus - term);
    };
    for (int s = 1; s <= kRankedStats; ++s) {
        if (weight(c, s) == 0) continue;  // its terms are 0
        // This 100 and the later halving make the same 200 as in PMS_EvaluateFormula.
        const double w = weight(c, s) / 100;
        if (s == kWinLossStat) {
            add(w * (b.RankFor(s) - a.RankFor(s)));
            continue;
        }
        add(w * (b.RankAgainst(s) - a.RankFor(s)));
        add(w * (b.RankFor(s) - a.RankAgainst(s)));
    }
    bool homeEdge = true;
    // A given code wins over the game, whose neutral flag is then not looked at.
    if (gameCode)
        homeEdge = *gameCode != kNeutralGameCode;
    else if (game != 0)
        homeEdge = !atNeutralSite(predictedGame(c, game));
    auto& m = c.formulas.PredictedMargin;
    m[0] = static_cast<float>((static_cast<double>(plus) - minus) / 2);
    m[1] = static_cast<float>(m[0] * weight(c, c.profile.SpreadMultiplierParam));
    // Subtracted because a positive margin favours the visiting `first`: 4 with an advantage of
    // 2.5 leaves 1.5.
    m[2] = static_cast<float>(m[1] - (homeEdge ? weight(c, c.profile.HomeAdvantageParam) : 0.0));
    m[3] = settledMargin(m[2], m[0]);
    winner = m[3] > 0 ? first : second;
    loser = m[3] > 0 ? second : first;
    c.formulas.PredictedTotal[3] = predictedTotal(c, rankSums(c, a, b).total, homeEdge);
}

SituationRecord UT_GameSituation(const SeasonDb& db, int16_t lineSet, int32_t game) {
    if (game < 1 || game > db.GameTableCount || lineSet < 0 || lineSet >= kLineSets)
        throw ZbError(err::SubscriptOutOfRange);
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    SituationRecord s = EmptySituation;
    s[1] = static_cast<int16_t>(FN_Month(g.Date));
    s[2] = static_cast<int16_t>(FN_Weekday(g.Date));
    // A game without a line (990) reads as a home underdog.
    s[3] = roundEven<int16_t>(g.Line[static_cast<size_t>(lineSet)] / 10.0) > 0 ? 1 : 2;
    // Code 5, the neutral site, therefore shares type 4 in the filter.
    s[4] = g.GameCode > 4 ? 4 : g.GameCode;
    return s;
}

// A 0 in the filter accepts anything: month 10 with the rest 0 matches every October game. Entry 0
// is the switch and is not compared.
bool UT_SituationMatches(const SituationRecord& filter, const SituationRecord& situation) {
    for (int i = 1; i <= 4; ++i)
        if (filter[static_cast<size_t>(i)] != 0 && filter[static_cast<size_t>(i)] != situation[static_cast<size_t>(i)])
            return false;
    return true;
}

std::string gradeText(int16_t g) {
    switch (g) {
        case grade::Won: return "WON";
        case grade::Lost: return "LOST";
        case grade::Push: return "PUSH";
        default: return {};
    }
}

}  // namespace zb
