/*
 * Sends addresses to the browser pane through the web page view. An opener stores the address in
 * BrowseTarget, switches to the view and draws it; the handler registered for the view then writes
 * the wait page and calls PI_ShowView. A placeholder address is replaced by a page written to
 * disk, whose path follows from the data folder and the settings key alone. That lets
 * isAddressNotSetPage recognise the page later without any stored state.
 */
#include "shell/web_page.h"

#include "formulas/settings.h"
#include "output/html_text.h"
#include "output/show_view.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/outcome.h"
#include "session/session.h"
#include "shell/internet_settings.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

// Beside the "Please wait..." page, and removed with it at start and exit.
std::string notSetPagePath(const SeasonDb& db, const std::string& key) {
    return joinPath(db.DataDir, "html_" + key + ".htm");
}

// The address is shown without its query, which may carry the warehouse
// password.
Html notSetPage(const Session& s, const std::string& address, const std::string& key, const std::string& what) {
    const Html k = Html::text(key);
    // An address without a "?" is shown whole, because find then gives npos and substr keeps
    // everything; "page?p=1" is cut to "page".
    return Html("<HTML><HEAD><TITLE>") + Html::text(what) + Html(" has no address yet</TITLE></HEAD><BODY>") +
           Html("<FONT FACE=\"Arial\" SIZE=\"3\"><B>") + Html::text(what) + Html(" has no address yet</B></FONT>") +
           Html("<FONT FACE=\"Arial\" SIZE=\"2\"><P>Zembra still holds its built-in example address for it, ") +
           Html::text(address.substr(0, address.find('?'))) + Html(", which leads nowhere.</P><P>To set the address, close every Zembra program, ") +
           Html("then set the key <B>") + k + Html("</B> in the section <B>[COMMON]</B> of the settings file <B>") +
           Html::text(settingsFilePath(s)) + Html("</B>, for example:</P></FONT><PRE>[COMMON]\r\n") + k +
           Html("=https://...</PRE></BODY></HTML>\r\n");
}

}  // namespace

void MD_ShowWebPage(Session& s) {
    // The wait page has to be on disk before PI_ShowView runs; if it cannot be written, the throw
    // leaves the view unshown.
    if (!UT_WritePleaseWaitPage(s.season.DataDir)) throw ZbError(err::PathNotFound);
    PI_ShowView(s);
}

void openWebPage(Session& s, const std::string& address) {
    // Set before the view is drawn: the registered handler gets only the session and so has no
    // other way to learn the address.
    s.shell.BrowseTarget = address;
    MD_Switch(s, view::WebPage);
    drawView(s, view::WebPage);
}

void openOutsidePage(Session& s, const std::string& address, const char* key, const char* what) {
    if (!isPlaceholderAddress(address)) return openWebPage(s, address);
    const std::string path = notSetPagePath(s.season, key);
    // Written before the pane is sent to it, so a failed write throws while BrowseTarget still
    // holds its former address.
    if (!writeFileAtomic(path, notSetPage(s, address, key, what).str()))
        throw ZbError(err::PathNotFound, "Path not found: " + path);
    openWebPage(s, path);
}

bool isAddressNotSetPage(const SeasonDb& db, const std::string& path) {
    if (path.empty()) return false;
    // Rebuilds the path for each known key and compares the text exactly. A key given to
    // openOutsidePage must therefore also stand in kAddressKeys, or its page is not recognised
    // here.
    for (const AddressKey& a : kAddressKeys)
        if (path == notSetPagePath(db, a.key)) return true;
    return false;
}

void registerWebPageView(Session& s) {
    registerView(s, view::WebPage, [](Session& s, const ViewSubjects&) { MD_ShowWebPage(s); });
}

}  // namespace zb
