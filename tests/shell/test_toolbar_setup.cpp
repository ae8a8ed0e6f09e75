/*
 * Tests the toolbar tables, the tool setup for each edition and the closing of the main window.
 * The table tests read designedTools and designedBars directly. The setup tests build a
 * ShellFixture for an edition, run main_toolbar_setup on its session, and read the tool bits and
 * bar placements back from the fixture's window. The unload tests run main_window_unload and look
 * at the settings, the files on disk and the message boxes, once with a loaded fixture and once
 * with a bare session.
 */
#include <gtest/gtest.h>

#include <set>

#include "fixtures/shell_fixtures.h"
#include "season/file_io.h"
#include "season/text.h"
#include "shell/main_unload.h"
#include "shell/tool_design.h"
#include "shell/toolbar_layout.h"
#include "shell/toolbar_setup.h"

using namespace zb;
using namespace zb::test;

TEST(ToolDesign, EveryPlacedToolIsDesignedOnceAndEveryMenuIsReachable) {
    std::set<std::string> ids;
    // Ids are lowered before the insert, so two tools whose ids differ only in case count as a
    // duplicate.
    for (const ToolDef& t : designedTools()) EXPECT_TRUE(ids.insert(lower(t.id)).second) << t.id;
    std::set<std::string> placed;
    for (const ToolDef& t : designedTools())
        for (const auto& item : t.items) {
            // Items of the other kinds need not be tool ids: id_MenuStyle, for example, lists the
            // text "Office XP Look". Separators are left out because they may occur in several
            // menus.
            if (t.kind != ToolDef::Kind::Menu || item == kSeparator) continue;
            EXPECT_TRUE(designedTool(item)) << item;
            EXPECT_TRUE(placed.insert(item).second) << item << " is in two menus";
        }
    for (const BarDef& bar : designedBars())
        for (const auto& id : bar.ids) EXPECT_TRUE(id == kSeparator || designedTool(id)) << id;
    EXPECT_EQ(designedBars()[0].name, kMenuBar);
    EXPECT_EQ(designedBars()[2].ids.size(), 44u);
    // The lookup ignores case: asking for id_Juice finds the tool spelled ID_Juice.
    EXPECT_EQ(designedTool("id_Juice")->id, "ID_Juice");
    EXPECT_EQ(designedTool("id_MenuStyle")->items.front(), "Office XP Look");
}

TEST(ToolbarSetup, EachEditionShowsItsToolsAndRemovesTheOthers) {
    const int removed = 0;
    const int shown = tool::All;
    // One expected tool state per column. Five editions share three columns: CF and CB both read
    // college, and PB and PH both read proBasketball.
    struct Row {
        const char* id;
        int pf, college, proBasketball;
    };
    const Row rows[] = {
        {"ID_PlatinumFormulas", shown, shown, shown},
        {"id_AddIns", shown, removed, removed},
        {"id_Utilities", removed, removed, removed},
        {"id_UtilEditRawStatFiles", tool::Visible | tool::Enabled, tool::Visible | tool::Enabled,
         tool::Visible | tool::Enabled},
        {"id_ViewInterDivisionRecords", removed, removed, shown},
        {"id_ViewInterConferenceRecords", shown, shown, removed},
        {"id_ViewNonDivision1ATeams", removed, shown, removed},
        {"id_ViewStatisticsPointsScored", shown, shown, shown},
        {"id_ViewStatLeaders", shown, removed, removed},
        {"id_YardageRankings", shown, removed, removed},
        {"id_ViewStatsByCategory", shown, removed, removed},
        {"id_ViewStatsByTeam", shown, removed, removed},
        {"id_ViewStatsStatCharts", shown, removed, removed},
        {"id_ViewKeyFactorsTurnovers", shown, removed, removed},
    };
    for (Edition ed : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        ShellFixture f(ed);
        // A saved layout that showed everything changes nothing.
        main_toolbar_setup(f.session);
        for (const Row& r : rows) {
            int expected = ed == Edition::PF ? r.pf : (ed == Edition::CF || ed == Edition::CB) ? r.college : r.proBasketball;
            EXPECT_EQ(f.window.toolProps(r.id), expected) << r.id << " in " << f.session.profile.EditionCode;
        }
        // ID_Juice stays off in all five editions under the fixture's own JuiceOption; the next
        // test sets that option to -1 and gets the tool.
        EXPECT_EQ(f.window.toolProps("ID_Juice"), removed);
    }
}

TEST(ToolbarSetup, ShortcutsAndTheJuiceMenuFollowTheEdition) {
    ShellFixture pf(Edition::PF);
    main_toolbar_setup(pf.session);
    // The placement keys are in lower case. at() throws for a key that is absent, so this also
    // proves that the setup recorded a decision for the shortcut.
    EXPECT_FALSE(pf.window.onBar.at("Shortcuts/id_viewinterdivisionrecords"));
    EXPECT_FALSE(pf.window.onBar.at("Shortcuts/id_viewnondivision1ateams"));
    EXPECT_TRUE(pf.window.onBar.at("Shortcuts/id_viewstatisticspointsscored"));
    EXPECT_TRUE(pf.window.onBar.at("Shortcuts/id_viewstatisticspointsallowed"));

    ShellFixture cb(Edition::CB);
    main_toolbar_setup(cb.session);
    EXPECT_FALSE(cb.window.onBar.at("Shortcuts/id_viewstatsbycategory"));
    // Here count is used because no entry may exist at all: in this edition the shortcut is not
    // recorded, neither as shown nor as hidden.
    EXPECT_FALSE(cb.window.onBar.count("Shortcuts/id_viewnondivision1ateams"));

    ShellFixture ph(Edition::PH);
    ph.session.shell.JuiceOption = -1;
    // The tool starts with Available alone and must end at All, so the setup has to add the
    // remaining bits itself.
    ph.window.props["id_juice"] = tool::Available;  // the menu setting is left as it was
    main_toolbar_setup(ph.session);
    EXPECT_EQ(ph.window.toolProps("ID_Juice"), tool::All);
    EXPECT_FALSE(ph.window.onBar.at("Shortcuts/id_viewinterconferencerecords"));
    EXPECT_FALSE(ph.window.onBar.at("Shortcuts/id_viewkeyfactorsturnovers"));
}

TEST(MainWindowUnload, SavesEverythingDeletesThePagesAndLeavesCodeClosesToTheirCaller) {
    ShellFixture f;
    Session& s = f.session;
    // Both pages must exist beforehand, or the checks that they are gone would pass without any
    // deletion. InstallFlag starts at YES for the same reason.
    writeText(s.season.DataDir + "html.htm", "x");
    writeText(f.htmlFile("html3.htm"), "x");
    s.settings.InstallFlag = "YES";
    s.shell.ClosingByCode = true;
    main_window_unload(s);
    EXPECT_EQ(s.settings.InstallFlag, "NO");
    // The flag is looked up in the written file as well, since changing it in memory alone would
    // lose it when the program ends.
    EXPECT_NE(readText(s.season.SettingsDir + "zembra.ini").find("InstallFlag=NO"), std::string::npos);
    EXPECT_TRUE(existsNoCase(s.season.DataDir + "toolbar/PFV_toolbar.dat"));
    EXPECT_FALSE(existsNoCase(s.season.DataDir + "html.htm"));
    EXPECT_FALSE(existsNoCase(f.htmlFile("html3.htm")));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(MainWindowUnload, AWindowClosedBeforeAnyLoadWritesNothing) {
    test::FakeServices fake;
    Session s(Edition::PF, fake.services());
    RecordingWindow window;
    s.window = &window;
    main_window_unload(s);
    // A count of zero shows that the toolbar state was not even read from the window, so no empty
    // layout can replace a saved one.
    EXPECT_EQ(window.stateReads, 0);
    EXPECT_TRUE(fake.ui.boxes.empty());
    // window is declared after the session and so is destroyed first. Pointing the session back at
    // its own headless window keeps it from holding a dangling pointer during its destruction.
    s.window = &s.headless;
}
