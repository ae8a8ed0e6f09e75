// Random walks over dates, database methods, line sets and the back-test's
// stepping switch: after every move the team database built from the last
// one must equal a full rebuild, for every team and every field. The one
// difference a stepped build could leave by its own rules, a TooFewGames
// flag kept from an earlier date, is not kept: the flag follows the build.
// The stepped database ranks its stats when they are read, some of them
// long after the build; the full rebuild ranks all of them at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "season/date_index.h"
#include "season/fn_text.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

// Two seasons of eight teams: 7 is a second-list team, 8 joins the main
// list in 2021 and plays only a few games, each on a date where its
// opponent plays twice. Ties, pushes on the line and on the total,
// neutral sites, games without a line or total, half-played games and a
// second line set that differs from the first.
FixtureBuilder walkLeague(unsigned seed, std::initializer_list<int> years = {2020, 2021}) {
    std::mt19937 rng(seed);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto between = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    FixtureBuilder fx(Edition::PF);
    fx.teams(8);
    fx.allTeams()[6].member(0, 2);
    fx.allTeams()[7].member(2020, 0, 0).member(2021, 0, 1);
    for (int year : years) {
        FixtureSeason& s = fx.season(year);
        const int16_t first = year == 2021 ? day(2021, 9, 12) : day(year, 9, year == 2020 ? 13 : 8);
        for (int week = 0; week < 12; ++week) {
            const bool open = year == 2021 && week >= 10;
            std::vector<int> teams{1, 2, 3, 4, 5, 6};
            std::shuffle(teams.begin(), teams.end(), rng);
            if (chance(30)) teams[static_cast<size_t>(between(0, 5))] = 7;
            std::vector<std::pair<int, int>> games{{teams[0], teams[1]}, {teams[2], teams[3]}, {teams[4], teams[5]}};
            if (year == 2021 && (week == 5 || week == 7 || week == 8)) games.emplace_back(8, teams[0]);
            for (size_t k = 0; k < games.size(); ++k) {
                const bool monday = k + 1 == games.size() && week % 3 == 0;
                const int16_t date = static_cast<int16_t>(first + 7 * week + (monday ? 1 : 0));
                FixtureGame& g = s.game(date, games[k].first, games[k].second);
                if (open) {
                    g.line(-3).total(42);
                    continue;
                }
                const int v = between(0, 45), h = chance(12) ? v : between(0, 45);
                g.score(v, h);
                for (int st = 2; st <= 19; ++st) g.stat(st, between(0, 300), between(0, 300));
                g.stat(20, between(1500, 2100), between(1500, 2100));
                if (chance(3)) g.score(v, 255);
                if (chance(15))
                    g.noLine();
                else
                    g.line(chance(40) ? v - h : between(-28, 28) / 2.0);
                if (chance(30)) g.line(between(-28, 28) / 2.0, 1);
                if (chance(15))
                    g.total(0);
                else
                    g.total(chance(25) ? v + h : between(60, 111) / 2.0);
                if (chance(10)) g.neutral();
                g.gameCode(between(1, 5));
            }
        }
        s.userLineFiles(1);
    }
    return fx;
}

struct WalkCounts {
    int steps = 0, stepped = 0;
};

WalkCounts walk(LoadedSession& ls, unsigned seed, int moves) {
    EXPECT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    std::mt19937 rng(seed * 7919u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int16_t lastDate = dateAt(db, db.DateCount);
    WalkCounts counts;
    for (int move = 0; move < moves; ++move) {
        const int p = FMS_DateIndexOf(db, db.Current_Date);
        int16_t date = db.Current_Date;
        const int r = pick(100);
        std::string what;
        if (r < 40) {
            date = dateAt(db, std::max(1, p - 1));
            what = "back";
        } else if (r < 60) {
            date = dateAt(db, std::min<int>(db.DateCount, p + 1));
            what = "forward";
        } else if (r < 70) {
            date = dateAt(db, 1 + pick(db.DateCount));
            what = "jump";
        } else if (r < 82) {
            const int method = 1 + pick(4);
            const int n = std::array{1, 2, 3, 4, 5, 6, 7, 9}[static_cast<size_t>(pick(8))];
            int16_t start = dateAt(db, 1 + pick(db.DateCount));
            if (pick(10) == 0) start = static_cast<int16_t>(std::min<int>(start + 2, lastDate));  // no games that day
            useMethod(s, method, n, method == 1 ? start : 0);
            what = "method " + std::to_string(method) + " N " + std::to_string(n);
        } else if (r < 90) {
            db.AllowIncremental = pick(2) ? -1 : 0;
            what = "stepping switch";
        } else if (r < 96) {
            s.settings.Default_Lines = static_cast<int16_t>(1 + pick(5));
            what = "line set";
        } else {
            db.ForceRebuild = -1;
            what = "forced";
        }
        if (date != db.Current_Date) FMS_SetCurrentDate(db, date);

        const int32_t rangeTo = db.FMD_Data_Def.Range_To;
        const int32_t method = db.FMD_Data_Def.Current_Method;
        db.FMD_Data[1].Record[0] = 1;  // counter 0 is never written: kept only by a step
        const TeamDbContext ctx = headlessContext(s);
        FMS_AdjustDatabase(db, s.profile, ctx);
        const bool built = rangeTo != db.FMD_Data_Def.Range_To || method != db.FMD_Data_Def.Current_Method;
        if (built && db.FMD_Data[1].Record[0] == 1) ++counts.stepped;
        db.FMD_Data[1].Record[0] = 0;
        ++counts.steps;
        // Predictions rank a few stats between builds; the others must
        // still come out as the build would have ranked them.
        if (pick(3) == 0) makeRanksCurrent(db, static_cast<RankedStats>(rng()));

        ::testing::AssertionResult same = sameTeamDatabase(db, fullRebuildOf(db, s.profile, ctx));
        if (!same) {
            ADD_FAILURE() << "seed " << seed << " move " << move << " (" << what << ") at "
                          << FN_DateText(db.Current_Date) << ", method " << db.FMD_Data_Def.Request_Method << ": "
                          << same.message();
            break;
        }
    }
    return counts;
}

}  // namespace

TEST(TeamDatabaseWalk, EveryStepEqualsAFullRebuild) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        LoadedSession ls(walkLeague(seed), {2021, 9, 1, 12, 0, 0});
        WalkCounts c = walk(ls, seed, 400);
        EXPECT_EQ(c.steps, 400) << seed;
        // The walk must exercise the stepped builds, not only full ones.
        EXPECT_GT(c.stepped, 40) << seed;
    }
}

// A team's games over all seasons are not capped: with room for 10 games a
// team, three seasons of about a dozen games each load whole, every game
// in its teams' lists, and the walk holds on them.
TEST(TeamDatabaseWalk, GameListsHoldEveryGameOfEverySeason) {
    LoadedSession ls(walkLeague(5, {2019, 2020, 2021}), {2021, 9, 1, 12, 0, 0});
    ls.session.profile.MaxGamesPerTeam = 10;
    ASSERT_EQ(ls.load(), LoadResult::Loaded);
    const SeasonDb& db = ls.session.season;
    EXPECT_TRUE(ls.fake.ui.boxes.empty()) << ls.fake.ui.boxTexts().front();
    ASSERT_EQ(db.SeasonCount, 3);
    for (int16_t t = 1; t <= db.TeamCount; ++t) {
        std::vector<int32_t> games{0};
        for (int32_t g = 1; g <= db.GameTableCount; ++g)
            if (db.GameTable[g].Visitor == t || db.GameTable[g].Home == t) games.push_back(g);
        const TeamGamesRecord& own = db.TeamGames[t];
        EXPECT_EQ(std::vector<int32_t>(own.GameList.begin(), own.GameList.begin() + own.Count + 1), games) << t;
        if (t <= 6) {
            EXPECT_GT(own.Count, 30) << t;
        }
    }
    WalkCounts c = walk(ls, 5, 400);
    EXPECT_EQ(c.steps, 400);
    EXPECT_GT(c.stepped, 40);
}
