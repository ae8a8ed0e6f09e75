#pragma once
// View 30: a web page, or any address, in the browser pane.

#include <string>

namespace zb {

struct Session;

// Writes the "Please wait..." page, then sends the pane to BrowseTarget.
void MD_ShowWebPage(Session& s);

// The web page command: BrowseTarget := address; view 30.
void openWebPage(Session& s, const std::string& address);

void registerWebPageView(Session& s);

}  // namespace zb
