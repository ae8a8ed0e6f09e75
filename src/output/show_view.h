#pragma once
// The two ends of drawing a view: PI_HideView before the builder starts,
// PI_ShowView when it is done, which fits the grid, writes the page into
// the next page file with the view-state comment in front, sends the
// browser pane there and shows the panes again.

namespace zb {

struct Session;

void PI_HideView(Session& s);

// A page file that cannot be written raises its error: the page is not
// shown, the page number stays and the view pane stays hidden.
void PI_ShowView(Session& s);

// The "Please wait..." page while a view is being built.
void PI_ShowDefaultPage(Session& s);

// Lays the browser pane, the splitter bar and the grid out in the view pane.
void PI_ArrangePanes(Session& s);

}  // namespace zb
