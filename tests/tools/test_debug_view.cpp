/*
 * Fills one team's values, power and games by hand and checks the texts the debug view makes of
 * them. The view's functions read the season and return lists of strings, so no window is needed.
 * Values are found by position, which ties this test to the order of the labels.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "season/fn_text.h"
#include "tools/debug_view.h"

using namespace zb;
using namespace zb::test;

TEST(DebugView, ATeamsValuesAndItsGamesNewestFirst) {
    ShellFixture f;
    SeasonDb& db = f.session.season;
    db.TeamTable[1].Nickname = "Gulls";
    db.FMD_Data.assign(5, TeamData{});
    db.FMD_Power.assign(5, PowerRecord{});
    GameRecord& g1 = db.GameTable[1];  // Arden at Bexley
    g1.VisitorStats[1] = 10;
    g1.HomeStats[1] = 24;
    GameRecord& g4 = db.GameTable[4];  // Dunmore at Arden
    g4.VisitorStats[1] = 7;
    g4.HomeStats[1] = 3;
    TeamData& arden = db.FMD_Data[1];
    arden.MOV = -10;
    arden.Home_MOV = -4;
    arden.Away_MOV = -14;
    // The totals agree with the two games: Arden scored 10 and 3, which makes 13, and allowed 24
    // and 7, which makes 31.
    arden.StatTotals[1][1] = 13;
    arden.StatTotals[2][1] = 31;
    arden.GameCount = 2;
    // The first element is a filler; the games start at position 1, and GameCount does not count
    // the filler.
    arden.GameList = {0, 1, 4};
    arden.HomeCount = arden.AwayCount = 1;
    arden.Record[rec::Won] = 0;
    arden.Record[rec::Lost] = 2;
    db.FMD_Power[1].Power = -3.25f;
    db.FMD_Power[1].Opp_Power = 1.5f;
    db.FMD_Data_Def.Range_From = 18880;
    db.FMD_Data_Def.Range_To = 18907;
    db.FMD_Data_Def.Current_Method = 2;

    // A team without a nickname keeps the blank that separates the two names, hence the one after
    // Bexley.
    EXPECT_EQ(debugTeamTexts(db), (std::vector<std::string>{" Arden Gulls", " Bexley ", " Corran "}));
    const std::vector<std::string> v = debugValueTexts(db, 1);
    // There must be one value per label, and the sizes are asserted before the elements are read
    // by position.
    ASSERT_EQ(v.size(), debugLabels().size());
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + 10),
              (std::vector<std::string>{"Index = 1", "MOV = -10", "HMOV = -4", "VMOV = -14", "PtsF = 13", "PtsA = 31",
                                        "GameCount = 2", "HomeCount = 1", "AwayCount = 1", "Record = 0-2-0"}));
    EXPECT_EQ(v[10], "Power = -3.2500");
    EXPECT_EQ(v[15], "Opp Power = 1.5000");
    EXPECT_EQ(v[16], "Database = All Games Season To Date");
    EXPECT_EQ(v[17], "Current Date = 10/06/2021");
    EXPECT_EQ(v[18], "Current Year = 2021");
    EXPECT_EQ(v[19], "FMD_Class1_Count = 3");
    EXPECT_EQ(v[21], "Range_From = 18880");
    EXPECT_EQ(v[22], "Range_To = 18907");
    EXPECT_EQ(v[23], "Request_Method = 2");
    EXPECT_EQ(v[24], "Current_Method = 2");
    // Scores are turned to the team's own side and padded to two digits. Arden is at home in game
    // 4, so 7 to 3 for the visitor reads 03-07; the away game carries "at" and reads 10-24.
    EXPECT_EQ(debugGameTexts(db, 1), (std::vector<std::string>{FN_DateText(kSecondDay) + "\tDunmore\t03-07",
                                                               FN_DateText(kFirstDay) + "\tat Bexley\t10-24"}));

    // A team without games in the selection.
    const std::vector<std::string> corran = debugValueTexts(db, 3);
    EXPECT_EQ(corran[6], "GameCount = 0");
    EXPECT_EQ(corran[1], "MOV = 0");
    EXPECT_TRUE(debugGameTexts(db, 3).empty());
}
