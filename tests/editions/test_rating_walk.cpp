// Stepping the team database of the rating editions date by date, forward
// and back, under every database method, must leave the totals and the
// ratings a full build gives: the blowout-limited margins, the one game
// per team and date of the rolling windows, and the ratings on top.
#include <gtest/gtest.h>

#include <random>

#include "season/date_index.h"
#include "season/fn_text.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

// Two seasons of six main-list teams in two conferences and a second-list
// team 7. Team 1 plays a doubleheader now and then (its second game of the
// date against team 7), some games are at a neutral site or have code 4,
// one score in twenty is missing, and the last dates of 2021 are open.
FixtureBuilder ratingLeague(Edition edition, unsigned seed) {
    std::mt19937 rng(seed);
    auto between = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    FixtureBuilder fx(edition);
    fx.conference("North", "N").conference("South", "S");
    fx.teams(7);
    for (int t = 0; t < 6; ++t) fx.allTeams()[static_cast<size_t>(t)].member(t < 3 ? 100 : 200, 1);
    fx.allTeams()[6].member(0, 2);
    for (int year : {2020, 2021}) {
        FixtureSeason& s = fx.season(year);
        const int16_t first = year == 2020 ? day(2020, 11, 3) : day(2021, 11, 2);
        for (int k = 0; k < 9; ++k) {
            const int16_t date = static_cast<int16_t>(first + 3 * k);
            std::vector<int> teams{1, 2, 3, 4, 5, 6};
            std::shuffle(teams.begin(), teams.end(), rng);
            std::vector<std::pair<int, int>> games{{teams[0], teams[1]}, {teams[2], teams[3]}, {teams[4], teams[5]}};
            if (k % 3 == 1) games.emplace_back(7, 1);
            for (auto [v, h] : games) {
                FixtureGame& g = s.game(date, v, h);
                if (year == 2021 && k >= 7) {
                    g.unplayed().line(-3).total(140);
                    continue;
                }
                g.score(between(50, 95), between(50, 95)).line(between(-30, 30) / 2.0).total(between(120, 170));
                if (between(0, 19) == 0) g.score(between(50, 95), 255);
                if (between(0, 9) == 0) g.neutral();
                g.gameCode(between(0, 9) == 0 ? 4 : between(1, 3));
            }
        }
    }
    return fx;
}

// Home court 3, limiter 12.5 (so 13 and more count 12), multiplier 1.1,
// winning fractions on, conference adjustments 2.5 and -1.5 and a
// Non-Division-1 value; the trip weights of the pro editions.
FormulaSpec ratingFormula() {
    return FormulaSpec{"WALK",
                       1,
                       0,
                       {{1, 3}, {2, 12.5}, {3, 1.1}, {6, 1}, {7, -5}, {8, 2.5}, {9, -1.5}, {10, 0.5}, {12, 1.5}, {14, -1}}};
}

struct Method {
    int32_t method, games;
};

// Every date forward, then every date back, comparing each build with a
// full one; returns how many builds stepped from the last one.
int walkEveryDate(Session& s, Method m, int16_t fixedStart) {
    SeasonDb& db = s.season;
    useMethod(s, m.method, m.games, m.method == 1 ? fixedStart : 0);
    int stepped = 0;
    std::vector<int> order;
    for (int p = 1; p <= db.DateCount; ++p) order.push_back(p);
    for (int p = db.DateCount - 1; p >= 1; --p) order.push_back(p);
    for (int p : order) {
        FMS_SetCurrentDate(db, dateAt(db, p));
        const TeamDbContext ctx = headlessContext(s);
        db.FMD_Data[1].Record[0] = 1;  // never written: kept only by a step
        FMS_AdjustDatabase(db, s.profile, ctx);
        if (db.FMD_Data[1].Record[0] == 1) ++stepped;
        db.FMD_Data[1].Record[0] = 0;
        ::testing::AssertionResult same = sameTeamDatabase(db, fullRebuildOf(db, s.profile, ctx));
        if (!same) {
            ADD_FAILURE() << "method " << m.method << " N " << m.games << " at " << FN_DateText(db.Current_Date) << ": "
                          << same.message();
            return stepped;
        }
    }
    return stepped;
}

}  // namespace

TEST(RatingWalk, EveryStepEqualsAFullBuild) {
    for (Edition edition : {Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        for (unsigned seed : {1u, 2u}) {
            SCOPED_TRACE(testing::Message() << "edition " << static_cast<int>(edition) << " seed " << seed);
            LoadedSession ls(ratingLeague(edition, seed), {2021, 10, 1, 12, 0, 0}, {ratingFormula()});
            ASSERT_EQ(ls.result, LoadResult::Loaded);
            Session& s = ls.session;
            const int16_t fixedStart = dateAt(s.season, 4);
            for (Method m : {Method{2, 0}, Method{1, 0}, Method{3, 3}, Method{3, 5}, Method{4, 5}, Method{3, 1}}) {
                const int stepped = walkEveryDate(s, m, fixedStart);
                // The season methods step every move, the plain rolling one
                // each date back.
                if (m.method <= 2) {
                    EXPECT_GT(stepped, s.season.DateCount) << m.method;
                }
                if (m.method == 3 && m.games > 1) {
                    EXPECT_GE(stepped, s.season.DateCount - 2) << m.games;
                }
            }
        }
    }
}

TEST(RatingWalk, AnotherBlowoutLimitIsNeverSteppedFrom) {
    LoadedSession ls(ratingLeague(Edition::CB, 3), {2021, 10, 1, 12, 0, 0}, {ratingFormula()});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    useMethod(s, 3, 4);
    goTo(s, dateAt(db, 15));
    // The tuner changes weights without asking for a rebuild; the margins
    // counted with 12.5 must not be taken out with 5.
    s.formulas.CurrentFormula.Weights[2] = 5;
    goTo(s, dateAt(db, 14));
    EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
}

// A drive whose one season's stats file is refused (cut short) loads no
// season, so the team lists are never built: the ratings run over an empty
// main list and rate no team.
TEST(RatingWalk, ADriveWhoseOnlySeasonIsRefusedRatesNoTeam) {
    for (Edition edition : {Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        SCOPED_TRACE(static_cast<int>(edition));
        FixtureBuilder fx = ratingLeague(edition, 1);
        fx.season(2020).damage(SeasonFile::Stats, Damage::ShortFile);
        fx.season(2021).damage(SeasonFile::Stats, Damage::ShortFile);
        LoadedSession ls(fx, {2021, 10, 1, 12, 0, 0}, {ratingFormula()});
        SeasonDb& db = ls.session.season;
        EXPECT_EQ(db.SeasonCount, 0);
        EXPECT_TRUE(db.mainListTeams().empty());
        db.Class1Teams.clear();  // not even the unused first slot
        db.FMD_Class1_Count = 0;
        EXPECT_TRUE(db.mainListTeams().empty());
        ls.session.profile.rateTeams(db, ls.session.profile, headlessContext(ls.session));
        ASSERT_EQ(db.FMD_Power.size(), static_cast<size_t>(db.TeamCount) + 1);
        for (const PowerRecord& r : db.FMD_Power)
            EXPECT_EQ(std::vector<int32_t>({r.Rating, r.Home_Rating, r.Away_Rating}), std::vector<int32_t>(3, 0));
    }
}

TEST(RatingWalk, TheMainListIsItsTeamsAfterTheUnusedSlot) {
    struct Case {
        std::vector<int16_t> list;
        int16_t count;
        std::vector<int16_t> teams;
    };
    const Case cases[] = {
        {{}, 0, {}}, {{0}, 0, {}}, {{}, 3, {}}, {{0, 4, 2}, 2, {4, 2}}, {{0, 4, 2}, 1, {4}}, {{0, 4, 2}, 5, {4, 2}},
    };
    for (const Case& c : cases) {
        SeasonDb db;
        db.Class1Teams = c.list;
        db.FMD_Class1_Count = c.count;
        const std::span<const int16_t> teams = db.mainListTeams();
        EXPECT_EQ(std::vector<int16_t>(teams.begin(), teams.end()), c.teams) << c.list.size() << "/" << c.count;
    }
}
