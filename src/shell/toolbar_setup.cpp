#include "shell/toolbar_setup.h"

#include <initializer_list>

#include "session/session.h"
#include "shell/tool_design.h"

namespace zb {

namespace {

void removeTools(MainWindow& w, std::initializer_list<const char*> ids) {
    for (const char* id : ids) w.setToolProps(id, tool::All, false);
}

void showTools(MainWindow& w, std::initializer_list<const char*> ids) {
    for (const char* id : ids) w.setToolProps(id, tool::All, true);
}

void onShortcuts(MainWindow& w, bool visible, std::initializer_list<const char*> ids) {
    for (const char* id : ids) w.setToolOnBar(kShortcutsBar, id, visible);
}

}  // namespace

void main_toolbar_setup(Session& s) {
    MainWindow& w = s.mainWindow();
    const Edition ed = s.profile.edition;
    const bool college = ed == Edition::CF || ed == Edition::CB;
    const bool proBasketball = ed == Edition::PB || ed == Edition::PH;

    // The wizard is the one add-in, and only pro football has it.
    if (ed == Edition::PF) {
        showTools(w, {"id_AddIns", "id_AddIn1"});
        removeTools(w, {"id_AddIn2", "id_AddIn3"});
    } else {
        removeTools(w, {"id_AddIns"});
    }

    w.setToolProps("ID_PlatinumFormulas", tool::Visible, true);
    if (s.shell.JuiceOption != 0)
        w.setToolProps("id_Juice", tool::Visible | tool::Enabled, true);
    else
        removeTools(w, {"id_Juice"});
    removeTools(w, {"id_Utilities"});
    w.setToolProps("id_UtilEditRawStatFiles", tool::Available, false);

    if (college) {
        removeTools(w, {"id_ViewInterDivisionRecords"});
        showTools(w, {"id_ViewNonDivision1ATeams"});
    } else if (proBasketball) {
        removeTools(w, {"id_ViewInterConferenceRecords", "id_ViewNonDivision1ATeams"});
    } else {
        removeTools(w, {"id_ViewInterDivisionRecords", "id_ViewNonDivision1ATeams"});
    }

    if (college || proBasketball) {
        if (proBasketball) onShortcuts(w, false, {"id_ViewInterConferenceRecords", "id_ViewNonDivision1ATeams"});
        onShortcuts(w, false,
                    {"id_ViewStatsByCategory", "id_ViewStatsByTeam", "id_ViewStatsStatCharts",
                     "id_ViewKeyFactorsTurnovers"});
        removeTools(w, {"id_ViewStatLeaders", "id_YardageRankings", "id_ViewStatsByCategory", "id_ViewStatsByTeam",
                        "id_ViewStatsStatCharts", "id_ViewKeyFactorsTurnovers"});
    } else {
        onShortcuts(w, false, {"id_ViewInterDivisionRecords", "id_ViewNonDivision1ATeams"});
        onShortcuts(w, true, {"id_ViewStatisticsPointsScored", "id_ViewStatisticsPointsAllowed"});
        showTools(w, {"id_ViewStatisticsPointsScored", "id_ViewStatisticsPointsAllowed", "id_ViewStatLeaders",
                      "id_YardageRankings", "id_ViewStatsByCategory", "id_ViewStatsByTeam", "id_ViewStatsStatCharts",
                      "id_ViewKeyFactorsTurnovers"});
    }
}

}  // namespace zb
