#pragma once
// The browser pane's navigations: link commands in the program's pages are
// caught before the pane loads them and run as commands; Back, Forward and
// Refresh restore the view recorded in the page reached and draw it again
// from the current data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zb {

struct Session;

struct NavigationRequest {
    std::string address;        // the address about to load, as the pane reports it
    std::string localPath;      // the file it names, when it is a local file
    std::string sourcePath;     // the local file of the page showing, if any
    std::string sourceAddress;  // the address of the page showing
    bool userClick = false;     // the user clicked a link of the page showing
};

struct NavigationDecision {
    bool cancel = false;
    // Work to run once the pane's call has returned: it may open dialogs and
    // navigate the pane again, which it must not do inside that call.
    std::function<void()> deferred;
};

// Decides about one navigation of the pane. Never runs a command itself.
NavigationDecision BeforeNavigate2(Session& s, const NavigationRequest& request);

// A page has arrived: the navigation's hourglass goes. True when the pane
// is to reload the page once (a web page shown again).
bool NavigationComplete(Session& s);

// The pane's load progress in the status line: the web address (without
// its query, which can hold the warehouse password) and the share loaded;
// progress 0 or less restores the database caption.
void ProgressChange(Session& s, int32_t progress, int32_t progressMax);
std::optional<std::string> progressText(const std::string& address, int32_t progress, int32_t progressMax);

// The browser tools: back, forward (nav::Back, nav::Forward) or refresh
// (nav::Refresh) once a page has been shown; the page reached is drawn
// again from its comment. False when there was nothing to go to.
bool browseStep(Session& s, int16_t kind);

// The hourglass of a navigation: put up once, taken down when a page
// arrives or a command opens a dialog.
void setNavigationHourglass(Session& s, bool on);

}  // namespace zb
