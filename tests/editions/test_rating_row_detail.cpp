// The row detail of the four rating editions: Predict Sides and Predict
// Totals rows open the prediction details of their game without predicting
// it, the team page's rows open nothing, the other views open what they
// open in pro football.
#include <gtest/gtest.h>

#include "editions/rating_row_detail.h"
#include "fixtures/detail_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

// The second date holds twelve games: 3 and 4 of the league, then ten more
// of Arden at Bexley, in rotation order 101..112 as they stand.
struct RatingDetail : DetailFixture {
    explicit RatingDetail(Edition e) : DetailFixture(e, 14) {
        Session& s = session;
        SeasonDb& db = s.season;
        // The copy is taken by value before the push, so growth of the vector cannot invalidate
        // it. Ten copies of game 3 become games 5 to 14.
        for (int k = 0; k < 10; ++k) {
            GameRecord g = db.GameTable[3];
            g.Visitor = 1;
            g.Home = 2;
            db.GameTable.push_back(g);
        }
        // Slot 0 holds no game, so the count is one less than the size: 15 entries give 14. The
        // date's 12 games must match games 3 to 14, because the row cases below rely on both
        // figures.
        db.GameTableCount = static_cast<int32_t>(db.GameTable.size()) - 1;
        db.DateIndex[2].Games = 12;
        const size_t set = static_cast<size_t>(s.settings.Default_Lines);
        for (int32_t g = 3; g <= db.GameTableCount; ++g) {
            GameRecord& game = db.GameTable[static_cast<size_t>(g)];
            game.Rotation[set] = static_cast<int16_t>(98 + g);
            // Lines and totals are stored in tenths: -35 is a line of -3.5 and 1405 a total of
            // 140.5.
            game.Line[set] = -35;
            game.Total[set] = 1405;
            game.GameCode = 1;
        }
        // These overrides must follow the loop, which sets every code to 1. Games 4 and 5 supply
        // the cases for code 3 and for code 3 at a neutral site, and game 6 the one without a
        // total.
        db.GameTable[4].GameCode = 3;
        db.GameTable[5].GameCode = 3;
        db.GameTable[5].NeutralFlag = 1;
        db.GameTable[6].Total[set] = 0;
        // This runs for whichever edition is passed, pro football included, so the last test also
        // shows that the call leaves that edition's row detail in place.
        registerEditionRowDetail(s);
        // The team page's row 1 is Arden's game 1.
        s.output.grid.data.setSubject(1, RowSubjectKind::Game, 1);
        s.shell.subjects.TeamPosition = 1;
        s.shell.subjects.StatNumber = 1;
    }
};

}  // namespace

TEST(RatingRowDetail, EachViewsRowsOpenTheirWindow) {
    struct Case {
        const char* what;
        ViewId view;
        int32_t row;
        const char* window;  // "" opens nothing
        // Zero here or in the game field means the case makes no claim about that value, and the
        // check is skipped.
        int32_t dialogMode = 0;
        int32_t game = 0;
    };
    // On the Predict views row r stands for game r + 2, since the date starts at game 3: row 2 is
    // game 4, row 12 is game 14, and row 13 lies past the end.
    const Case cases[] = {
        {"the team page opens nothing", view::TeamPage, 1, ""},
        {"Predict Sides row 2 is game 4, code 3", view::PredictSides, 2, "detailedPrediction", 3, 4},
        {"a neutral site adds 1000 to the code", view::PredictSides, 3, "detailedPrediction", 1003, 5},
        {"row 13 of the date's 12 games", view::PredictSides, 13, ""},
        {"row 12 is the last game", view::PredictSides, 12, "detailedPrediction", 1, 14},
        {"a Predict Totals row of a game without a total", view::PredictTotals, 4, ""},
        {"a Predict Totals row", view::PredictTotals, 5, "detailedPrediction", 1, 7},
        {"Team History", view::TeamHistory, 1, "history", 3 * 256 + 5},
        {"Statistics by Team", view::StatsByTeam, 9, "statView"},
        {"Statistics by Category, a team row", view::StatsByCategory, 3, "statView"},
        {"Statistics by Category below the last team", view::StatsByCategory, 4, ""},
        {"Power Rating Charts", view::PowerRatingCharts, 2, "power", 2},
        {"another view", 9, 1, ""},
    };
    for (Edition e : {Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(e)) + ": " + c.what);
            // Opened windows and predictions pile up in the fixture, so each case needs a fresh
            // one for its counts to hold.
            RatingDetail f(e);
            Session& s = f.session;
            GridData& g = s.output.grid.data;
            g.at(1, 4) = "10-2 *";
            g.at(1, 8) = "6-6 *";
            g.at(4, 4) = " NL ";
            // The subjects the views draw their rows for.
            if (c.view == view::TeamHistory) g.setSubject(1, RowSubjectKind::Trend, 3 * 256 + 5);
            if (c.view == view::StatsByTeam) g.setSubject(9, RowSubjectKind::Stat, 9);
            // Deliberately out of step with the row numbers: rows 1, 2 and 3 carry teams 3, 1 and
            // 2. Row 3 must therefore chart team 2, which a lookup by row number would get wrong.
            // Row 4 has no subject.
            if (c.view == view::StatsByCategory)
                for (int32_t r = 1; r <= 3; ++r) g.setSubject(r, RowSubjectKind::Team, (r + 1) % 3 + 1);
            f.open(c.view, c.row);
            // Checked ahead of the early exit so that it also covers the rows that open nothing.
            EXPECT_TRUE(f.predictions.empty());
            if (!*c.window) {
                EXPECT_TRUE(f.opened.empty());
                continue;
            }
            ASSERT_EQ(f.opened.size(), 1u);
            const auto& o = f.opened[0];
            EXPECT_EQ(o.window, c.window);
            if (c.dialogMode) {
                EXPECT_EQ(o.dialogMode, c.dialogMode);
            }
            if (c.game) {
                EXPECT_EQ(o.inputs.DetailGameIndex, c.game);
                const GameRecord& game = s.season.GameTable[static_cast<size_t>(c.game)];
                EXPECT_EQ(o.inputs.DetailVisitor, game.Visitor);
                EXPECT_EQ(o.inputs.DetailHome, game.Home);
            }
            if (c.view == view::TeamHistory) {
                ASSERT_EQ(o.inputs.HistoryTrendCount, 2);
                EXPECT_EQ(o.inputs.HistoryTrends[1].ResultColumn, 4);
                EXPECT_EQ(o.inputs.HistoryTrends[2].ResultColumn, 1);
                EXPECT_EQ(o.inputs.HistoryTrends[2].RecordText, "6-6 *               ");
            }
            if (c.view == view::StatsByTeam) {
                EXPECT_EQ(o.inputs.ChartTeam, 1);
                EXPECT_EQ(o.inputs.ChartStat, 9);
            }
            if (c.view == view::StatsByCategory) {
                EXPECT_EQ(o.inputs.ChartTeam, 2);
                EXPECT_EQ(o.inputs.ChartStat, 1);
            }
            if (c.view == view::PowerRatingCharts) {
                EXPECT_EQ(o.inputs.WindowCaption, "Graph:  Power Ratings Season To Date");
            }
        }
    }
}

TEST(RatingRowDetail, ProFootballKeepsItsOwnRowDetail) {
    RatingDetail f(Edition::PF);
    f.open(view::PredictSides, 2);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0].dialogMode, 3);
    EXPECT_EQ(f.predictions.size(), 1u);
    f.open(view::TeamPage, 1);
    // The list still holds the first window, so a count of two means this row opened one more.
    EXPECT_EQ(f.opened.size(), 2u);  // the box score of Arden's game
}
