/*
 * Connects row details and page links to the detail windows. registerDetailOpeners fills the
 * entries of detailWindows, leaving one empty when its window is not registered, and the callbacks
 * run later with the session handed to them. The window name and the third argument of
 * openGameDetail depend on the edition.
 */
#include "tools/detail_openers.h"

#include "session/session.h"
#include "shell/browser_navigation.h"
#include "shell/command_windows.h"
#include "shell/page_links.h"
#include "tools/power_trend.h"

namespace zb {

namespace {

const char* detailWindowName(const Session& s) {
    return s.profile.edition == Edition::PF ? "frmDetailed2" : "frmDetailed";
}

std::function<void(Session&)> opener(const Session& s, const std::string& name) {
    if (!hasWindow(s, name)) return nullptr;
    // The name is captured by value because the callback outlives the string it was made from.
    return [name](Session& s) { showWindow(s, name); };
}

void detailedPredictionLink(Session& s, const LinkCommand& link) {
    const std::optional<int32_t> game = linkIndex(link.argument, s.season.GameTableCount);
    // A link without a usable game index is ignored without a message; the second test guards
    // against a table shorter than its count.
    if (!game || static_cast<size_t>(*game) >= s.season.GameTable.size()) return;
    setNavigationHourglass(s, false);
    openGameDetail(s, *game, s.profile.edition == Edition::PF);
}

}  // namespace

void registerDetailOpeners(Session& s) {
    RowDetailWindows& w = s.output.detailWindows;
    w.predictGame = [](Session& s, int16_t visitor, int16_t home, int32_t game) {
        // The hook is looked up at each call, so it may be set after registration; while it is
        // unset, nothing is predicted.
        if (s.shell.commandHooks.IN_PredictGame) s.shell.commandHooks.IN_PredictGame(s, visitor, home, game, 0);
    };
    w.detailedPrediction = opener(s, detailWindowName(s));
    w.statView = opener(s, "frmStatView");
    if (hasWindow(s, "frmPower"))
        w.power = [](Session& s) {
            // The check comes first because it shows the message itself and the window must then
            // stay closed.
            if (powerTrendAllowed(s)) showWindow(s, "frmPower", s.output.detail.WindowCaption);
        };
    // Depends on the entry set above: without a detail window the link gets no action.
    if (w.detailedPrediction) registerLinkAction(s, LinkKind::Command, kDetailedPredictionLink, detailedPredictionLink);
}

}  // namespace zb
