#include <gtest/gtest.h>

#include "shell/pane_layout.h"

using namespace zb;

namespace {
// A view pane of 800 x 400 pixels at 15 twips a pixel: H is 6000 twips.
PaneGeometry laidOut(bool fullPage, double browserHeight) {
    PaneGeometry g;
    bool place = true;
    g.browser.height = browserHeight;
    arrangePanes(g, place, fullPage, 800, 420, 20);
    EXPECT_FALSE(place);
    return g;
}
}  // namespace

TEST(PaneLayout, GridViewsKeepTheBrowserHeightAndGiveTheGridTheRest) {
    PaneGeometry g = laidOut(false, 1200);
    EXPECT_EQ(g.height(), 6000);
    EXPECT_EQ(g.browser.top, 15);
    EXPECT_EQ(g.browser.height, 1200);
    EXPECT_EQ(g.splitter.top, 1215);
    EXPECT_EQ(g.grid.top, 1315);
    EXPECT_EQ(g.grid.height, 6000 - 100 - 1200 - 30);
    EXPECT_EQ(g.browser.width, 798 * 15);
    EXPECT_EQ(g.grid.width, g.browser.width);
}

TEST(PaneLayout, FullPageViewsLeaveTheGridNoHeight) {
    PaneGeometry g = laidOut(true, 0);
    EXPECT_EQ(g.splitter.top, 5900);
    EXPECT_EQ(g.browser.height, 5885);
    EXPECT_EQ(g.grid.top, 6030);
    EXPECT_EQ(g.grid.height, 0);

    PaneGeometry none;
    bool place = true;
    arrangePanes(none, place, false, 800, 10, 30);  // the status bar is taller than the window
    EXPECT_EQ(none.height(), 0);
    EXPECT_EQ(none.grid.height, 0);
    EXPECT_EQ(none.splitter.top, 15);
}

TEST(PaneLayout, DraggingTheBarSharesTheHeight) {
    PaneGeometry g = laidOut(false, 1200);
    SplitterDrag d;
    EXPECT_FALSE(splitterPress(g, d, true, 40, true));  // full-page views: nothing at all
    EXPECT_FALSE(d.dragging());

    ASSERT_TRUE(splitterPress(g, d, true, 40.4, false));
    EXPECT_EQ(d.dragY, 40);
    splitterMove(g, d, 40.2);  // no move yet
    EXPECT_EQ(g.splitter.top, 1215);
    splitterMove(g, d, 1500);
    EXPECT_EQ(g.splitter.top, 2715);
    splitterRelease(g, d, 0);
    EXPECT_FALSE(d.dragging());
    EXPECT_EQ(g.browser.height, 2700);
    EXPECT_EQ(g.grid.top, 2815);
    EXPECT_EQ(g.grid.height, 6000 - 100 - 2700 - 30);

    // Above the top of the pane: the bar stops one pixel down, the browser pane has no height.
    splitterPress(g, d, true, 0, false);
    splitterRelease(g, d, -4000);
    EXPECT_EQ(g.splitter.top, 15);
    EXPECT_EQ(g.browser.height, 0);
    EXPECT_EQ(g.grid.top, 115);

    // Below H - 100: the bar stops there and the grid has no height.
    splitterPress(g, d, true, 0, false);
    splitterRelease(g, d, 9000);
    EXPECT_EQ(g.splitter.top, 5900);
    EXPECT_EQ(g.browser.height, 5900);
    EXPECT_EQ(g.grid.height, 0);

    // Press and release in one place moves nothing but lays the panes out again.
    g.grid.height = 1;
    splitterPress(g, d, true, 50, false);
    splitterRelease(g, d, 50);
    EXPECT_EQ(g.splitter.top, 5900);
    EXPECT_EQ(g.grid.height, 0);

    // Another button during a drag ends it as a release would.
    splitterPress(g, d, true, 0, false);
    splitterPress(g, d, false, -2900, false);
    EXPECT_FALSE(d.dragging());
    EXPECT_EQ(g.splitter.top, 3000);
    EXPECT_EQ(g.browser.height, 2985);
    // A release with no drag changes nothing.
    splitterRelease(g, d, 500);
    EXPECT_EQ(g.splitter.top, 3000);
}
