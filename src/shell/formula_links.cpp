#include "shell/formula_links.h"

#include <optional>

#include "formulas/formula_files.h"
#include "session/session.h"
#include "shell/browser_navigation.h"
#include "shell/formula_actions.h"
#include "shell/page_links.h"
#include "shell/view_dispatch.h"
#include "shell/warehouse_transfer.h"

namespace zb {

namespace {

// Every navigation of the pane is cancelled while the link's window is open.
class LinkWindowOpen {
public:
    explicit LinkWindowOpen(Session& s) : flag_(s.shell.LinkCommandBusy) { flag_ = true; }
    ~LinkWindowOpen() { flag_ = false; }
    void end() { flag_ = false; }

private:
    bool& flag_;
};

void pointerNormal(Session& s) { setNavigationHourglass(s, false); }

// A listed formula's position, or 0 for the working formula where `zeroIsWorking`.
std::optional<int16_t> formulaPosition(const Session& s, const LinkCommand& link, bool zeroIsWorking) {
    std::optional<int16_t> i = linkArgument16(link.argument);
    if (!i || *i > s.formulas.FormulaCount || *i < (zeroIsWorking ? 0 : 1)) return std::nullopt;
    return i;
}

const std::string& listedName(const Session& s, int16_t position) {
    return s.formulas.FormulaNames[static_cast<size_t>(position)];
}

void createFormulaLink(Session& s, const LinkCommand&) {
    pointerNormal(s);
    if (std::optional<std::string> name = askNewFormulaName(s, false)) {
        const FormulaRecord kept = s.formulas.CurrentFormula;
        createFormula(s, *name, kept);
    }
    pointerNormal(s);
}

// Opens formula i of the link (0: the working formula) in the editor or
// the tuner; the link guard holds while that window is open.
void openFormulaIn(Session& s, const LinkCommand& link, bool (*window)(Session&, const FormulaRecord&)) {
    std::optional<int16_t> i = formulaPosition(s, link, true);
    if (!i) return;
    LinkWindowOpen open(s);
    const FormulaRecord kept = s.formulas.CurrentFormula;
    if (*i != 0) {
        s.shell.FormulaAnchor = listedName(s, *i);
        FMS_ReadFormula(s, listedName(s, *i));
    }
    if (window(s, kept)) {
        open.end();
        MD_Refresh(s);
    }
    pointerNormal(s);
}

void editFormulaLink(Session& s, const LinkCommand& link) { openFormulaIn(s, link, editFormula); }

void tuneFormulaLink(Session& s, const LinkCommand& link) {
    if (hasWindow(s, kFormulaTuner)) openFormulaIn(s, link, tuneFormula);
}

// The analysed formula is tested and its file keeps the results; the
// working formula is put back, since the selector still shows it.
void analyzeFormulaLink(Session& s, const LinkCommand& link) {
    std::optional<int16_t> i = formulaPosition(s, link, false);
    const auto& test = s.shell.commandHooks.UT_TestFormula;
    if (!i || !test) return;
    const FormulaRecord kept = s.formulas.CurrentFormula;
    bool stopped = false;
    test(s, *i, stopped, false);
    s.shell.FormulaAnchor = listedName(s, *i);
    readBackWorkingFormula(s, kept);
    MD_Refresh(s);
    pointerNormal(s);
}

void activateFormulaLink(Session& s, const LinkCommand& link) {
    std::optional<int16_t> i = formulaPosition(s, link, false);
    if (!i) return;
    s.shell.FormulaAnchor = listedName(s, *i);
    const FormulaRecord kept = s.formulas.CurrentFormula;
    if (FMS_ReadFormula(s, listedName(s, *i)))
        makeWorkingFormula(s);
    else
        restoreWorkingFormula(s, kept);
    MD_Refresh(s);
    pointerNormal(s);
}

void deleteFormulaLink(Session& s, const LinkCommand& link) {
    pointerNormal(s);
    if (s.formulas.FormulaCount == 0) {
        s.ui().msgBox("There are no formula files to delete.", platform::mb::Exclamation, "Zembra");
        return;
    }
    std::optional<int16_t> i = formulaPosition(s, link, false);
    if (i && deleteFormula(s, *i, "You cannot delete the currently active formula.")) MD_Refresh(s);
}

void uploadFormulaLink(Session& s, const LinkCommand& link) {
    std::optional<int16_t> i = formulaPosition(s, link, false);
    if (!i) return;
    s.shell.FormulaAnchor = listedName(s, *i);
    UPLOAD_FORMULA(s, *i);
}

void downloadFormulaLink(Session& s, const LinkCommand& link) {
    // The warehouse page follows its download link with a navigation of
    // its own, which must not load.
    s.shell.SkipNextNavigation = true;
    DOWNLOAD_FORMULA(s, link.argument);
    pointerNormal(s);
}

}  // namespace

void registerFormulaLinks(Session& s) {
    const std::pair<const char*, LinkHandler> links[] = {
        {"CREATE_FORMULA", createFormulaLink},     {"EDIT_FORMULA", editFormulaLink},
        {"TUNE_FORMULA", tuneFormulaLink},         {"ANALYZE_FORMULA", analyzeFormulaLink},
        {"ACTIVATE_FORMULA", activateFormulaLink}, {"DELETE_FORMULA", deleteFormulaLink},
        {"UPLOAD_FORMULA", uploadFormulaLink},     {"DOWNLOAD_FORMULA", downloadFormulaLink},
    };
    for (const auto& [name, handler] : links) registerLinkAction(s, LinkKind::Command, name, handler);
}

}  // namespace zb
