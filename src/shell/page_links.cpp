/*
 * Turns an address into a LinkCommand, judges from the origin of the page holding it whether it
 * may run, and runs its handler from the session's action table. These are separate steps:
 * runLinkCommand checks no permission itself, so linkPermission has to be asked before it. The
 * team and game handlers check the view and the argument before they change the session, so a bad
 * link leaves the current page alone; they then store the subject in s.shell, switch the view and
 * draw it.
 */
#include "shell/page_links.h"

#include <cmath>
#include <limits>

#include "output/page_files.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/browser_navigation.h"

namespace zb {

namespace {

// The name ends at the first dash after the marker, and later dashes stay in the argument:
// "VUVEDA-MODE_VIEW_TEAM-12" gives the name MODE_VIEW_TEAM and the argument "12". A marker without
// its dash keeps the kind but has an empty name, so it still counts as a link command when
// permission is judged.
LinkCommand splitLink(LinkKind kind, const std::string& address, const std::string& marker) {
    LinkCommand link;
    link.kind = kind;
    size_t at = address.find(marker + "-");
    if (at == std::string::npos) return link;
    std::string rest = address.substr(at + marker.size() + 1);
    size_t dash = rest.find('-');
    link.name = rest.substr(0, dash);
    if (dash != std::string::npos) link.argument = rest.substr(dash + 1);
    return link;
}

template <class Int>
std::optional<Int> wholeArgument(const std::string& argument) {
    // In the default rounding mode halves go to the even neighbour: "2.5" gives 2 and "3.5" gives
    // 4.
    double v = std::nearbyint(valPrefix(argument));
    // The negated test also rejects NaN, which fails both comparisons. It has to come before the
    // cast, which is undefined for a value the integer type cannot hold.
    if (!(v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max())) return std::nullopt;
    return static_cast<Int>(v);
}

// "scheme://host[:port]" in lower case; empty for an address without one.
std::string originOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    size_t end = url.find_first_of("/?#", scheme + 3);
    std::string authority = url.substr(scheme + 3, end == std::string::npos ? std::string::npos : end - scheme - 3);
    // Text before an "@" is user information, not the host, so such an address gets no origin and
    // can match no site.
    if (authority.find('@') != std::string::npos || authority.empty()) return {};
    return lower(url.substr(0, scheme + 3) + authority);
}

void viewTeam(Session& s, const LinkCommand& link) {
    // A view that does not exist yet leaves the page as it is.
    if (!registeredView(s, view::TeamPage)) return;
    SeasonDb& db = s.season;
    std::optional<int32_t> position = linkIndex(link.argument, db.FMD_Class1_Count);
    // The 1-based position is used unshifted as the subscript, so entry 0 is never chosen here.
    // The size test covers a table holding fewer entries than its count implies.
    if (!position || static_cast<size_t>(*position) >= db.Class1Teams.size()) return;
    s.shell.subjects.TeamPosition = static_cast<int16_t>(*position);
    s.shell.subjects.TeamNumber = db.Class1Teams[static_cast<size_t>(*position)];
    MD_Switch(s, view::TeamPage);
    drawView(s, view::TeamPage);
}

void platinumPage(Session& s, const LinkCommand& link) {
    if (!registeredView(s, view::PlatinumPage)) return;
    SeasonDb& db = s.season;
    std::optional<int32_t> game = linkIndex(link.argument, db.GameTableCount);
    if (!game || static_cast<size_t>(*game) >= db.GameTable.size()) return;
    ViewSubjects& j = s.shell.subjects;
    j.PlatinumGame = *game;
    j.PlatinumVisitor = db.GameTable[static_cast<size_t>(*game)].Visitor;
    j.PlatinumHome = db.GameTable[static_cast<size_t>(*game)].Home;
    MD_Switch(s, view::PlatinumPage);
    drawView(s, view::PlatinumPage);
}

void myFormulas(Session& s, const LinkCommand& link) {
    // The hourglass and the anchor are reset before the word is checked, so this happens for an
    // unknown sort word too; only the sort and the redraw are skipped.
    setNavigationHourglass(s, false);
    s.shell.FormulaAnchor.clear();
    std::optional<FormulaListSort> sort = formulaSortOfWord(link.argument);
    if (!sort) return;
    s.shell.FormulaListKey = sort->key;
    s.shell.FormulaListOrder = sort->order;
    drawView(s, view::FormulaList);
}

}  // namespace

LinkCommand parseLinkCommand(const std::string& address) {
    if (address.find(kViewLinkMarker) != std::string::npos) return splitLink(LinkKind::View, address, kViewLinkMarker);
    if (address.find(kCommandLinkMarker) != std::string::npos)
        return splitLink(LinkKind::Command, address, kCommandLinkMarker);
    return {};
}

bool isKnownLinkCommand(const std::string& command) {
    static const char* const known[] = {"CREATE_FORMULA",  "DOWNLOAD_FORMULA", "ACTIVATE_FORMULA",
                                        "ANALYZE_FORMULA", "DELETE_FORMULA",   "UPLOAD_FORMULA",
                                        "EDIT_FORMULA",    "TUNE_FORMULA",     "MY_FORMULAS",
                                        "DETAILED_PREDICTION", "BOXSCORE",     "HISTORY"};
    for (const char* k : known)
        if (command == k) return true;
    return false;
}

std::optional<int16_t> linkArgument16(const std::string& argument) { return wholeArgument<int16_t>(argument); }
std::optional<int32_t> linkArgument32(const std::string& argument) { return wholeArgument<int32_t>(argument); }

std::optional<int32_t> linkIndex(const std::string& argument, int32_t count) {
    std::optional<int32_t> i = linkArgument32(argument);
    if (!i || *i < 1 || *i > count) return std::nullopt;
    return i;
}

std::optional<FormulaListSort> formulaSortOfWord(const std::string& word) {
    // Words match whole and with case. In the paired words order 0 is BEST and 1 is WORST, so
    // "WORST_ATS_PCT" gives key 4, order 1.
    static const std::pair<const char*, FormulaListSort> words[] = {
        {"BEST_SUR", {0, 0}},     {"WORST_SUR", {0, 1}},     {"BEST_ATS", {1, 0}},      {"WORST_ATS", {1, 1}},
        {"BEST_OU", {2, 0}},      {"WORST_OU", {2, 1}},      {"ALPHA", {3, 1}},         {"BEST_ATS_PCT", {4, 0}},
        {"WORST_ATS_PCT", {4, 1}}, {"BEST_OU_PCT", {5, 0}}, {"WORST_OU_PCT", {5, 1}}, {"GROUPS", {6, 0}},
    };
    for (const auto& [w, sort] : words)
        if (word == w) return sort;
    return std::nullopt;
}

PageOrigin pageOrigin(const Session& s, const std::string& sourcePath, const std::string& sourceUrl) {
    // A local path settles the origin alone; the address is looked at only when there is no path.
    if (!sourcePath.empty()) {
        if (isReportPage(s.season, sourcePath)) return PageOrigin::OwnPage;
        if (isInsideFolder(sourcePath, s.season.HelpDir)) return PageOrigin::HelpPage;
        return PageOrigin::Other;
    }
    std::string site = originOf(s.settings.MakerSiteAddress);
    // The empty test matters because originOf also returns empty for a source address without an
    // origin: two empty results would compare equal and pass as Warehouse.
    if (!site.empty() && originOf(sourceUrl) == site) return PageOrigin::Warehouse;
    return PageOrigin::Other;
}

LinkPermission linkPermission(PageOrigin origin, const LinkCommand& link, bool userClick) {
    // An ordinary address is not a command, so it passes from any origin and without a click.
    if (link.kind == LinkKind::None) return LinkPermission::Run;
    if (!userClick) return LinkPermission::Refuse;
    switch (origin) {
        case PageOrigin::OwnPage:
        case PageOrigin::HelpPage:
            return LinkPermission::Run;
        case PageOrigin::Warehouse:
            return link.kind == LinkKind::Command && link.name == "DOWNLOAD_FORMULA" ? LinkPermission::RunAfterConfirm
                                                                                      : LinkPermission::Refuse;
        case PageOrigin::Other:
            break;
    }
    return LinkPermission::Refuse;
}

LinkActions::LinkActions() {
    add(LinkKind::View, "MODE_VIEW_TEAM", viewTeam);
    add(LinkKind::View, "MODE_PLATINUM_PAGE", platinumPage);
    add(LinkKind::Command, "MY_FORMULAS", myFormulas);
}

const LinkHandler* LinkActions::find(LinkKind kind, const std::string& name) const {
    auto it = handlers_.find({kind, name});
    return it == handlers_.end() ? nullptr : &it->second;
}

// Registering the same kind and name again replaces the earlier handler, including the built-in
// ones.
void registerLinkAction(Session& s, LinkKind kind, const std::string& name, LinkHandler handler) {
    s.shell.linkActions.add(kind, name, std::move(handler));
}

bool runLinkCommand(Session& s, const LinkCommand& link) {
    const LinkHandler* handler = s.shell.linkActions.find(link.kind, link.name);
    if (!handler) return false;
    // Runs a copy, because the handler may register a new one under its own key, which would
    // destroy the stored function while it is still executing.
    LinkHandler run = *handler;
    run(s, link);
    return true;
}

}  // namespace zb
