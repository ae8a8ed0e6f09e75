/*
 * Holds the command table, the designed toolbar and the registered commands to one another. Each
 * id in the table must match a designed tool letter for letter, registration accepts only ids from
 * the table, and hasToolCommand tells whether a click would run something at that moment. That
 * last answer depends on the edition and on which windows, views and hooks the session has, so the
 * final test adds them step by step and asks again.
 */
#include <gtest/gtest.h>

#include <set>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"
#include "shell/command_ids.h"
#include "shell/tool_design.h"

using namespace zb;
using namespace zb::test;

TEST(CommandTable, EveryIdIsADesignedToolSpelledExactlyAsTheToolbarSendsIt) {
    const auto& table = commandTable();
    // The family counts below add up to this total, so a new command changes both: 2 + 14 + 6 + 8
    // + 30 + 15 + 6 + 9 + 16 + 6 + 6 = 118.
    ASSERT_EQ(table.size(), 118u);
    std::map<CommandFamily, int> perFamily;
    std::set<std::string> ids;
    for (const CommandId& c : table) {
        ++perFamily[c.family];
        EXPECT_TRUE(ids.insert(c.id).second) << c.id << " twice";
        const ToolDef* tool = designedTool(c.id);
        ASSERT_NE(tool, nullptr) << c.id;
        // Spelling is checked apart from the lookup because a click is matched with case, as the
        // next test shows.
        EXPECT_EQ(tool->id, c.id) << "a click on this tool would never reach its command";
    }
    using F = CommandFamily;
    EXPECT_EQ(perFamily, (std::map<CommandFamily, int>{{F::DateSteps, 2}, {F::File, 14}, {F::Database, 6},
                                                        {F::Edit, 8}, {F::View, 30}, {F::Predict, 15},
                                                        {F::Consensus, 6}, {F::Trends, 9}, {F::Web, 16},
                                                        {F::Utilities, 6}, {F::Formulas, 6}}));

    // The designed tools a click on which runs nothing, besides the combos.
    std::set<std::string> outside;
    for (const ToolDef& t : designedTools())
        if (t.kind != ToolDef::Kind::Combo && !findCommandId(t.id)) outside.insert(t.id);
    // A tool that gains a command has to leave this set, and a new tool without one has to join
    // it.
    EXPECT_EQ(outside, (std::set<std::string>{
                           "id_File", "id_Edit", "id_EditFonts", "id_Database", "id_View", "id_ViewStandings",
                           "id_Predict", "id_Consensus", "id_Trends", "ID_Web", "id_Utilities", "id_AddIns",
                           "id_FormulaDepot", "id_TestFormula", "id_PredictAnalyzeAllNGames", "ID_Juice",
                           "ID_FindTrends", "ID_MyTrends", "ID_TrendSeekerMenu", "ID_TrendAlerts", "id_TrendWatch",
                           "id_EditToolbar_Style", "id_EditToolbar_Customize", "id_AddIn2", "id_AddIn3",
                           "ID_Tool1"}));
}

TEST(CommandTable, IdsAreComparedWithCaseAndUnknownOnesAreRefused) {
    ShellFixture f;
    int runs = 0;
    registerToolCommand(f.session, "ID_ExportGridToExcel", [&](Session&) { ++runs; });
    // Wrong case is refused just as an id outside the table is; id_AddIn2 is a designed tool but
    // has no entry there.
    EXPECT_THROW(registerToolCommand(f.session, "id_ExportGridToExcel", [](Session&) {}), ZbError);
    EXPECT_THROW(registerToolCommand(f.session, "id_AddIn2", [](Session&) {}), ZbError);
    // Clicks on other spellings are dropped quietly, without an exception, so only the exact id
    // raises runs.
    Main_ToolClick(f.session, "id_ExportGridToExcel");
    Main_ToolClick(f.session, "id_exportgridtoexcel");
    EXPECT_EQ(runs, 0);
    Main_ToolClick(f.session, "ID_ExportGridToExcel");
    EXPECT_EQ(runs, 1);
}

TEST(CommandTable, IdsThatRunNothingKeepNoCommandInTheirEdition) {
    struct Case {
        Edition edition;
        const char* id;
        bool runs;
    };
    const Case cases[] = {
        {Edition::PF, "id_ViewStatistics", false}, {Edition::PF, "id_Help", false},
        {Edition::PF, "id_HelpSearchforhelpon", false}, {Edition::PF, "id_JuiceShifter", false},
        {Edition::PH, "id_JuiceShifter", true},    {Edition::PF, "id_AddIn1", true},
        {Edition::CF, "id_AddIn1", false},         {Edition::CB, "id_ViewKeyFactors", false},
        {Edition::PB, "id_ViewRecords", true},
    };
    for (const Case& c : cases) {
        // A new fixture per case, because the edition is chosen when the session is built:
        // id_JuiceShifter runs in PH but not in PF.
        ShellFixture f(c.edition);
        int runs = 0;
        // Registering is accepted without an error even where the id runs nothing; the command is
        // simply not kept, which both checks below confirm.
        registerToolCommand(f.session, c.id, [&](Session&) { ++runs; });
        Main_ToolClick(f.session, c.id);
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.id;
        EXPECT_EQ(hasToolCommand(f.session, c.id), c.runs) << c.id;
    }
}

// Until the window or view a command opens exists, the command is not
// offered; the family tables of the menus this shell owns are complete.
TEST(CommandTable, ACommandIsOfferedOnceWhatItOpensExists) {
    ShellFixture f;
    // registerCommands alone has run here, so the set below holds the 24 of 118 commands that wait
    // for nothing else to be registered.
    CommandRig bare(f.session, false);
    std::set<std::string> ready;
    for (const CommandId& c : commandTable())
        if (hasToolCommand(f.session, c.id)) ready.insert(c.id);
    EXPECT_EQ(ready, (std::set<std::string>{
                         "id_NextDate", "id_PreviousDate", "id_DatabaseSeasonToDate", "id_DatabaseGotoNextDate",
                         "id_DatabaseGotoPreviousDate", "ID_EditFind", "id_EditFontsResettoDefaultFonts",
                         "id_EditToolbar", "id_ViewNextView", "id_ViewPreviousView", "id_HelpScores", "ID_TextScores",
                         "ID_Updates", "id_HelpOnlineManual", "id_HelpZembraFAQ", "id_HelpForum",
                         "id_HelpBrowseBack", "id_HelpBrowseForward", "id_HelpRefreshPage", "id_HelpStopBrowser",
                         "id_HelpEnteraWebAddress", "id_Depot", "id_FileExit", "id_UtilsTest"}));

    EXPECT_FALSE(hasToolCommand(f.session, "id_ViewRecords"));
    // Readiness is worked out when asked, so adding the view is enough and registerCommands need
    // not run again.
    registerView(f.session, 10, [](Session&, const ViewSubjects&) {});
    EXPECT_TRUE(hasToolCommand(f.session, "id_ViewRecords"));
    EXPECT_FALSE(hasToolCommand(f.session, "id_ViewTeamInfo"));  // the team picker is missing still
    registerView(f.session, view::TeamPage, [](Session&, const ViewSubjects&) {});
    EXPECT_FALSE(hasToolCommand(f.session, "id_ViewTeamInfo"));
    registerWindow(f.session, "frmViewTeam", [](Session&, WindowCall&) {});
    EXPECT_TRUE(hasToolCommand(f.session, "id_ViewTeamInfo"));

    // The download, Internet settings and data folder commands wait for
    // their windows; the warehouse page needs none.
    const std::set<std::string> online = {"id_EditDataDirectory", "id_FileDownloadStatsfromInternet",
                                          "id_FileInternetSettings", "id_Depot"};
    for (const auto& id : online) EXPECT_EQ(hasToolCommand(f.session, id), id == "id_Depot") << id;
    f.session.shell.hooks.showFindFiles = [] { return 0; };
    f.session.shell.hooks.showDownloadDialog = [] {};
    f.session.online.hooks.showInternetSettings = [] {};
    for (const auto& id : online) EXPECT_TRUE(hasToolCommand(f.session, id)) << id;

    CommandRig full(f.session);
    using F = CommandFamily;
    const std::set<std::string> elsewhere = {"id_EditCopytoClipboard"};
    // Of the File menu only Exit needs nothing; of the formula and utility
    // commands only those whose views and procedures the rig stands in for;
    // the rest wait for their windows and the printer.
    const std::set<std::string> formulaCommands = {"id_UtilsTest", "id_UploadFormula", "id_AutoAnalyze"};
    for (const CommandId& c : commandTable()) {
        if (online.count(c.id)) continue;
        // The && binds before the ||, so id_FileExit and the formulaCommands count as owned even
        // though their families are excluded in the first part.
        bool shellOwns = (c.family != F::File && c.family != F::Utilities && c.family != F::Formulas &&
                          !elsewhere.count(c.id)) ||
                         std::string(c.id) == "id_FileExit" || formulaCommands.count(c.id);
        // An owned id must still be absent where runsNothing holds for the profile, as with
        // id_ViewStatistics in PF.
        EXPECT_EQ(hasToolCommand(f.session, c.id), shellOwns && !runsNothing(f.session.profile, c.id)) << c.id;
    }
}
