/*
 * Checks the helpers behind the season and vigor pickers, which turn a picked position into years
 * or a factor without opening a window.
 */
#include <gtest/gtest.h>

#include "season/season_db.h"
#include "shell/pickers.h"
#include "shell/shell_state.h"

using namespace zb;

TEST(SeasonPickers, ThePastSeasonPickerOffersEverySeasonButTheLast) {
    const std::vector<std::vector<int16_t>> loaded = {{2021}, {2020, 2021}, {2018, 2019, 2020, 2021}};
    const std::vector<std::vector<int16_t>> offered = {{}, {2020}, {2018, 2019, 2020}};
    for (size_t i = 0; i < loaded.size(); ++i) {
        SeasonDb db;
        // One entry more than the years, because seasons are stored from index 1.
        db.SeasonTable.resize(loaded[i].size() + 1);
        for (size_t k = 0; k < loaded[i].size(); ++k) db.SeasonTable[k + 1].Year = loaded[i][k];
        db.SeasonCount = static_cast<int16_t>(loaded[i].size());
        EXPECT_EQ(pastSeasonYears(db), offered[i]);
    }
}

TEST(SeasonPickers, FromNeverLiesAfterTo) {
    // Positions in 2010..2015: From 2015 while To shows 2012 goes back to
    // 2012; To 2010 while From shows 2012 goes up to 2012.
    EXPECT_EQ(fromAfterPick(5, 2), 2);
    // Both helpers take From first and To second, so here To was picked at 0, below From at 2.
    EXPECT_EQ(toAfterPick(2, 0), 2);
    EXPECT_EQ(fromAfterPick(1, 2), 1);
    EXPECT_EQ(toAfterPick(2, 4), 4);
    EXPECT_EQ(packSeasonRange(2012, 2015), 131860447);
}

TEST(SeasonPickers, TheVigorPickerSetsTheJuiceFactor) {
    const std::vector<std::string> choices = juiceChoices();
    // Steps of 0.1 from 1.1 to 3.2 make 22 choices; position 4 is therefore 1.5, and -1, no
    // choice, keeps the factor.
    ASSERT_EQ(choices.size(), 22u);
    EXPECT_EQ(choices.front(), "1.1");
    EXPECT_EQ(choices[9], "2.0");
    EXPECT_EQ(choices.back(), "3.2");
    ShellState shell;
    applyJuiceChoice(shell, 4);
    EXPECT_EQ(shell.JuiceFactor, 1.5f);
    applyJuiceChoice(shell, -1);
    EXPECT_EQ(shell.JuiceFactor, 1.5f);
}
