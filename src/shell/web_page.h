#pragma once
// View 30: a web page, or any address, in the browser pane.

#include <string>

namespace zb {

struct Session;
struct SeasonDb;

// Writes the "Please wait..." page, then sends the pane to BrowseTarget.
void MD_ShowWebPage(Session& s);

// The web page command: BrowseTarget := address; view 30.
void openWebPage(Session& s, const std::string& address);

// An outside page whose address the settings key `key` of COMMON holds.
// While that address is still a built-in example, which leads nowhere, the
// pane shows a page of the program's own instead, saying which key to set;
// `what` names the page for the user ("The Zembra forum").
void openOutsidePage(Session& s, const std::string& address, const char* key, const char* what);
// The program's own page that openOutsidePage shows instead.
bool isAddressNotSetPage(const SeasonDb& db, const std::string& path);

void registerWebPageView(Session& s);

}  // namespace zb
