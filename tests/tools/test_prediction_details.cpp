// The prediction details of the rating editions: a hand-made pairing of
// Arden Aces at Bexley Bears per case, and the sample's games against the
// editions' own predictions.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/load_fixture.h"
#include "fixtures/shell_fixtures.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "tools/prediction_details.h"

using namespace zb;
using namespace zb::test;

namespace {

// Row and column count from 1, as the table's data does.
struct Cell {
    int32_t row, column;
    std::string text;
};

// One pairing with the texts expected from it. Cells lists just the positions a case is about, so
// a case can stay short; the trip lengths come last with defaults so that most cases can leave
// them out.
struct DetailCase {
    const char* what;
    Edition edition;
    float visitor, home;  // the ratings of row 1
    // The game code, plus 1000 for a neutral site: 1001 is code 1 on neutral ground.
    int32_t dialogMode;
    int32_t game;  // 0: the single-game command's pairing, else game 1
    // Pairs of an index into the current formula's weights and the value to put there. Weights not
    // listed keep what the fixture gave them.
    std::vector<std::pair<int, double>> weights;
    float leagueAverage;
    std::vector<Cell> cells;
    std::string caption;
    int16_t roadTrip = 1, homeStand = 1;
};

// Builds a fresh session per case, so no weight or rating carries over from the case before. The
// inputs must be in place before the last line, since the details are worked out from the session
// alone.
PredictionDetails detailsOf(const DetailCase& c) {
    ShellFixture f(c.edition);
    Session& s = f.session;
    SeasonDb& db = s.season;
    db.TeamTable[1].Nickname = "Aces";
    db.TeamTable[2].Nickname = "Bears";
    db.FMD_Power.assign(5, PowerRecord{});
    // The visitor's rating goes into the overall and the away field, the home side's into the
    // overall and the home field. A case therefore gives one number per team whether its edition
    // shows a plain rating or separate away and home ratings.
    db.FMD_Power[1].Power = db.FMD_Power[1].Away_Power = c.visitor;
    db.FMD_Power[2].Power = db.FMD_Power[2].Home_Power = c.home;
    db.LeagueAvgTotal = c.leagueAverage;
    GameRecord& g = db.GameTable[1];  // Arden at Bexley
    // The game record and DialogMode must tell the same story, so the code is split here: 1001
    // becomes code 1 with the neutral flag set, 4 stays code 4 without it.
    g.GameCode = static_cast<int16_t>(c.dialogMode % 1000);
    g.NeutralFlag = c.dialogMode >= 1000 ? 1 : 0;
    g.RoadTrip = c.roadTrip;
    g.HomeStand = c.homeStand;
    for (auto [index, w] : c.weights) s.formulas.CurrentFormula.Weights[static_cast<size_t>(index)] = w;
    RowDetailInputs& in = s.output.detail;
    in.DetailVisitor = 1;
    in.DetailHome = 2;
    // With 0 the details have no game to take the trip lengths from, which is why that case
    // expects an empty row 2.
    in.DetailGameIndex = c.game;
    s.ui().dialog.DialogMode = c.dialogMode;
    return predictionDetails(s);
}

}  // namespace

TEST(PredictionDetails, TheTableAndCaptionOfEachCase) {
    const std::string total = "\r140.0 Total Points";
    // Row 5 holds each side's rating plus its adjustments, row 8 the mean of the two, and row 10
    // that mean added to the league average, in half points. In the case with weight 2.25 the home
    // side has 7 + 2.25 = 9.25 against 3. The margin 6.25 shows as 6.5, the mean is 6.125, and 130
    // + 6.125 shows as 136.0. Differences of 0 and 0.3 both show as 1, with 0 going to the home
    // team. "at" precedes the home team only where the home advantage row is present.
    const DetailCase cases[] = {
        {"equal adjusted powers go to the home team, the ratings favouring it",
         Edition::PB, 2, 5, 1, 1, {{6, 3}}, 140,
         {{1, 1, "Away Power Rating"}, {1, 3, "Home Power Rating"}, {2, 1, "Weariness (1 Games)"},
          {2, 2, "+  3.000"}, {2, 3, "Rest (1 Games)"}, {2, 4, "+  0.000"}, {3, 3, "Home Court Advantage"},
          {5, 2, "+  5.000"}, {5, 4, "+  5.000"}, {6, 1, ""}, {6, 3, "Estimated MOV for Game"}, {6, 4, "1"},
          {8, 2, "+  5.000"}, {10, 2, "145.0"}},
         "at Bexley Bears by 1 over Arden Aces\r145.0 Total Points"},
        {"a difference of 0.3 is a one-point home favourite", Edition::CF, 10, 10.3f, 1, 1, {{1, 0}}, 130,
         {{1, 1, "Power Rating"}, {1, 2, "+ 10.000"}, {1, 4, "+ 10.300"}, {3, 3, "Home Field Advantage"},
          {3, 4, "+  0.000"}, {6, 3, "Estimated MOV for Game"}, {6, 4, "1"}, {9, 1, "Avg Total Points (League)"},
          {9, 2, "130.0"}, {10, 2, "140.0"}},
         "at Bexley Bears by 1 over Arden Aces" + total},
        {"-0.3 is a one-point visiting favourite, in one line", Edition::CB, 10.3f, 10, 1, 1, {{1, 0}}, 130,
         {{3, 3, "Home Court Advantage"}, {6, 1, "Estimated MOV for Game"}, {6, 2, "1"}, {6, 3, ""}},
         "Arden Aces by 1 over at Bexley Bears"},
        {"a neutral-site code has no home advantage row", Edition::CF, 3, 7, 1001, 0, {{1, 3.5}}, 135,
         {{3, 3, ""}, {3, 4, ""}, {5, 4, "+  7.000"}, {6, 4, "4"}, {10, 2, "140.0"}},
         "Bexley Bears by 4 over Arden Aces" + total},
        {"code 4 has no home advantage row", Edition::CB, 3, 8, 4, 1, {{1, 3.5}}, 134.5f,
         {{3, 3, ""}, {3, 4, ""}, {6, 4, "5"}, {10, 2, "140.0"}},
         "Bexley Bears by 5 over Arden Aces" + total},
        {"the home advantage counts toward the home side", Edition::CF, 3, 7, 3, 1, {{1, 2.25}}, 130,
         {{3, 4, "+  2.250"}, {5, 4, "+  9.250"}, {6, 4, "6.5"}, {8, 2, "+  6.125"}, {10, 2, "136.0"}},
         "at Bexley Bears by 6.5 over Arden Aces\r136.0 Total Points"},
        {"no league average shows NL, and so does a total of 0", Edition::CF, -3, 3, 1, 1, {{1, 0}}, 0,
         {{9, 2, "NL"}, {10, 2, "NL"}, {6, 4, "6"}},
         "at Bexley Bears by 6 over Arden Aces\rNL Total Points"},
        {"the eighth road game takes the weight for more than five", Edition::PB, 1, 2, 1, 1,
         {{6, 0.5}, {11, 1.5}, {13, 0.75}, {1, 1}}, 140,
         {{2, 1, "Weariness (6 Games)"}, {2, 2, "+  1.500"}, {2, 3, "Rest (2 Games)"}, {2, 4, "+  0.750"},
          {5, 2, "+  2.500"}, {5, 4, "+  3.750"}, {6, 4, "1.5"}},
         "at Bexley Bears by 1.5 over Arden Aces\r143.0 Total Points", 8, 2},
        {"a neutral pro basketball game has neither trip nor home rows", Edition::PB, 1, 2, 1001, 1,
         {{6, 0.5}, {1, 1}}, 140,
         {{2, 1, ""}, {2, 2, ""}, {3, 3, ""}, {6, 4, "1"}},
         "Bexley Bears by 1 over Arden Aces\r141.5 Total Points"},
        {"the single-game pairing leaves row 2 empty and plays at home", Edition::PH, 1, 2, 1, 0,
         {{6, 0.5}, {1, 1}}, 140,
         {{2, 1, ""}, {2, 2, ""}, {3, 3, "Home Court Advantage"}, {3, 4, "+  1.000"}, {6, 4, "2"}},
         "at Bexley Bears by 2 over Arden Aces\r142.0 Total Points"},
    };
    // The trip case runs through the weariness weights: a road trip of 8 shows as 6 games and adds
    // 1.5, giving 2.5. The home side gets 0.75 for its second home game and 1 for the court,
    // giving 3.75. The difference 1.25 shows as 1.5, and 140 + 3.125 as 143.0.
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PredictionDetails d = detailsOf(c);
        // The size is asserted first because the cells below are read by fixed positions.
        ASSERT_EQ(d.table.data.rows(), 10);
        ASSERT_EQ(d.table.data.columns(), 4);
        for (const Cell& cell : c.cells) EXPECT_EQ(d.table.data.at(cell.row, cell.column), cell.text) << cell.row << "," << cell.column;
        EXPECT_EQ(d.caption, c.caption);
        // Rows 4 and 7 stay empty, and the margin is never 0.
        for (int32_t col = 1; col <= 4; ++col) {
            EXPECT_EQ(d.table.data.at(4, col), "");
            EXPECT_EQ(d.table.data.at(7, col), "");
        }
        EXPECT_NE(d.margin, 0);
    }
}

TEST(PredictionDetails, CaptionsNameTheTeamsOverTheirColumnsAndWidthsFitTheWidestLine) {
    // Cells and caption stay empty because this test looks only at the column headings and widths.
    const DetailCase c{"", Edition::CF, 1, 2, 1, 1, {}, 100, {}, ""};
    const PredictionDetails d = detailsOf(c);
    ASSERT_EQ(d.table.columns.size(), 4u);
    // The carriage return splits a caption into two lines, the side above and the team below, so a
    // column's width depends on the longer line and not on the whole caption.
    EXPECT_EQ(d.table.columns[0].Caption, "Visiting Team\rArden Aces");
    EXPECT_EQ(d.table.columns[1].Caption, "Points");
    EXPECT_EQ(d.table.columns[2].Caption, "Home Team\rBexley Bears");
    EXPECT_EQ(d.table.columns[3].Caption, "Points");
    // "Avg Total Points (League)" is the widest text of column 1, wider
    // than either caption line; the values' column is narrower.
    EXPECT_GT(d.table.columns[0].Width, d.table.columns[1].Width);
    EXPECT_GT(d.table.columns[0].Width, d.table.columns[2].Width);
}

// Every game of a sample date in each rating edition: the details name the
// prediction's favourite, margin and total. The details add the values as
// shown to three decimals, so only a game whose exact margin or total lies
// within those roundings of a half-point step may differ.
TEST(PredictionDetails, AgreeWithTheEditionsPredictionOnTheSample) {
    for (Edition e : {Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        SCOPED_TRACE(static_cast<int>(e));
        SampleSession sample(e, {2021, 11, 20, 12, 0, 0});
        LoadedSession& ls = sample.ls;
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        const SeasonDb& db = s.season;
        // The sample's current date must be found in the date index; positions start at 1, and the
        // games of a date form one unbroken run from FirstGame.
        const int16_t position = FMS_DateIndexOf(db, db.Current_Date);
        ASSERT_GE(position, 1);
        const DateIndexEntry& date = db.DateIndex[static_cast<size_t>(position)];
        ASSERT_GT(date.Games, 0);
        int compared = 0;
        // True where rounding to half points could tip either way. For 3.25, twice is 7.0, a whole
        // number, so the value lies on a step; for 3.1 it is 6.7 and does not. The limit 0.01 on
        // the doubled value allows 0.005 on the value itself.
        auto nearStep = [](double x) {
            const double twice = x * 2 + 0.5;
            return std::fabs(twice - std::round(twice)) < 0.01;
        };
        for (int32_t g = date.FirstGame; g < date.FirstGame + date.Games; ++g) {
            const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
            const GamePrediction p = PMS_PredictGame(s, g, s.formulas.CurrentFormula.Situation);
            // Games without a prediction or without a favourite have nothing to compare.
            if (p.margin == kNoPrediction || p.winner == 0) continue;
            // The prediction leaves its unrounded results in the session's formulas. They are
            // copied at once, before the details run on the same session and before the next game
            // replaces them.
            const float exactMargin = s.formulas.PredictedMargin[1];
            const float exactTotal = s.formulas.PredictedTotal[2];
            RowDetailInputs& in = s.output.detail;
            in.DetailVisitor = game.Visitor;
            in.DetailHome = game.Home;
            in.DetailGameIndex = g;
            // The same encoding as in the hand-made cases: the game code, plus 1000 at a neutral
            // site.
            s.ui().dialog.DialogMode = game.GameCode + (game.NeutralFlag ? 1000 : 0);
            const PredictionDetails d = predictionDetails(s);
            ++compared;
            // The details put the favourite into the sign of the margin, positive for the home
            // side, while the prediction gives a winner and a margin without sign. Both forms are
            // brought together before they are compared.
            const int16_t favourite = d.margin > 0 ? game.Home : game.Visitor;
            if (favourite != p.winner || std::fabs(d.margin) != p.margin) {
                EXPECT_TRUE(nearStep(exactMargin)) << "game " << g << ": " << d.margin << " against " << p.margin;
            }
            if (d.total != s.formulas.PredictedTotal[3]) {
                EXPECT_TRUE(nearStep(exactTotal)) << "game " << g << ": " << d.total;
            }
        }
        // Without this the test would pass if every game had been skipped.
        EXPECT_GT(compared, 0);
    }
}
