/*
 * Decides for each navigation of the browser pane whether the pane loads the address itself or is
 * cancelled in favour of work run afterwards. BeforeNavigate2 looks at the shell's flags first,
 * then at whether the address is a link command, and last at NavigationKind, which browseStep sets
 * before it moves the pane. Work to be done comes back as a closure in the decision, wrapped by
 * settled so that the hourglass put up at the start also comes down. The flags live in the shell
 * state and link calls that arrive separately, so the order in which they are tested and cleared
 * matters.
 */
#include "shell/browser_navigation.h"

#include "output/show_view.h"
#include "output/view_state.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/web_page.h"

namespace zb {

namespace {

bool isWebAddress(const std::string& address) {
    return istartsWith(address, "http:") || istartsWith(address, "https:");
}

// The page reached by Back, Forward or Refresh is drawn again from the
// values its comment recorded and the data as it is now.
void restorePage(Session& s, const NavigationRequest& request) {
    // The address stands in when the request names no local file. The date and the view used below
    // are read only after this call, so that they are the ones recorded in the page.
    main_load_view_header(s, request.localPath.empty() ? request.address : request.localPath);
    SeasonDb& db = s.season;
    int16_t position = FMS_DateIndexOf(db, db.Current_Date);
    if (s.shell.season.setCurrentDate)
        s.shell.season.setCurrentDate(s, db.Current_Date);
    if (s.shell.season.rebuildDatabase) s.shell.season.rebuildDatabase(s, s.shell.CurrentView);
    // The selection is one less than the index: position 1 selects entry 0, and position 0 would
    // give -1.
    s.mainWindow().setDateSelected(position - 1);
    if (s.shell.CurrentView == view::PlatinumSummary) {
        // The summary is shown as it was written, without recomputing it.
        s.shell.BrowseTarget = request.address;
        // The view is WebPage only while PI_ShowView draws BrowseTarget; afterwards the summary is
        // the current view again.
        s.shell.CurrentView = view::WebPage;
        PI_ShowView(s);
        s.shell.CurrentView = view::PlatinumSummary;
    } else {
        MD_Refresh(s);
    }
}

void showWebPage(Session& s, const std::string& address) {
    s.shell.BrowseTarget = address;
    s.shell.CurrentView = view::WebPage;
    PI_ShowView(s);
}

// The name is what follows the first "-" of the argument: "12-Abc" asks about "Abc". Without a
// "-", find returns npos, adding 1 wraps to 0, and the whole argument is the name. A name that
// cannot be decoded is shown as it came.
std::string downloadQuestion(const LinkCommand& link) {
    std::string name = link.argument.substr(link.argument.find('-') + 1);
    try {
        name = FN_URLDecode(name);
    } catch (const std::exception&) {
    }
    return "Download the formula " + name + " from the formula warehouse?";
}

NavigationDecision linkDecision(Session& s, const NavigationRequest& request, const LinkCommand& link) {
    // Cancelled from the outset: the pane does not load a link command, even one that is refused.
    NavigationDecision d{true, {}};
    PageOrigin origin = pageOrigin(s, request.sourcePath, request.sourceAddress);
    LinkPermission permission = linkPermission(origin, link, request.userClick);
    if (permission == LinkPermission::Refuse || !s.shell.linkActions.find(link.kind, link.name)) {
        // No work is returned here, so nothing later would take the hourglass down.
        setNavigationHourglass(s, false);
        return d;
    }
    bool confirm = permission == LinkPermission::RunAfterConfirm;
    // The closure runs after this function has returned, so it holds copies of the link and the
    // flag; only the session is held by reference.
    d.deferred = [&s, link, confirm] {
        if (confirm) {
            setNavigationHourglass(s, false);
            if (s.ui().yesNo(downloadQuestion(link), "Zembra") != 1) return;
        }
        runLinkCommand(s, link);
    };
    return d;
}

// Deferred work ends the navigation's hourglass unless it sent the pane to
// a page, whose arrival does. Work that comes due while an analysis runs is
// dropped.
NavigationDecision settled(Session& s, NavigationDecision d) {
    if (!d.deferred) return d;
    // The old work is moved into the new closure before the assignment replaces d.deferred, so the
    // wrapper calls the original and not itself.
    d.deferred = [&s, work = std::move(d.deferred)] {
        auto settle = [&s] {
            if (!s.mainWindow().browserLoading()) setNavigationHourglass(s, false);
        };
        // Tested when the work comes due, since an analysis may have started after the decision
        // was made.
        if (s.shell.AnalysisBusy) return settle();
        try {
            work();
        } catch (...) {
            settle();
            throw;
        }
        settle();
    };
    return d;
}

}  // namespace

void setNavigationHourglass(Session& s, bool on) {
    // Calls are not counted: one "off" ends the hourglass however often it was asked for.
    if (s.shell.NavigationHourglass == on) return;
    s.shell.NavigationHourglass = on;
    s.ui().setHourglass(on);
}

NavigationDecision BeforeNavigate2(Session& s, const NavigationRequest& request) {
    ShellState& shell = s.shell;
    const std::string& a = request.address;
    // Comes before the SkipNextNavigation test, so this address does not use up the skip meant for
    // another navigation.
    if (a == "http:///") return {true, {}};
    if (shell.SkipNextNavigation) {
        shell.SkipNextNavigation = false;
        return {true, {}};
    }
    setNavigationHourglass(s, true);
    if (shell.LinkCommandBusy) return {true, {}};

    LinkCommand link = parseLinkCommand(a);
    // No link command and no page restored from its comment while an
    // analysis has the date and database of a past date.
    if (shell.AnalysisBusy && (link.kind != LinkKind::None || shell.NavigationKind != nav::None)) {
        shell.NavigationKind = nav::None;
        setNavigationHourglass(s, false);
        return {true, {}};
    }
    // A command link whose name is not known falls through and is treated like an ordinary
    // address.
    if (link.kind == LinkKind::View || (link.kind == LinkKind::Command && isKnownLinkCommand(link.name)))
        return settled(s, linkDecision(s, request, link));

    if (shell.NavigationKind == nav::None) return {false, {}};
    // Cleared before anything is drawn, so the redraw's own page passes.
    shell.NavigationKind = nav::None;
    // The capture copies the string although a is a reference, so the work does not depend on the
    // request still existing.
    if (isWebAddress(a)) return settled(s, {true, [&s, a] { showWebPage(s, a); }});
    if (isAddressNotSetPage(s.season, request.localPath)) {
        return settled(s, {true, [&s, path = request.localPath] { showWebPage(s, path); }});
    }
    return settled(s, {true, [&s, request] { restorePage(s, request); }});
}

bool NavigationComplete(Session& s) {
    // Read and cleared together, so the completion of the reload itself returns false and the page
    // is not reloaded again and again.
    bool reload = s.shell.RefreshOnComplete;
    s.shell.RefreshOnComplete = false;
    setNavigationHourglass(s, false);
    return reload;
}

std::optional<std::string> progressText(const std::string& address, int32_t progress, int32_t progressMax) {
    if (progress <= 0 || progressMax <= 0 || address.find("http") == std::string::npos) return std::nullopt;
    float percent = static_cast<float>(progress) * 100.0f / static_cast<float>(progressMax);
    std::string digits = formatNumber(percent, "0");
    // Groups digits in threes from the right: for "1250" at starts at 1 and gives "1,250". The
    // position is signed because a short text such as "25" starts at -1 and must skip the loop.
    for (long long at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return "Reading " + address.substr(0, address.find('?')) + "... " + digits + "% complete";
}

void ProgressChange(Session& s, int32_t progress, int32_t progressMax) {
    if (progress <= 0) {
        UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
        return;
    }
    // Without a text, for instance for a local page or an unknown total, the status line stays as
    // it is.
    if (auto text = progressText(s.mainWindow().browserAddress(), progress, progressMax))
        UT_ShowStatus(s.ui(), *text, s.shell.CurrentView, s.season.FMD_Database);
}

bool browseStep(Session& s, int16_t kind) {
    if (s.shell.BrowseTarget.empty() || s.shell.AnalysisBusy) return false;
    // Set before the pane moves, because BeforeNavigate2 reads it to tell this step from an
    // ordinary navigation. If the pane cannot move, it is cleared again; otherwise the next
    // ordinary page would be taken for one to restore.
    s.shell.NavigationKind = kind;
    BrowserStep step = kind == nav::Back ? BrowserStep::Back
                       : kind == nav::Forward ? BrowserStep::Forward
                                              : BrowserStep::Reload;
    if (s.mainWindow().browserStep(step)) return true;
    s.shell.NavigationKind = nav::None;
    return false;
}

}  // namespace zb
