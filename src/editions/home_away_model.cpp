/*
 * Rates each main-list team twice, at home and on the road, and predicts a game from the home
 * team's home rating and the visitor's away rating. FMS_RateTeams goes from bases to schedule
 * strengths to ratings in fixed point, then stores floating-point powers in FMD_Power.
 * PMS_EvaluateFormula needs those powers and adds the weights for home stand, road trip and home
 * advantage.
 */
#include "editions/home_away_model.h"

#include <algorithm>
#include <span>

#include "editions/fixed_point.h"
#include "formulas/prediction.h"
#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/team_database.h"

namespace zb::proBasketball {

namespace {

constexpr int kRatedAfterGames = 2;  // more games than this: ratings take the schedule in
constexpr int16_t kLongestStretch = 6;  // the sixth weight stands for "more than 5"

double weight(const PredictionContext& c, int index) {
    return c.formulas.CurrentFormula.Weights.at(static_cast<size_t>(index));
}

// A home stand or road trip as it picks its weight: 1..6. A count of 0 (a
// game entered by hand) takes the first weight, never another parameter's.
int16_t stretch(int16_t count) {
    // A ninth straight game is treated as 6, which keeps the index inside its own group of six
    // weights.
    return std::clamp<int16_t>(count, 1, kLongestStretch);
}

}  // namespace

void FMS_RateTeams(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx) {
    db.FMD_Power.assign(static_cast<size_t>(db.TeamCount) + 1, PowerRecord{});
    auto power = [&](int16_t team) -> PowerRecord& { return db.FMD_Power.at(static_cast<size_t>(team)); };
    auto data = [&](int16_t team) -> const TeamData& { return db.FMD_Data.at(static_cast<size_t>(team)); };
    const std::span<const int16_t> teams = db.mainListTeams();

    for (const int16_t t : teams) {
        const TeamData& d = data(t);
        PowerRecord& r = power(t);
        // The rating starts as the base because the schedule loop below reads ratings. A home
        // margin of 30 over 4 games gives 3000000 / 4 = 750000, or 7.5 points.
        r.Home_Rating = r.Home_Base = perGameFixed(to32(int64_t{d.Home_MOV} * kRatingPoint), d.HomeCount);
        r.Away_Rating = r.Away_Base = perGameFixed(to32(int64_t{d.Away_MOV} * kRatingPoint), d.AwayCount);
    }
    // One pass, every schedule from the opponents' bases.
    for (const int16_t t : teams) {
        const TeamData& d = data(t);
        int32_t home = 0, away = 0;
        for (int16_t k = 1; k <= d.GameCount; ++k) {
            const GameRecord& g = db.GameTable.at(static_cast<size_t>(d.GameList.at(static_cast<size_t>(k))));
            // A road game is measured by the host's home rating, a home game by the visitor's away
            // rating.
            if (g.Visitor == t)
                addTo(away, power(g.Home).Home_Rating);
            else
                addTo(home, power(g.Visitor).Away_Rating);
        }
        power(t).Home_SOS = perGameFixed(home, d.HomeCount);
        power(t).Away_SOS = perGameFixed(away, d.AwayCount);
    }
    // Kept as a separate loop so that no rating moves while schedules are still being summed;
    // merged, the result would depend on the order of the teams.
    for (const int16_t t : teams) {
        if (data(t).GameCount <= kRatedAfterGames) continue;
        PowerRecord& r = power(t);
        r.Home_Rating = to32(int64_t{r.Home_Base} + r.Home_SOS);
        r.Away_Rating = to32(int64_t{r.Away_Base} + r.Away_SOS);
    }

    const size_t spread = static_cast<size_t>(p.SpreadMultiplierParam);
    if (spread >= ctx.weights.size()) throw ZbError(err::SubscriptOutOfRange);
    const double multiplier = ctx.weights[spread];
    for (const int16_t t : teams) {
        PowerRecord& r = power(t);
        r.Home_Power = shownPoints(r.Home_Rating, multiplier);
        r.Away_Power = shownPoints(r.Away_Rating, multiplier);
        // The overall power is the plain mean of the two, however unevenly home and road games are
        // spread.
        r.Power = (r.Home_Power + r.Away_Power) / 2;
        r.Opp_Home_Power = shownPoints(r.Home_SOS, multiplier);
        r.Opp_Away_Power = shownPoints(r.Away_SOS, multiplier);
        r.Opp_Power = (r.Opp_Home_Power + r.Opp_Away_Power) / 2;
    }
}

GamePrediction PMS_EvaluateFormula(const PredictionContext& c, int32_t game) {
    const GameRecord& g = predictedGame(c, game);
    const SeasonDb& db = c.db;
    // An invalid team number is an error here, not a game without a prediction, and the check also
    // covers the unchecked lookups below.
    if (!db.validTeam(g.Visitor) || !db.validTeam(g.Home) || db.FMD_Power.size() <= static_cast<size_t>(db.TeamCount))
        throw ZbError(err::SubscriptOutOfRange);
    const PowerRecord& visitor = db.FMD_Power[static_cast<size_t>(g.Visitor)];
    const PowerRecord& home = db.FMD_Power[static_cast<size_t>(g.Home)];
    const EditionProfile& p = c.profile;

    const float m0 = home.Home_Power - visitor.Away_Power;
    const float t0 = visitor.Away_Power + home.Home_Power;
    float m1 = m0, t1 = t0;
    if (g.GameCode > 0 && g.NeutralFlag == 0) {
        // The third game of a home stand takes parameter 12 + 3 - 1 = 14.
        const double homeStand = weight(c, p.HomeGameParam + stretch(g.HomeStand) - 1);
        const double roadTrip = weight(c, p.RoadGameParam + stretch(g.RoadTrip) - 1);
        const double edge = weight(c, p.HomeAdvantageParam);
        // The road weight is subtracted from the margin but added to the total. With weights 1 for
        // the stand, -2 for the trip and an edge of 3, a margin of 4 becomes 10 while the total
        // rises by 2.
        m1 = static_cast<float>(m0 + homeStand - roadTrip + edge);
        t1 = static_cast<float>(t0 + homeStand + roadTrip + edge);
    }
    const float t2 = t1 / 2 + db.LeagueAvgTotal;
    // The third margin stage repeats the adjusted one: Pool Picks sorts by it.
    c.formulas.PredictedMargin = {m0, m1, m1, settledMargin(m1, m0)};
    c.formulas.PredictedTotal = {t0, t1, t2, toHalfPoint(t2)};
    return gradePrediction(c, g);
}

}  // namespace zb::proBasketball
