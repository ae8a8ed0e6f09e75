/*
 * Lets a test describe a small league in memory, run an edition's rating model on it and predict
 * single games. The constructor sizes the tables, then list(), game() and totals() fill db, and
 * rate() runs the model, whose results power() reads. The weights in w are shared by rate() and
 * predict(), so a test changes them there and calls again. Teams and games count from 1, with slot
 * 0 as a filler.
 */
#pragma once
// A team database made by hand for the rating models: teams in the 2021
// main list (or another list), games in GameTable, and per team the totals
// a build would leave. The models read nothing else.

#include <array>
#include <cstdint>

#include "formulas/formula_record.h"
#include "formulas/prediction.h"
#include "season/edition_profile.h"
#include "season/season_db.h"
#include "season/team_database.h"

namespace zb::test {

struct RatingRig {
    static constexpr int kYear = 2021;

    // TeamCount and TeamTable must be set before list(), which writes a team's record and then
    // scans all teams.
    explicit RatingRig(Edition edition, int teams) : p(FMS_Constants(edition)) {
        db.TeamCount = static_cast<int16_t>(teams);
        db.Current_Year = kYear;
        db.TeamTable.assign(static_cast<size_t>(teams) + 1, TeamRecord{});
        db.FMD_Data.assign(static_cast<size_t>(teams) + 1, TeamData{});
        db.FMD_Power.assign(static_cast<size_t>(teams) + 1, PowerRecord{});
        db.GameTable.assign(1, GameRecord{});
        for (int t = 1; t <= teams; ++t) list(t, 1);
        w[static_cast<size_t>(p.SpreadMultiplierParam)] = 1;
        w[static_cast<size_t>(p.UpperWindowParam)] = 99;
    }

    // The team's status (1 main list, 2 second list, 0 none) and conference.
    void list(int team, int16_t status, int16_t conference = 0) {
        TeamRecord& r = db.TeamTable[static_cast<size_t>(team)];
        r.Status.set(kYear, status);
        r.Conference.set(kYear, conference);
        // Rebuilt whole on each call, so moving a team leaves no stale or double entry. With three
        // teams, list(2, 2) leaves {0, 1, 3} and a count of 2.
        db.Class1Teams.assign(1, 0);
        for (int16_t t = 1; t <= db.TeamCount; ++t)
            if (db.TeamTable[static_cast<size_t>(t)].Status(kYear) == 1) db.Class1Teams.push_back(t);
        db.FMD_Class1_Count = static_cast<int16_t>(db.Class1Teams.size() - 1);
    }

    // Adds a game without scores or lines and returns its index, 1 for the first. A reference from
    // at() may dangle after the next call, since the table can be reallocated.
    int32_t game(int visitor, int home, int16_t code = 1, bool neutral = false) {
        GameRecord g;
        g.Date = 1;
        g.Visitor = static_cast<int16_t>(visitor);
        g.Home = static_cast<int16_t>(home);
        g.VisitorStats[1] = g.HomeStats[1] = kNotPlayed;
        g.GameCode = code;
        g.NeutralFlag = neutral ? 1 : 0;
        g.HomeStand = g.RoadTrip = 1;
        g.Line.fill(kNoLine);
        db.GameTable.push_back(g);
        db.GameTableCount = static_cast<int32_t>(db.GameTable.size() - 1);
        return db.GameTableCount;
    }
    GameRecord& at(int32_t game) { return db.GameTable[static_cast<size_t>(game)]; }

    // The team's totals: `count` games, each the given game, and its margins.
    TeamData& totals(int team, int16_t count, int32_t gameIndex, int16_t mov = 0) {
        TeamData& d = db.FMD_Data[static_cast<size_t>(team)];
        d.GameCount = count;
        // One slot more than the games, as the list counts from 1: totals(1, 3, 2) gives {0, 2, 2,
        // 2}.
        d.GameList.assign(static_cast<size_t>(count) + 1, gameIndex);
        d.GameList[0] = 0;
        d.MOV = mov;
        return d;
    }

    void rate() {
        TeamDbContext ctx;
        ctx.hasFormula = true;
        ctx.weights = w;
        p.rateTeams(db, p, ctx);
    }
    PowerRecord& power(int team) { return db.FMD_Power[static_cast<size_t>(team)]; }

    GamePrediction predict(int32_t game, int16_t lineSet = 1, float surFilter = 0) {
        // Overwrites the current formula's weights, so changes belong in w and not in formulas.
        std::copy(w.begin(), w.end(), formulas.CurrentFormula.Weights.begin());
        const PredictionContext c{db, p, formulas, lineSet, surFilter};
        return p.predictGame(c, game);
    }
    // Elements count from 1, the array from 0. Call predict() first.
    float margin(int element) const { return formulas.PredictedMargin[static_cast<size_t>(element - 1)]; }
    float total(int element) const { return formulas.PredictedTotal[static_cast<size_t>(element - 1)]; }

    EditionProfile p;
    SeasonDb db;
    std::array<double, kFormulaWeights + 1> w{};
    FormulaState formulas;
};

}  // namespace zb::test
