/*
 * Builds small leagues from a seed and draws settings and trend queries that fit them, so a
 * failing case can be repeated from its number. Apart from the edition, which the seed gives
 * directly, the choices come from one generator passed by reference, so an added or removed draw
 * shifts the later ones. A caller loads the league first, then draws the settings, then the
 * queries: a query takes team, date and game positions from the loaded database and its line from
 * the chosen line set. The standard distributions may give other numbers under another library.
 */
#include "random_league.h"

#include "season/fn_text.h"
#include "trends/trend_vocabulary.h"

namespace zb::test {

namespace {

// Both ends are included, and lo must not exceed hi.
int pick(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}
bool chance(std::mt19937& rng, double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng) < p;
}
// An empty v would ask for a position from 0 to -1, so it must hold something. The result refers
// into v; callers that pass a temporary copy the value within the same expression.
template <class T>
const T& oneOf(std::mt19937& rng, const std::vector<T>& v) {
    return v[static_cast<size_t>(pick(rng, 0, static_cast<int>(v.size()) - 1))];
}

// One line in ten lies from 20.0 to 32.0 in tenths, the rest from 0 to 45.0 in half points: a draw
// of 7 gives 35 tenths, so 3.5 or -3.5.
double randomLine(std::mt19937& rng) {
    const int tenths = chance(rng, 0.1) ? pick(rng, 200, 320) : pick(rng, 0, 90) * 5;
    return (chance(rng, 0.5) ? -tenths : tenths) / 10.0;
}

}  // namespace

RandomLeague randomLeague(uint32_t seed) {
    std::mt19937 rng(seed);
    const Edition editions[] = {Edition::PF, Edition::CB, Edition::PH};
    RandomLeague L;
    L.fx = std::make_unique<FixtureBuilder>(editions[seed % 3]);
    FixtureBuilder& fx = *L.fx;
    fx.conference("East", "E", {{"North", "N"}, {"South", "S"}});
    fx.conference("West", "W", {{"Coast", "C"}, {"Hills", "H"}, {"Plains", "P"}});
    fx.conference("Solo", "S", {{"Only", "O"}});
    L.confCodes = {101, 102, 201, 202, 203, 301};
    const int teams = pick(rng, 6, 9);
    const int firstYear = pick(rng, 2019, 2020);
    for (int t = 1; t <= teams; ++t) {
        FixtureTeam& team = fx.team("Team " + std::to_string(t), "Nick" + std::to_string(t));
        team.member(oneOf(rng, L.confCodes)).stadiumKind(static_cast<int16_t>(pick(rng, 0, 5)));
        if (chance(rng, 0.3)) team.member(pick(rng, firstYear, 2021), oneOf(rng, L.confCodes), 1);
        if (chance(rng, 0.2)) team.stadiumKind(pick(rng, firstYear, 2021), static_cast<int16_t>(pick(rng, 0, 5)));
    }
    int16_t lastDate = 0;
    for (int year = firstYear; year <= 2021; ++year) {
        FixtureSeason& season = fx.season(year).userLineFiles(3);
        int16_t date = day(year, 9, pick(rng, 1, 10));
        const int dates = pick(rng, 6, 11);
        // The date steps on after the body, so lastDate keeps a date that has games. At most ten
        // steps of nine days follow September 10, so a season ends by December 9.
        for (int d = 0; d < dates; ++d, date = static_cast<int16_t>(date + pick(rng, 1, 9))) {
            std::vector<int> free;
            for (int t = 1; t <= teams; ++t) free.push_back(t);
            std::shuffle(free.begin(), free.end(), rng);
            // Pairs are cut from the shuffled list, so a team plays at most once on a date: with 9
            // teams, 4 games use positions 0 to 7.
            const int games = pick(rng, 1, teams / 2);
            for (int k = 0; k < games; ++k) {
                FixtureGame& g = season.game(date, free[2 * k], free[2 * k + 1]);
                // The last two dates of 2021 have no scores, whatever day is later chosen as
                // today.
                const bool late = year == 2021 && d >= dates - 2;
                // One game in ten copies the visitor's score, since two free draws would seldom
                // tie.
                const int visitor = pick(rng, 0, 35), home = chance(rng, 0.1) ? visitor : pick(rng, 0, 35);
                if (late || chance(rng, 0.08))
                    g.unplayed();
                else
                    g.score(visitor, home);
                if (chance(rng, 0.12))
                    g.noLine();
                else
                    g.line(chance(rng, 0.1) ? 0 : randomLine(rng));
                g.total(chance(rng, 0.1) ? 0 : pick(rng, 60, 120) / 2.0);
                if (chance(rng, 0.3)) g.line(chance(rng, 0.2) ? 0 : randomLine(rng), 1);
                if (chance(rng, 0.1)) g.neutral();
                if (d == dates - 1)
                    g.gameCode(pick(rng, 4, 5));
                else
                    g.gameCode(pick(rng, 1, 3));
            }
            lastDate = date;
        }
    }
    int y = 0, m = 0, dd = 0;
    // Today is three days after the last games of 2021 or up to 60 days before them, so the
    // current date can fall among the games.
    civilOfDay(chance(rng, 0.3) ? lastDate + 3 : lastDate - pick(rng, 0, 60), y, m, dd);
    L.today = {y, m, dd, 12, 0, 0};
    L.formula = chance(rng, 0.4) ? FormulaSpec{"ROLL", 2, static_cast<int16_t>(pick(rng, 2, 4))} : FormulaSpec{};
    return L;
}

void randomTrendSettings(std::mt19937& rng, Session& s) {
    Settings& t = s.settings;
    t.Default_Lines = static_cast<int16_t>(oneOf(rng, std::vector<int>{1, 2, 5}));
    t.GoodBad_ngames = static_cast<int16_t>(pick(rng, 2, 5));
    // Limits that recent fractions of 2 to 5 games can meet exactly.
    t.GoodBad_badpct = oneOf(rng, std::vector<float>{0.33333f, 0.4f, 0.25f, 0.35f});
    // 0.6 is 3 of 5 and 0.75 is 3 of 4, while 0.66666 lies just under 2 of 3. No fraction of 2 to
    // 5 games equals 0.65.
    t.GoodBad_goodpct = oneOf(rng, std::vector<float>{0.66666f, 0.6f, 0.75f, 0.65f});
    s.shell.CurrentView = chance(rng, 0.5) ? view::TeamHistory : view::PredictSides;
}

TrendQuery randomTrendQuery(std::mt19937& rng, const Session& s, const RandomLeague& league) {
    const SeasonDb& db = s.season;
    TrendRecord stored;
    TrendDef& d = stored.Def;
    d.TeamKind = static_cast<int16_t>(pick(rng, 0, 5));
    d.Team = static_cast<int16_t>(pick(rng, 1, db.TeamCount));
    if (d.TeamKind == team_kind::Conference) {
        const int16_t code = oneOf(rng, league.confCodes);
        // Integer division drops the division part: 203 becomes 200, the whole conference.
        d.ConfCode = chance(rng, 0.5) ? static_cast<int16_t>(code / 100 * 100) : code;
    }
    TrendQuery q = TMS_UnpackTrend(db, stored);
    if (d.TeamKind == 0) {  // the dialog's all teams: kind 1 with the whole list
        q.TeamKind = team_kind::One;
        std::vector<int16_t> all;
        for (int16_t t = 1; t <= db.TeamCount; ++t) all.push_back(t);
        q.setTeams(all);
    }

    q.OppKind = chance(rng, 0.4) ? opp::Any : 1 << pick(rng, 0, 13);
    switch (q.OppKind) {
        case opp::HeadToHead:
            q.OppValue = static_cast<int16_t>(pick(rng, 1, db.TeamCount));
            break;
        case opp::VsConference: {
            const int16_t code = oneOf(rng, league.confCodes);
            q.OppValue = chance(rng, 0.5) ? static_cast<int16_t>(code / 100 * 100) : code;
            break;
        }
        case opp::ExactLine: {
            const GameRecord& g = db.GameTable[static_cast<size_t>(pick(rng, 1, db.GameTableCount))];
            // The line comes from an existing game and loses its sign, so the value is one the
            // league really holds. Default_Lines must be set before this.
            q.OppValue = static_cast<int16_t>(std::abs(g.Line[static_cast<size_t>(s.settings.Default_Lines)]));
            break;
        }
        case opp::Stadium:
            q.OppValue = static_cast<int16_t>(pick(rng, 0, 5));
            break;
        default:
            break;
    }

    if (chance(rng, 0.65)) {
        const std::vector<int32_t>& combos = TMS_Elaborate(s.profile.edition).AfterCombos;
        // Entry 0 is left out, and the list must reach at least entry 726.
        q.AfterBits = chance(rng, 0.5) ? 1 << pick(rng, 0, 11) : combos[static_cast<size_t>(pick(rng, 1, 726))];
        q.AfterStreak = static_cast<int16_t>(pick(rng, 0, 3));
        const auto margin = [&] { return static_cast<int16_t>(chance(rng, 0.6) ? 0 : pick(rng, 1, 8)); };
        q.MarginSU = margin();
        q.MarginATS = margin();
        q.MarginOU = margin();
    }
    // Mode 1 stands three times among six, so it comes up half the time.
    q.RestMode = static_cast<int16_t>(oneOf(rng, std::vector<int>{1, 1, 1, 2, 4, 3}));
    q.RestLimit = static_cast<int16_t>(pick(rng, 1, 9));

    const int range = pick(rng, 0, 9);
    q.DateFlags = range < 6 ? date_flag::Range : range < 8 ? date_flag::CurrentDatabase : date_flag::Season;
    const int16_t season = static_cast<int16_t>(pick(rng, 1, db.SeasonCount));
    // Three zeros in seven leave the query without a filter on single games.
    const int16_t perGame[] = {0, 0, 0, date_flag::Month, date_flag::Weekday, date_flag::Early, date_flag::Late};
    const int16_t filter = perGame[pick(rng, 0, 6)];
    int low = 0;
    if (filter == date_flag::Month) low = oneOf(rng, std::vector<int>{9, 10, 11, 12, 1});
    if (filter == date_flag::Weekday) low = pick(rng, 1, 7);
    if (filter == date_flag::Early || filter == date_flag::Late) low = pick(rng, 0, 60);
    q.DateFlags = static_cast<int16_t>(q.DateFlags | filter);
    // The season goes in the high byte and the filter's number in the low one: season 2 with month
    // 9 gives 521. The largest low value, 60, stays clear of the season.
    q.DateValue = static_cast<int16_t>((q.DateFlags & date_flag::Season ? season << 8 : 0) | low);
    q.FromIndex = static_cast<int16_t>(pick(rng, 1, db.DateCount));
    // FromIndex has to be drawn first, as it is the lower bound here. At times the end lies two
    // past the last date, to try a range that runs off the index.
    q.ToIndex = static_cast<int16_t>(chance(rng, 0.15) ? db.DateCount + 2 : pick(rng, q.FromIndex, db.DateCount));
    return q;
}

}  // namespace zb::test
