/*
 * Works out, from the session's edition and its JuiceOption, an ordered list of steps that show or
 * hide tools, then plays that list on the main window. Building the list changes nothing in the
 * window, so the same list can also answer whether a tool ends up hidden. Order matters: a later
 * step overrides an earlier one for the same tool and property.
 */
#include "shell/toolbar_setup.h"

#include <initializer_list>

#include "season/text.h"
#include "session/session.h"
#include "shell/tool_design.h"

namespace zb {

// The last matching step wins: removed and then shown gives false. Steps that name a bar are
// skipped, and a tool that no step mentions counts as not hidden.
bool hiddenBySetup(const std::vector<ToolSetupStep>& steps, std::string_view id) {
    bool hidden = false;
    for (const ToolSetupStep& step : steps)
        if (step.bar.empty() && (step.props & tool::Visible) && iequals(step.id, id)) hidden = !step.on;
    return hidden;
}

std::vector<ToolSetupStep> editionToolSetup(const Session& s) {
    std::vector<ToolSetupStep> steps;
    auto removeTools = [&](std::initializer_list<const char*> ids) {
        for (const char* id : ids) steps.push_back({id, tool::All, false, {}});
    };
    auto showTools = [&](std::initializer_list<const char*> ids) {
        for (const char* id : ids) steps.push_back({id, tool::All, true, {}});
    };
    // With a bar named, the step's flag is the visibility there; props stays 0 because
    // main_toolbar_setup does not read it for such a step.
    auto onShortcuts = [&](bool visible, std::initializer_list<const char*> ids) {
        for (const char* id : ids) steps.push_back({id, 0, visible, kShortcutsBar});
    };
    const Edition ed = s.profile.edition;
    const bool college = ed == Edition::CF || ed == Edition::CB;
    const bool proBasketball = ed == Edition::PB || ed == Edition::PH;

    // The wizard is the one add-in, and only pro football has it.
    if (ed == Edition::PF) {
        showTools({"id_AddIns", "id_AddIn1"});
        removeTools({"id_AddIn2", "id_AddIn3"});
    } else {
        removeTools({"id_AddIns"});
    }

    steps.push_back({"ID_PlatinumFormulas", tool::Visible, true, {}});
    if (s.shell.JuiceOption != 0)
        steps.push_back({"id_Juice", tool::Visible | tool::Enabled, true, {}});
    else
        removeTools({"id_Juice"});
    removeTools({"id_Utilities"});
    steps.push_back({"id_UtilEditRawStatFiles", tool::Available, false, {}});

    if (college) {
        removeTools({"id_ViewInterDivisionRecords"});
        showTools({"id_ViewNonDivision1ATeams"});
    } else if (proBasketball) {
        removeTools({"id_ViewInterConferenceRecords", "id_ViewNonDivision1ATeams"});
    } else {
        removeTools({"id_ViewInterDivisionRecords", "id_ViewNonDivision1ATeams"});
    }

    if (college || proBasketball) {
        if (proBasketball) onShortcuts(false, {"id_ViewInterConferenceRecords", "id_ViewNonDivision1ATeams"});
        onShortcuts(false, {"id_ViewStatsByCategory", "id_ViewStatsByTeam", "id_ViewStatsStatCharts",
                            "id_ViewKeyFactorsTurnovers"});
        removeTools({"id_ViewStatLeaders", "id_YardageRankings", "id_ViewStatsByCategory", "id_ViewStatsByTeam",
                     "id_ViewStatsStatCharts", "id_ViewKeyFactorsTurnovers"});
    } else {
        onShortcuts(false, {"id_ViewInterDivisionRecords", "id_ViewNonDivision1ATeams"});
        onShortcuts(true, {"id_ViewStatisticsPointsScored", "id_ViewStatisticsPointsAllowed"});
        showTools({"id_ViewStatisticsPointsScored", "id_ViewStatisticsPointsAllowed", "id_ViewStatLeaders",
                   "id_YardageRankings", "id_ViewStatsByCategory", "id_ViewStatsByTeam", "id_ViewStatsStatCharts",
                   "id_ViewKeyFactorsTurnovers"});
    }

    // The tools of a menu the edition hides stay out of sight on every
    // bar too, wherever a layout file put them.
    std::vector<std::string> held;
    // Must follow the steps above, since it reads their final word on each menu.
    for (const ToolDef& menu : designedTools())
        if (menu.kind == ToolDef::Kind::Menu && hiddenBySetup(steps, menu.id)) held.push_back(menu.id);
    // The list grows while it is walked, so menus nested in a hidden menu are reached too. An
    // index survives the reallocation push_back may cause; an iterator would not. Entries other
    // than separators must be ids in the design table, as the lookup's result is dereferenced
    // directly.
    for (size_t i = 0; i < held.size(); ++i) {
        for (const auto& item : designedTool(held[i])->items) {
            if (item == kSeparator) continue;
            for (const BarDef& bar : designedBars()) steps.push_back({item, 0, false, bar.name});
            if (designedTool(item)->kind == ToolDef::Kind::Menu) held.push_back(item);
        }
    }
    return steps;
}

void main_toolbar_setup(Session& s) {
    MainWindow& w = s.mainWindow();
    for (const ToolSetupStep& step : editionToolSetup(s)) {
        if (step.bar.empty())
            w.setToolProps(step.id, step.props, step.on);
        else
            w.setToolOnBar(step.bar, step.id, step.on);
    }
}

// Builds the list anew, so the answer follows the session's current edition and JuiceOption, not
// the window. A tool kept off the bars solely because its menu is hidden gives false.
bool hiddenByEditionSetup(const Session& s, std::string_view id) { return hiddenBySetup(editionToolSetup(s), id); }

}  // namespace zb
