/*
 * Rates the main-list teams from their margins and schedules, then predicts a game from the
 * difference and the sum of two ratings. FMS_RateTeams works in fixed point inside FMD_Power and
 * turns the results into floating-point Power values at the end. PMS_EvaluateFormula reads those
 * values, so the ratings must have been made before a prediction is asked for. Both take the home
 * advantage from the same formula parameter and drop it for game codes of 4 and up.
 * FMS_GamesForDate stands apart and fills WeekGames from the game table.
 */
#include "editions/college_model.h"

#include <algorithm>
#include <vector>

#include "editions/fixed_point.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/team_database.h"

namespace zb::college {

namespace {

constexpr int kPasses = 3;
constexpr int kRatedAfterGames = 2;  // more games than this: Rating = Base + SOS
constexpr int16_t kFirstCodeWithoutVenue = 4;

// The sign is tested before the cast, which would turn -1 into a huge index; operator[] on a span
// does no checking of its own.
double weight(std::span<const double> w, int index) {
    if (index < 0 || static_cast<size_t>(index) >= w.size()) throw ZbError(err::SubscriptOutOfRange);
    return w[static_cast<size_t>(index)];
}

// The conference adjustment in whole points. Conference 0 takes the
// Non-Division-1 weight, as stored formulas expect; a conference past the
// formula's adjustment slots adjusts by nothing.
int32_t conferenceAdjustment(const EditionProfile& p, std::span<const double> w, int16_t conference) {
    // With 22 parameters and NonDivisionParam 7, conferences 1 to 15 take weights 8 to 22, and
    // conference 16 gives 0 instead of running past the last weight.
    if (conference < 0 || conference > p.FormulaParamCount - p.NonDivisionParam) return 0;
    return roundEven<int32_t>(weight(w, p.NonDivisionParam + conference));
}

}  // namespace

void FMS_RateTeams(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx) {
    const std::span<const double> w = ctx.weights;
    db.FMD_Power.assign(static_cast<size_t>(db.TeamCount) + 1, PowerRecord{});
    auto power = [&](int16_t team) -> PowerRecord& { return db.FMD_Power.at(static_cast<size_t>(team)); };
    auto data = [&](int16_t team) -> const TeamData& { return db.FMD_Data.at(static_cast<size_t>(team)); };
    const int year = db.Current_Year;
    const std::span<const int16_t> teams = db.mainListTeams();

    for (const int16_t t : teams) {
        const TeamData& d = data(t);
        PowerRecord& r = power(t);
        // A margin sum of 45 over 4 games becomes 4500000 / 4 = 1125000, or 11.25 points. The
        // product is formed in 64 bits so that to32 still sees an overflow.
        r.Base = perGameFixed(to32(int64_t{d.MOV} * kRatingPoint), d.GameCount);
        const int32_t adjust = conferenceAdjustment(p, w, db.TeamTable.at(static_cast<size_t>(t)).Conference(year));
        r.Base = to32(int64_t{r.Base} + to32(int64_t{adjust} * kRatingPoint));
        r.Rating = r.Base;
    }

    // Each team's schedule once: per game the opponent and the venue term,
    // the opponent's value left to each pass.
    struct Meeting {
        int16_t opponent;  // 0: a second-list team, valued at Non-Division-1
        int32_t venue;
    };
    const int32_t home = roundEven<int32_t>(weight(w, p.HomeAdvantageParam) * kRatingPoint);
    // Fractions survive here, 2.5 becoming 250000, whereas conferenceAdjustment rounds the same
    // weight to 2 whole points.
    const int32_t nonDivision = roundEven<int32_t>(weight(w, p.NonDivisionParam) * kRatingPoint);
    std::vector<Meeting> meetings;
    // Entries k and k + 1 bound the games of team k in the flat list: game counts of 3 and 2 give
    // 0, 3, 5. The extra last entry closes the range of the final team.
    std::vector<size_t> firstMeeting(teams.size() + 1, 0);
    for (size_t k = 0; k < teams.size(); ++k) {
        const int16_t t = teams[k];
        const TeamData& d = data(t);
        firstMeeting[k] = meetings.size();
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            const GameRecord& g = db.GameTable.at(static_cast<size_t>(d.GameList.at(static_cast<size_t>(i))));
            const bool visitor = g.Visitor == t;
            const int16_t opponent = visitor ? g.Home : g.Visitor;
            // The term is added to the opponent's value, so an opponent met on its own field
            // counts for more and one met at home for less.
            int32_t venue = visitor ? home : -home;
            if (g.GameCode >= kFirstCodeWithoutVenue || g.NeutralFlag == 1) venue = 0;
            const bool secondList = db.TeamTable.at(static_cast<size_t>(opponent)).Status(year) >= 2;
            meetings.push_back({secondList ? int16_t{0} : opponent, venue});
        }
    }
    firstMeeting[teams.size()] = meetings.size();

    for (int pass = 1; pass <= kPasses; ++pass) {
        // Every schedule of a pass is measured before any rating moves.
        for (size_t k = 0; k < teams.size(); ++k) {
            int32_t sum = 0;
            for (size_t m = firstMeeting[k]; m < firstMeeting[k + 1]; ++m) {
                const Meeting& x = meetings[m];
                const int32_t value = x.opponent == 0 ? nonDivision : db.FMD_Power[static_cast<size_t>(x.opponent)].Rating;
                addTo(sum, to32(int64_t{value} + x.venue));
            }
            power(teams[k]).SOS = perGameFixed(sum, data(teams[k]).GameCount);
        }
        // Rating is rebuilt from the unchanged Base, so a further pass replaces the schedule term
        // and does not pile it up. A team with one or two games keeps Rating = Base but still has
        // its SOS.
        for (const int16_t t : teams)
            if (data(t).GameCount > kRatedAfterGames) power(t).Rating = to32(int64_t{power(t).Base} + power(t).SOS);
    }

    const double multiplier = weight(w, p.SpreadMultiplierParam);
    const bool byWins = weight(w, p.UseWinPctParam) != 0;
    for (const int16_t t : teams) {
        const TeamData& d = data(t);
        PowerRecord& r = power(t);
        r.Power = shownPoints(r.Rating, multiplier);
        if (byWins) {
            // Ties count as games not won.
            const float won = d.GameCount > 0
                                  ? static_cast<float>(static_cast<double>(d.Record[rec::Overall + rec::Won]) / d.GameCount)
                                  : 0.0f;
            // At a won share of 0.75 a Power of 10 becomes 7.5 and one of -10 becomes -2.5, so a
            // good record helps on both sides of zero. Without games a positive Power drops to 0
            // and a negative one stays.
            r.Power = r.Power > 0 ? r.Power * won : r.Power * (1 - won);
        }
        r.Opp_Power = shownPoints(r.SOS, multiplier);
    }
}

GamePrediction PMS_EvaluateFormula(const PredictionContext& c, int32_t game) {
    const GameRecord& g = predictedGame(c, game);
    const SeasonDb& db = c.db;
    auto listed = [&](int16_t team) {
        return db.validTeam(team) && db.TeamTable[static_cast<size_t>(team)].Status(db.Current_Year) == 1;
    };
    if (!listed(g.Visitor) || !listed(g.Home)) return noPrediction(c, g);
    // The two lookups below are unchecked, so a rating table that is too short for the team
    // numbers must be stopped here.
    if (db.FMD_Power.size() <= static_cast<size_t>(db.TeamCount)) throw ZbError(err::SubscriptOutOfRange);
    const float visitor = db.FMD_Power[static_cast<size_t>(g.Visitor)].Power;
    const float home = db.FMD_Power[static_cast<size_t>(g.Home)].Power;

    const float m0 = home - visitor;
    const float t0 = visitor + home;
    const bool homeEdge = g.GameCode < kFirstCodeWithoutVenue && g.NeutralFlag == 0;
    const double edge = homeEdge ? c.formulas.CurrentFormula.Weights.at(static_cast<size_t>(c.profile.HomeAdvantageParam)) : 0.0;
    // With home 20, visitor 14 and an edge of 3, the margin goes from 6 to 9 and the total from 34
    // to 37; t2 is then 18.5 plus the league average.
    const float m1 = homeEdge ? static_cast<float>(m0 + edge) : m0;
    const float t1 = homeEdge ? static_cast<float>(t0 + edge) : t0;
    const float t2 = t1 / 2 + db.LeagueAvgTotal;
    // The third margin stage repeats the adjusted one: Pool Picks sorts by it.
    c.formulas.PredictedMargin = {m0, m1, m1, settledMargin(m1, m0)};
    c.formulas.PredictedTotal = {t0, t1, t2, toHalfPoint(t2)};
    return gradePrediction(c, g);
}

int16_t FMS_GamesForDate(SeasonDb& db, int16_t date) {
    db.WeekGames.assign(1, 0);
    // The loop ends at the first game of another date, so it relies on the games of one date lying
    // together in GameTable.
    for (int32_t i = FMS_FirstGameOfDate(db, date);
         i <= db.GameTableCount && db.GameTable[static_cast<size_t>(i)].Date == date; ++i)
        db.WeekGames.push_back(i);
    // Entry 0 is a filler that makes the games count from 1: three games give a size of 4 and a
    // count of 3. The count is taken before the closing 0 is added for an empty date.
    const int16_t count = to16(static_cast<long long>(db.WeekGames.size()) - 1);
    if (count == 0) db.WeekGames.push_back(0);
    return count;
}

}  // namespace zb::college
