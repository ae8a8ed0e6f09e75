/*
 * Drives the edit menu against a small grid: finding text, resetting fonts and customizing the
 * toolbar. Find searches the grid when one is on screen, passes the request to the browser pane on
 * a full page, and does nothing when no view is shown. The fake window records the current row and
 * the pane's finds, which tells the first two paths apart.
 */
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"
#include "output/grid_data.h"
#include "output/grid_protocol.h"

using namespace zb;
using namespace zb::test;

namespace {

// Row 2 holds the search word inside a longer text in capitals, and row 3 holds it exactly. Grid
// and browser are both marked as on screen, so a find here also shows that the grid comes first.
struct GridOnScreen : ShellFixture {
    GridOnScreen() : rig(session) {
        GridData& g = session.output.grid.data;
        g.reset(4, 2);
        g.at(1, 1) = "Arden";
        g.at(2, 1) = "Bexley";
        g.at(2, 2) = "12-4 AGAINST THE SPREAD";
        g.at(3, 2) = "spread";
        g.at(4, 1) = "Dunmore";
        MD_Switch(session, 12);
        window.gridOnScreen = true;
        window.browserOnScreen = true;
    }
    CommandRig rig;
};

}  // namespace

TEST(EditCommands, FindInTheGridTrimsTheTextIgnoresCaseAndMakesTheFirstRowHoldingItCurrent) {
    GridOnScreen f;
    f.ui.inputs = {"  spread  ", "Corran"};
    f.rig.click("ID_EditFind");
    EXPECT_EQ(f.ui.dialogs, (std::vector<std::string>{"input: Find:"}));
    // Row 2 wins over the exact match in row 3, because the first row containing the text is
    // taken.
    EXPECT_EQ(f.session.output.grid.CurrentRow, 2);
    EXPECT_EQ(f.window.gridRow, 2);
    EXPECT_TRUE(f.ui.boxes.empty());

    f.rig.click("ID_EditFind");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "Text not found");
    EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::OkOnly);
    EXPECT_EQ(f.ui.boxes[0].title, "Zembra");
    // A failed search leaves the row found before it current.
    EXPECT_EQ(f.window.gridRow, 2);

    f.ui.dialogAnswers = {0};  // cancelled
    f.rig.click("ID_EditFind");
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.window.pageFinds, 0);
}

TEST(EditCommands, OnAFullPageFindIsThePanesOwnAndWithoutAViewNothing) {
    GridOnScreen f;
    MD_Switch(f.session, view::WebPage);
    f.window.gridOnScreen = false;
    f.rig.click("ID_EditFind");
    EXPECT_EQ(f.window.pageFinds, 1);
    EXPECT_TRUE(f.ui.dialogs.empty());

    MD_Switch(f.session, view::None);
    f.window.browserOnScreen = false;
    f.rig.click("ID_EditFind");
    EXPECT_EQ(f.window.pageFinds, 1);
    EXPECT_TRUE(f.ui.dialogs.empty());
}

TEST(EditCommands, ResettingTheFontsRedrawsAndTheToolbarOffersItsBars) {
    GridOnScreen f;
    FontSettings defaults;
    PI_DefaultFonts(defaults);
    // The size is moved away from its default first, so that the reset has something to undo.
    f.session.fonts[kScreenNormalFont].Size = 30;
    f.rig.click("id_EditFontsResettoDefaultFonts");
    EXPECT_EQ(f.session.fonts[kScreenNormalFont].Size, defaults[kScreenNormalFont].Size);
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
    f.rig.click("id_EditToolbar");
    EXPECT_EQ(f.window.customizations, 1);
    Main_ComboChange(f.session, "id_MenuStyle", 2);
    EXPECT_EQ(f.window.menuStyle, 2);
}
