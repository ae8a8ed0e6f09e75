#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "season/date_index.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"
#include "views/views_fixture.h"

using namespace zb;

namespace {

// A rating edition's program on the sample data, as it starts, with
// Predict Sides opened from its tool: every game between two main-list
// teams (in pro basketball and pro hockey: every game) shows a favourite
// and a margin, the others "NL".
void predictSidesOnTheSample(Edition edition, bool everyGame) {
    test::SampleProgram program(edition);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());

    const SeasonDb& db = session.season;
    const int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    ASSERT_GE(p, 1);
    const DateIndexEntry& date = db.DateIndex[static_cast<size_t>(p)];
    ASSERT_GT(date.Games, 0);

    QAction* tool = window.tools().action("id_PredictSides");
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    ASSERT_EQ(session.shell.CurrentView, view::PredictSides);
    const std::string page = session.shell.BrowseTarget;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));

    int32_t between = 0;
    for (int32_t g = date.FirstGame; g < date.FirstGame + date.Games; ++g) {
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        auto listed = [&](int16_t t) { return db.TeamTable[static_cast<size_t>(t)].Status(db.Current_Year) == 1; };
        between += everyGame || (listed(game.Visitor) && listed(game.Home));
    }
    ASSERT_GT(between, 0);
    // The head row, one row per game, the empty row and the results.
    const auto rows = test::pageRows(test::readText(page));
    ASSERT_EQ(rows.size(), static_cast<size_t>(date.Games) + 3);
    int32_t predicted = 0;
    for (size_t r = 1; r <= static_cast<size_t>(date.Games); ++r) {
        const auto& cells = rows[r];
        ASSERT_EQ(cells.size(), 11u);
        if (cells[1] == "NL") continue;
        ++predicted;
        EXPECT_FALSE(cells[0].empty());
        EXPECT_GE(std::stod(cells[1]), 1.0) << cells[0];
    }
    EXPECT_EQ(predicted, between);
}

}  // namespace

TEST(RatingPredictions, CollegeBasketballPredictsEveryGameOfTheMainList) {
    predictSidesOnTheSample(Edition::CB, false);
}

TEST(RatingPredictions, ProHockeyPredictsEveryGame) {
    predictSidesOnTheSample(Edition::PH, true);
}
