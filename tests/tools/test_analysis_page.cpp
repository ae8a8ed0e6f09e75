// The detailed analysis page of pro football: its texts from the stages a
// prediction left, its bars from the two teams' ranks, and its note where
// Predict Sides shows something else.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/load_fixture.h"
#include "fixtures/shell_fixtures.h"
#include "formulas/prediction.h"
#include "output/row_detail.h"
#include "season/date_index.h"
#include "season/text.h"
#include "tools/analysis_page.h"

using namespace zb;
using namespace zb::test;

namespace {

// Arden Aces ("ARD ", with a trailing blank) at Bexley Bears ("BEX"), game 1
// of the table; spread multiplier 1.25, home advantage 3.
struct Page : ShellFixture {
    // Team entries 1 and 2 are the visitor and the home team in both tests that use this fixture.
    // The two weights are placed through the profile's parameter indexes, so the setup does not
    // depend on where an edition keeps them.
    Page() {
        SeasonDb& db = session.season;
        db.TeamTable[1].Nickname = "Aces";
        db.TeamTable[1].ShortName = "ARD ";
        db.TeamTable[2].Nickname = "Bears";
        db.TeamTable[2].ShortName = "BEX";
        db.FMD_Data.assign(5, TeamData{});
        auto& w = session.formulas.CurrentFormula.Weights;
        w[static_cast<size_t>(session.profile.SpreadMultiplierParam)] = 1.25;
        w[static_cast<size_t>(session.profile.HomeAdvantageParam)] = 3;
        RowDetailInputs& in = session.output.detail;
        in.DetailVisitor = 1;
        in.DetailHome = 2;
    }
    GameRecord& game() { return session.season.GameTable[1]; }
    // Games hold several sets of lines and totals. The tests must write to the set the settings
    // select, as that is the one the page shows.
    size_t lineSet() const { return static_cast<size_t>(session.settings.Default_Lines); }
    // The page takes its game and mode from the session, not from arguments, so both are stored
    // before it is built. Game index 0 stands for a pairing without a game in the table.
    AnalysisPage page(int32_t gameIndex, int32_t dialogMode) {
        session.output.detail.DetailGameIndex = gameIndex;
        session.ui().dialog.DialogMode = dialogMode;
        return analysisPage(session);
    }
};

}  // namespace

TEST(AnalysisPage, TheTextsFollowTheStagesTheLinesAndWhereTheHomeAdvantageWasApplied) {
    struct Case {
        const char* what;
        int32_t game;  // 0: a pairing of the single-game command
        // For a pairing this mode decides the game type: the second case keeps code 1 in the table
        // but has mode 5, and gets no home advantage.
        int32_t dialogMode;
        // Lines and totals are in tenths, so 35 reads 3.5 and 455 reads 45.5. A positive line
        // favours the visitor and a negative one the home team: -70 becomes BEX by 7.0.
        int16_t code, neutral, line, total;
        // The stages of one prediction from the visitor's side: the raw spread, the spread times
        // the multiplier, then less the home advantage, and last the final margin. With 4 the
        // steps are 4 * 1.25 = 5 and 5 - 3 = 2. The page shows the spreads without their sign, and
        // the sign of the last element picks the team named.
        std::array<float, 4> margin;
        std::array<std::string, 4> values, right;
        // The word between the team names follows the home advantage: " at " where it was applied,
        // " vs. " where it was not.
        const char* join;
    };
    const Case cases[] = {
        {"a pairing has no line and no total", 0, 1, 1, 0, 35, 455, {4, 5, 2, 2},
         {"4.0", "1.25", "5.0", "3.00"}, {"ARD by 2.0", "None", "44.5", "None"}, " at "},
        {"a pairing of game type 5", 0, 5, 1, 0, 35, 455, {-4, -5, -5, -5},
         {"4.0", "1.25", "5.0", "0.00"}, {"BEX by 5.0", "None", "44.5", "None"}, " vs. "},
        {"line 990 is no line", 1, 1, 1, 0, 990, 455, {4, 5, 2, 2},
         {"4.0", "1.25", "5.0", "3.00"}, {"ARD by 2.0", "None", "44.5", "45.5"}, " at "},
        {"total 0 is no total; the line keeps the short name as stored", 1, 1, 1, 0, 35, 0, {4, 5, 2, 2},
         {"4.0", "1.25", "5.0", "3.00"}, {"ARD by 2.0", "ARD  by 3.5", "44.5", "None"}, " at "},
        {"a pick line", 1, 1, 1, 0, 0, 410, {4, 5, 2, 2},
         {"4.0", "1.25", "5.0", "3.00"}, {"ARD by 2.0", "ARD  by 0.0", "44.5", "41.0"}, " at "},
        {"a home favourite's line; element 4 of -1 names the home team", 1, 1, 1, 0, -70, 410,
         {-0.2f, -0.3f, -3.3f, -1}, {"0.2", "1.25", "0.3", "3.00"}, {"BEX by 1.0", "BEX by 7.0", "44.5", "41.0"},
         " at "},
        {"code 5 takes no home advantage", 1, 5, 5, 0, 35, 455, {4, 5, 5, 5},
         {"4.0", "1.25", "5.0", "0.00"}, {"ARD by 5.0", "ARD  by 3.5", "44.5", "45.5"}, " vs. "},
        {"nor does a neutral site", 1, 1, 1, 1, 35, 455, {4, 5, 5, 5},
         {"4.0", "1.25", "5.0", "0.00"}, {"ARD by 5.0", "ARD  by 3.5", "44.5", "45.5"}, " vs. "},
        {"code 4 at home takes it", 1, 4, 4, 0, 35, 455, {4, 5, 2, 2},
         {"4.0", "1.25", "5.0", "3.00"}, {"ARD by 2.0", "ARD  by 3.5", "44.5", "45.5"}, " at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page f;
        f.game().GameCode = c.code;
        f.game().NeutralFlag = c.neutral;
        f.game().Line[f.lineSet()] = c.line;
        f.game().Total[f.lineSet()] = c.total;
        f.session.formulas.PredictedMargin = c.margin;
        // Just the last element is filled, so 44.5 on the page proves that the predicted total is
        // read from the final stage.
        f.session.formulas.PredictedTotal = {0, 0, 0, 44.5f};
        const AnalysisPage p = f.page(c.game, c.dialogMode);
        EXPECT_EQ(p.title, std::string("Arden Aces") + c.join + "Bexley Bears");
        EXPECT_EQ(p.columns[0], (std::array<std::string, 4>{"Point Spread:", "Multiplier:", "Adjusted Point Spread:",
                                                             "Home Field Advantage:"}));
        EXPECT_EQ(p.columns[1], c.values);
        EXPECT_EQ(p.columns[2], (std::array<std::string, 4>{"Prediction:", "Line:", "Predicted Total:", "Over/Under:"}));
        EXPECT_EQ(p.columns[3], c.right);
        EXPECT_EQ(p.visitorShort, "ARD ");
        // The page leaves the stages as it found them.
        EXPECT_EQ(f.session.formulas.PredictedMargin, c.margin);
    }
}

TEST(AnalysisPage, BarsCompareTheRanksAndLabelsCarryTheWeights) {
    Page f;
    TeamData& v = f.session.season.FMD_Data[1];
    TeamData& h = f.session.season.FMD_Data[2];
    // The first index of StatRanks selects the side: 1 holds the rank for, 2 the rank against.
    auto ranks = [](TeamData& t, int stat, int16_t rankFor, int16_t rankAgainst) {
        t.StatRanks[1][static_cast<size_t>(stat)] = rankFor;
        t.StatRanks[2][static_cast<size_t>(stat)] = rankAgainst;
    };
    // Equal ranks everywhere give a difference of 0, so the bars set below stand out from a
    // neutral page.
    for (int s = 1; s <= 32; ++s) ranks(v, s, 1, 1), ranks(h, s, 1, 1);
    // d = (RankFor V - RankAgainst H) + (RankAgainst V - RankFor H)
    ranks(v, 1, 10, 20), ranks(h, 1, 5, 3);     // d = 7 + 15 = 22: trunc(10.6) = 10
    ranks(v, 2, 1, 1), ranks(h, 2, 12, 11);     // d = -10 - 11 = -21: trunc(-10.1) = -10
    ranks(v, 3, 32, 32), ranks(h, 3, 1, 1);     // d = 62, past the axis: 29
    ranks(v, 17, 3, 3), ranks(h, 17, 3, 3);     // 0
    // The ranks against would turn this bar round if they counted: (20 - 30) + (1 - 9) = -18. With
    // one pair of ranks the scale is doubled, so 11 gives the same 10.6 as 22 does for two pairs.
    ranks(v, 28, 20, 1), ranks(h, 28, 9, 30);   // only the ranks for: d = 11, trunc(10.6) = 10
    // The value is cut toward zero, so -1.4 gives -1 and not -2.
    ranks(v, 30, 1, 1), ranks(h, 30, 3, 2);     // d = -3: trunc(-1.4) = -1
    auto& w = f.session.formulas.CurrentFormula.Weights;
    w[1] = 12.5;
    w[28] = 4;
    const AnalysisPage p = f.page(0, 1);
    const std::pair<int, int> bars[] = {{1, 10}, {2, -10}, {3, 29}, {17, 0}, {28, 10}, {30, -1}};
    for (auto [stat, value] : bars) EXPECT_EQ(p.bars[static_cast<size_t>(stat)].value, value) << stat;
    // The page in p was built before this change and keeps its old bars, so the new ranks need a
    // second page. 32 - 1 = 31 is the widest gap one pair of ranks can have.
    ranks(v, 28, 32, 1), ranks(h, 28, 1, 1);    // 31 ranks on the won/loss percent: 29
    EXPECT_EQ(f.page(0, 1).bars[28].value, 29);

    EXPECT_EQ(p.bars[1].label, f.session.profile.StatNames[1] + " (12.5%)  ");
    EXPECT_TRUE(p.bars[1].weighted);
    // A weight of zero is still printed in the label; the weighted flag is what tells such a bar
    // apart.
    EXPECT_EQ(p.bars[2].label, f.session.profile.StatNames[2] + " (0.0%)  ");
    EXPECT_FALSE(p.bars[2].weighted);
    EXPECT_EQ(p.bars[28].label, f.session.profile.StatNames[28] + " (4.0%)  ");
}

// For every game of a sample date, predicted as the row detail predicts it:
// the page's note is empty exactly where Predict Sides names the same
// favourite and margin, and names what it shows where it does not.
TEST(AnalysisPage, TheNoteSaysWherePredictSidesDiffersOnTheSample) {
    SampleSession sample(Edition::PF, {2021, 11, 20, 12, 0, 0});
    LoadedSession& ls = sample.ls;
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    const SeasonDb& db = s.season;
    const int16_t position = FMS_DateIndexOf(db, db.Current_Date);
    // The position is used as an index right below, so a date that is not found must end the test
    // here.
    ASSERT_GE(position, 1);
    const DateIndexEntry& date = db.DateIndex[static_cast<size_t>(position)];
    ASSERT_GT(date.Games, 0);
    // The games of one date lie next to each other in the table, so the first game and the count
    // describe them fully.
    for (int32_t g = date.FirstGame; g < date.FirstGame + date.Games; ++g) {
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        const GamePrediction sides = PMS_PredictGame(s, g, s.formulas.CurrentFormula.Situation);
        int16_t winner = 0, loser = 0;
        // This prediction must be the last one before the page is built, because the page and the
        // margin below read the stages it leaves in the session.
        IN_PredictGame(predictionContext(s), game.Visitor, game.Home, winner, loser, g);
        RowDetailInputs& in = s.output.detail;
        in.DetailVisitor = game.Visitor;
        in.DetailHome = game.Home;
        in.DetailGameIndex = g;
        s.ui().dialog.DialogMode = game.GameCode;
        // The sign only says which side is favoured, and the winner already carries that. Predict
        // Sides' margin is compared without it.
        const float margin = std::fabs(s.formulas.PredictedMargin[3]);
        const AnalysisPage p = analysisPage(s);
        SCOPED_TRACE(g);
        if (sides.winner == 0 || sides.margin == kNoPrediction) {
            EXPECT_EQ(p.note, "Predict Sides shows no prediction for this game.");
        } else if (sides.winner == winner && sides.margin == margin) {
            EXPECT_EQ(p.note, "");
        } else {
            // Finding the text at position 0 makes this a test of the beginning. The team name is
            // trimmed as in the note, and the margin after " by " is left unchecked.
            EXPECT_EQ(p.note.rfind("Predict Sides shows: " + rtrim(db.TeamTable[static_cast<size_t>(sides.winner)].ShortName) +
                                       " by ",
                                   0),
                      0u)
                << p.note;
        }
    }
}
