// How the detailed prediction is reached from a page link.
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "shell/command_windows.h"
#include "shell/page_links.h"
#include "tools/detail_openers.h"

using namespace zb;
using namespace zb::test;

TEST(DetailOpeners, TheDetailedPredictionLinkOpensItsGame) {
    for (Edition e : {Edition::PF, Edition::CB, Edition::PH}) {
        SCOPED_TRACE(static_cast<int>(e));
        const bool proFootball = e == Edition::PF;
        ShellFixture f(e);
        Session& s = f.session;
        struct Shown {
            int32_t game, dialogMode;
            int16_t visitor, home;
        };
        // The values are copied at the moment the window opens, since the session's inputs can
        // change with the next link.
        std::vector<Shown> shown;
        // The window is registered before registerDetailOpeners runs. The last test shows the
        // other case: with no window there, the openers stay empty.
        registerWindow(s, proFootball ? "frmDetailed2" : "frmDetailed", [&shown](Session& s, WindowCall&) {
            const RowDetailInputs& in = s.output.detail;
            shown.push_back({in.DetailGameIndex, s.ui().dialog.DialogMode, in.DetailVisitor, in.DetailHome});
        });
        std::vector<int32_t> predicted;
        // The hook stands in for the prediction and records the game, which shows for each edition
        // whether a prediction was asked for at all.
        s.shell.commandHooks.IN_PredictGame = [&predicted](Session&, int16_t, int16_t, int32_t game, int32_t type) {
            EXPECT_EQ(type, 0);  // the game's own code and site decide
            predicted.push_back(game);
        };
        registerDetailOpeners(s);
        GameRecord& g = s.season.GameTable[3];  // Bexley at Corran
        // Code 3 on a neutral site separates the two rules: pro football passes on the plain 3,
        // the other editions 3 + 1000 = 1003.
        g.GameCode = 3;
        g.NeutralFlag = 1;
        // Of these four, 3 alone may open a window. The others are a zero, a number that must be
        // turned down and a text that is no number.
        for (const char* index : {"3", "0", "5", "x"})
            runLinkCommand(s, parseLinkCommand(std::string("ZBPOPUP-DETAILED_PREDICTION-") + index));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].game, 3);
        EXPECT_EQ(shown[0].visitor, 2);
        EXPECT_EQ(shown[0].home, 3);
        // Outside pro football a neutral site adds 1000 to the code; pro
        // football predicts the pairing first.
        EXPECT_EQ(shown[0].dialogMode, proFootball ? 3 : 1003);
        EXPECT_EQ(predicted, proFootball ? std::vector<int32_t>{3} : std::vector<int32_t>{});
    }
}

TEST(DetailOpeners, WindowsThatAreNotThereOpenNothing) {
    ShellFixture f;
    registerDetailOpeners(f.session);
    const RowDetailWindows& w = f.session.output.detailWindows;
    EXPECT_FALSE(w.detailedPrediction);
    EXPECT_FALSE(w.statView);
    EXPECT_FALSE(w.power);
    // With no window to open, the link reports failure even though its index names a game.
    EXPECT_FALSE(runLinkCommand(f.session, parseLinkCommand("ZBPOPUP-DETAILED_PREDICTION-1")));
}
