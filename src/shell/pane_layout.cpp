/*
 * Stacks the browser pane, the splitter bar and the grid, measured in twips. arrangePanes fits
 * them to the window and keeps the browser's height where there is room. During a drag only the
 * bar moves; on release layoutAroundBar sizes both panes to it.
 */
#include "shell/pane_layout.h"

#include <algorithm>

#include "season/numeric.h"

namespace zb {

namespace {

double whole(double twips) { return roundEven<int32_t>(twips); }

void layoutAroundBar(PaneGeometry& g) {
    const double h = g.height();
    const double s = g.splitter.height;
    const double e = g.twipsPerPixelY;
    const double t = g.splitter.top;
    // With h 5000, s 60, e 15 and the bar at 3000, the browser gets 2985, the grid starts at 3060
    // and is 5000 - 60 - 2985 - 30 = 1925 high.
    if (t >= 0 && t <= h - 100) {
        g.browser.height = t - e;
        g.grid.top = t + s;
        double rest = whole(h - s - g.browser.height - 2 * e);
        g.grid.height = rest < 1 ? 0 : rest;
    } else if (t < 100) {
        g.splitter.top = e;
        g.browser.height = g.splitter.top - e;
        g.grid.top = g.splitter.top + s;
        g.grid.height = h - s - g.browser.height - 2 * e;
    } else {
        // The bar stops 100 twips above the bottom, leaving the grid 100 - s.
        g.splitter.top = h - 100;
        g.browser.height = g.splitter.top;
        g.grid.top = g.splitter.top + s;
        g.grid.height = h - s - g.browser.height;
    }
}

}  // namespace

void arrangePanes(PaneGeometry& g, bool& needPlacing, bool fullPage, double clientWidthPx, double clientHeightPx,
                  double statusHeightPx) {
    const double p = g.twipsPerPixelX;
    if (needPlacing) {
        g.browser.top = g.browser.left = p;
        g.grid.left = p;
        g.splitter.left = p;
        g.splitter.height = kSplitterHeight;
        needPlacing = false;
    }
    g.panelWidthPx = clientWidthPx;
    g.panelHeightPx = statusHeightPx > clientHeightPx ? 0 : clientHeightPx - statusHeightPx;
    const double h = g.height();
    // A browser as high as the panel fails the test below, so the grid closes to height 0.
    if (fullPage) g.browser.height = h;
    const double w = whole((g.panelWidthPx - 2) * p);
    g.browser.width = g.splitter.width = g.grid.width = w;

    const double b = g.browser.height;
    const double s = g.splitter.height;
    if (h - 100 > b) {
        g.splitter.top = b + p;
        g.grid.top = b + s + p;
        g.grid.height = std::max(0.0, h - s - b - 2 * p);
    } else {
        g.splitter.top = std::max(h - 100, p);
        g.browser.height = g.splitter.top - p;
        g.grid.top = g.splitter.top + s + 2 * p;
        g.grid.height = 0;
    }
}

bool splitterPress(PaneGeometry& g, SplitterDrag& d, bool leftButton, double y, bool fullPage) {
    if (fullPage) return false;
    if (leftButton) {
        // Kept only to tell whether the mouse has moved since the press.
        d.dragY = roundEven<int32_t>(y);
    } else if (d.dragging()) {
        // Pressing another button during a drag ends it as a release would.
        splitterRelease(g, d, y);
        d.dragY = kNoDrag;
    }
    return true;
}

void splitterMove(PaneGeometry& g, const SplitterDrag& d, double y) {
    if (!d.dragging() || roundEven<int32_t>(y) == d.dragY) return;
    g.splitter.top += y;
}

void splitterRelease(PaneGeometry& g, SplitterDrag& d, double y) {
    if (!d.dragging()) return;
    // A click without movement must not shift the bar.
    if (roundEven<int32_t>(y) != d.dragY) g.splitter.top += y;
    d.dragY = kNoDrag;
    layoutAroundBar(g);
}

}  // namespace zb
