/*
 * Runs the line set editor against a loaded fixture season and a fake Ui, from opening through
 * editing, copying and activating to leaving. The Editor constructor loads the season and already
 * calls TabLines_Open, so a test that changes settings or the game table afterwards has to open
 * again. Edits go in through TabLines_CheckCell or TabLines_Copy and show up in the editor's rows
 * and its changed flag. TabLines_Exit takes its answer from dialogAnswers, queued beforehand, and
 * leaves the outcome in dialog.DialogResult.
 */
#include <gtest/gtest.h>

#include "entry/line_set_editor.h"
#include "lines_league.h"
#include "season/file_io.h"

using namespace zb;
using namespace zb::test;
using namespace zb::line_column;

namespace {

// The references s, e and ui lead into ls, so ls has to stay declared ahead of them: members are
// initialised in declaration order.
struct Editor {
    Editor() : ls(linesLeague(), linesToday()), s(ls.session), e(s.entry.lineSets), ui(ls.fake.ui) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        TabLines_Open(s, e);
    }
    std::string userFile(int n) const { return readFile(s.season.DataDir + "PFLINES" + std::to_string(n) + ".21").value_or(""); }
    LoadedSession ls;
    Session& s;
    LineSetEditor& e;
    FakeUi& ui;
};

}  // namespace

TEST(LineSetEditor, OpensOnTheActiveSetWithItsCaption) {
    Editor f;
    f.s.settings.Default_Lines = 4;
    TabLines_Open(f.s, f.e);
    EXPECT_EQ(f.e.shownTab, 3);
    EXPECT_EQ(TabLines_Caption(f.s),
              "Lines for Sun. Oct 10, 2021\r'My Lines 3' are the active lines for all Predictions, Analysis, and Trends");
    for (int16_t set = 1; set <= 5; ++set) EXPECT_EQ(f.e.rows[static_cast<size_t>(set)].size(), 4u);
}

TEST(LineSetEditor, LeavingAsksAboutUnsavedEditsAndAnswersTheOutcome) {
    struct Case {
        int answer;  // 1 Yes, 2 No, 3 Cancel
        bool leaves;
        int32_t result;
        bool saved;
    };
    const Case cases[] = {{1, true, 1, true}, {2, true, 0, false}, {3, false, 0, false}};
    for (const Case& c : cases) {
        Editor f;
        const std::string before = f.userFile(1);
        ASSERT_TRUE(TabLines_CheckCell(f.e, 2, 0, Rotation, "55").accepted);
        f.ui.dialogAnswers = {c.answer};
        // A value that no case expects, so a match below proves that TabLines_Exit wrote the
        // result itself.
        f.ui.dialog.DialogResult = -7;
        EXPECT_EQ(TabLines_Exit(f.s, f.e), c.leaves) << c.answer;
        EXPECT_EQ(f.ui.dialogs, std::vector<std::string>{"yesnocancel[Yes|No|Cancel]: " + std::string(kUnsavedLinesQuestion)});
        EXPECT_EQ(f.userFile(1) != before, c.saved) << c.answer;
        if (c.leaves) {
            EXPECT_EQ(f.ui.dialog.DialogResult, c.result) << c.answer;
        } else {
            // Cancel keeps the edits; a later No leaves with the outcome, never the prompt's 3.
            EXPECT_EQ(f.e.rows[2][0].Rotation, "0055");
            EXPECT_TRUE(f.e.changed);
            f.ui.dialogAnswers = {2};
            EXPECT_TRUE(TabLines_Exit(f.s, f.e));
            EXPECT_EQ(f.ui.dialog.DialogResult, 0);
        }
    }
}

TEST(LineSetEditor, WithoutEditsLeavesAtOnceAndActivateCountsAsAnOutcome) {
    Editor f;
    EXPECT_TRUE(TabLines_Exit(f.s, f.e));
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    EXPECT_TRUE(f.ui.dialogs.empty());

    TabLines_Open(f.s, f.e);
    // Tab 4 is set 5. Activating it stores 5 in Default_Lines, and leaving then reports 1 although
    // no cell was edited.
    TabLines_ChooseTab(f.s, f.e, 4);
    TabLines_ActivateSet(f.s, f.e);
    EXPECT_EQ(f.s.settings.Default_Lines, 5);
    EXPECT_NE(TabLines_Caption(f.s).find("'Downloaded + My Lines 1' are the active"), std::string::npos);
    EXPECT_TRUE(TabLines_Exit(f.s, f.e));
    EXPECT_EQ(f.ui.dialog.DialogResult, 1);
}

TEST(LineSetEditor, CopyOffersTheOtherSetsAndMarksTheEditorChangedInAnyCase) {
    using Choices = std::vector<std::pair<std::string, int16_t>>;
    EXPECT_EQ(copyFromChoices(1), (Choices{{"Downloaded Lines", 1}, {"My Lines 2", 3}, {"My Lines 3", 4}}));
    EXPECT_EQ(copyFromChoices(2), (Choices{{"Downloaded Lines", 1}, {"My Lines 1", 2}, {"My Lines 3", 4}}));
    EXPECT_EQ(copyFromChoices(3), (Choices{{"Downloaded Lines", 1}, {"My Lines 1", 2}, {"My Lines 2", 3}}));
    EXPECT_EQ(copyFromChoices(4), (Choices{{"Downloaded Lines", 1}}));

    Editor f;
    const LineRows fifth = f.e.rows[5];
    TabLines_ChooseTab(f.s, f.e, 4);
    TabLines_Copy(f.e, 1);
    EXPECT_EQ(f.e.rows[5].size(), fifth.size());
    EXPECT_EQ(f.e.rows[5][3].By, fifth[3].By);  // nothing copied
    EXPECT_TRUE(f.e.changed);

    TabLines_Open(f.s, f.e);
    TabLines_ChooseTab(f.s, f.e, 2);
    const LineRows mine = f.e.rows[3];
    TabLines_Copy(f.e, 0);  // cancelled
    EXPECT_EQ(f.e.rows[3][3].OverUnder, mine[3].OverUnder);
    EXPECT_TRUE(f.e.changed);
}

TEST(LineSetEditor, OpeningEndsAShiftInForce) {
    Editor f;
    SeasonDb& db = f.s.season;
    int closed = 0;
    db.LineShifter.LineShifterOpen = -1;
    db.LineShifter.closeWindow = [&] { ++closed; };
    // Game 3, set 1, its line in tenths before the shift: -35 moved by the shift of 20 gives the
    // -55 put in the table below. Opening has to restore -35 before it builds the rows, or the
    // last check would find 5.5.
    db.LineShifter.savedLines = {{3, 1, -35}};
    db.LineShifter.LineShift = 20;
    db.GameTable[3].Line[1] = -55;
    TabLines_Open(f.s, f.e);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(db.LineShifter.LineShift, 0);
    EXPECT_EQ(db.GameTable[3].Line[1], -35);
    EXPECT_EQ(f.e.rows[1][3].By, "3.5");
}
