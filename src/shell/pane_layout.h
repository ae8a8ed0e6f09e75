#pragma once
// The view pane holds, from the top, the browser pane, the splitter bar and
// the main grid. Their places are worked out here in twips; the window
// turns them into pixels.

#include <cstdint>

namespace zb {

struct PaneRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct PaneGeometry {
    double panelWidthPx = 0;   // the view pane, in pixels
    double panelHeightPx = 0;
    PaneRect browser;          // twips, inside the view pane
    PaneRect splitter{0, 0, 0, 100};
    PaneRect grid;
    double twipsPerPixelX = 15;  // p: one pixel across
    double twipsPerPixelY = 15;  // E: one pixel down

    double height() const { return panelHeightPx * twipsPerPixelY; }  // H
};

inline constexpr double kSplitterHeight = 100;

// Lays the panes out for a client area (both in pixels). The fixed edges
// are placed when `needPlacing` is set, which it then clears. In a full-page
// view the browser pane takes the whole height but the bar's strip.
void arrangePanes(PaneGeometry& g, bool& needPlacing, bool fullPage, double clientWidthPx, double clientHeightPx,
                  double statusHeightPx);

// The user drags the splitter bar: positions are the pointer's within the
// bar, in twips. No drag is in progress while dragY is kNoDrag.
inline constexpr int32_t kNoDrag = 2147483647;

struct SplitterDrag {
    int32_t dragY = kNoDrag;
    bool dragging() const { return dragY != kNoDrag; }
};

// A press: the left button starts a drag, another button ends one. False
// when nothing happens at all (full-page views).
bool splitterPress(PaneGeometry& g, SplitterDrag& d, bool leftButton, double y, bool fullPage);
void splitterMove(PaneGeometry& g, const SplitterDrag& d, double y);
// A release ends the drag and lays the browser pane and the grid out around
// the bar, keeping the bar inside the view pane.
void splitterRelease(PaneGeometry& g, SplitterDrag& d, double y);

}  // namespace zb
