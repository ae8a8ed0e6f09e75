/*
 * Registers the Help and web commands: pages of outside sites, a typed address, the help window
 * and the browser's own steps. Site addresses come from the settings and go through
 * openOutsidePage; a typed address is first checked by typedAddress and then goes to openWebPage.
 * The browser steps act on the page already shown and so declare no windows or views.
 */
#include <functional>
#include <optional>
#include <regex>

#include "season/text.h"
#include "session/help_topics.h"
#include "session/session.h"
#include "shell/browser_navigation.h"
#include "shell/command_shapes.h"
#include "shell/view_dispatch.h"
#include "shell/web_page.h"

namespace zb {

namespace {

// The scheme of an address ("https" of "https://..."); empty when it has
// none. A host with a port ("localhost:8080") has none.
std::string schemeOf(const std::string& a) {
    static const std::regex scheme("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$");
    static const std::regex port("^[0-9]+([/?#].*)?$");
    std::smatch m;
    // A host with a port also fits the scheme pattern: "localhost:8080/x" splits into "localhost"
    // and "8080/x". Digits up to the end or up to a "/", "?" or "#" mark the second part as a
    // port, so no scheme is reported.
    if (!std::regex_match(a, m, scheme) || std::regex_match(m[2].str(), port)) return {};
    // Lower case lets typedAddress accept "HTTPS:" by a plain comparison.
    return lower(m[1].str());
}

// A typed address without a scheme is a web address, as in any browser;
// only web addresses are opened, never local files or other schemes.
std::optional<std::string> typedAddress(const std::string& typed) {
    std::string a = trim(typed);
    if (a.empty()) return a;
    const std::string scheme = schemeOf(a);
    if (scheme.empty()) return "http://" + a;
    if (scheme == "http" || scheme == "https") return a;
    return std::nullopt;
}

void enterWebAddress(Session& s) {
    if (s.ui().getInput("Enter a web address:", "") == 0) return;
    std::optional<std::string> address = typedAddress(s.ui().dialog.InputText);
    if (!address) {
        s.ui().msgBox("Only web addresses can be opened here: they start with http:// or https://.",
                      platform::mb::Exclamation, "Zembra");
        return;
    }
    // Blank input ends here without a message; only a refused scheme is worth a warning.
    if (!address->empty()) openWebPage(s, *address);
}

void helpContents(Session& s) {
    WindowCall call;
    call.entryPage = kHelpContentsPage;
    showWindow(s, "frmHTMLHelp", call);
}

// A page of an outside site, from the COMMON key that holds its address.
void registerPage(Session& s, const char* id, const char* key, const char* what,
                  std::function<std::string(const Settings&)> address) {
    registerToolCommand(
        s, id,
        [key, what, address = std::move(address)](Session& s) { openOutsidePage(s, address(s.settings), key, what); },
        needs({}, {view::WebPage}));
}

constexpr const char* kMakerSite = "The maker's site";

}  // namespace

void registerWebCommands(Session& s) {
    registerWebPageView(s);
    registerPage(s, "id_HelpScores", "ScoresSite", "The live scores site",
                 [](const Settings& st) { return st.ScoresSiteAddress; });
    registerPage(s, "ID_TextScores", "TextScoresPage", "The sign-up page for text message scores",
                 [](const Settings& st) { return st.TextScoresAddress; });
    // The three MakerSite commands share one setting and one key and differ only in the path
    // added. That path brings its own leading slash.
    registerPage(s, "ID_Updates", "MakerSite", kMakerSite,
                 [](const Settings& st) { return st.MakerSiteAddress + "/store/download.asp"; });
    registerToolCommand(s, "id_HelpContents", helpContents, needs({"frmHTMLHelp"}));
    registerPage(s, "id_HelpOnlineManual", "MakerSite", kMakerSite,
                 [](const Settings& st) { return st.MakerSiteAddress + "/manual/contents.htm"; });
    registerPage(s, "id_HelpZembraFAQ", "MakerSite", kMakerSite,
                 [](const Settings& st) { return st.MakerSiteAddress + "/faq.htm"; });
    registerPage(s, "id_HelpForum", "ForumPage", "The Zembra forum",
                 [](const Settings& st) { return st.ForumAddress; });
    registerToolCommand(s, "id_HelpBrowseBack", [](Session& s) { browseStep(s, nav::Back); });
    registerToolCommand(s, "id_HelpBrowseForward", [](Session& s) { browseStep(s, nav::Forward); });
    registerToolCommand(s, "id_HelpRefreshPage", [](Session& s) { browseStep(s, nav::Refresh); });
    registerToolCommand(s, "id_HelpStopBrowser", [](Session& s) { s.mainWindow().browserStop(); });
    registerToolCommand(s, "id_HelpEnteraWebAddress", enterWebAddress, needs({}, {view::WebPage}));
    registerWindowCommand(s, "id_HelpAbout", "frmAbout");
    registerWindowCommand(s, "id_HelpHidden", "frmDataDebug");
}

}  // namespace zb
