#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <filesystem>

#include "app/ui/program.h"
#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "formulas/formula_test.h"
#include "platform/ui/text_codec.h"
#include "season/date_index.h"
#include "season/file_io.h"
#include "session/session.h"
#include "shell/command_table.h"
#include "shell/startup.h"
#include "shell/tool_design.h"
#include "shell/ui/frm_hello.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/modal.h"
#include "support/sample_program.h"
#include "support/tool_seen.h"
#include "widgets/ui/frm_yes_no.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;

TEST(ProgramStart, EveryEditionStartsOnItsSampleData) {
    const std::pair<Edition, const char*> editions[] = {
        {Edition::PF, "PFV,  The Pro Football Velmora"},    {Edition::CF, "CFV,  The College Football Velmora"},
        {Edition::CB, "CBV,  The College Basketball Velmora"}, {Edition::PB, "PBV,  The Pro Basketball Velmora"},
        {Edition::PH, "PHV,  The Pro Hockey Velmora"},
    };
    for (const auto& [edition, title] : editions) {
        test::TempFolder drive;
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", drive.path(),
                              std::filesystem::copy_options::recursive);
        ui::QtUi qtUi;
        test::FakeServices fake;
        Session session(edition, platform::Services{qtUi, fake.clock, fake.http, fake.protect});
        session.season.DriveRoot = drive.path();
        // Downloaded today: no reminder to answer.
        writeFileAtomic(drive.path() + "STATS/" + session.profile.EditionCode + "_last_download.txt",
                        "11/1/2021 10:00:00 AM\r\n");
        ui::FrmMain window(session, qtUi);
        ui::FrmHello splash(session.profile, session.shell);
        ui::wireProgram(session, qtUi, window, &splash);
        // The sample formulas were never tested: the start-up offers it.
        std::string question;
        test::onModal<ui::FrmYesNo>([&](ui::FrmYesNo& box) {
            question = ui::fromQt(box.label1()->text());
            box.command2()->click();
        });
        splash.load([&] { main_entry(session); });
        QApplication::processEvents();

        SCOPED_TRACE(title);
        EXPECT_EQ(question, kStaleFormulasQuestion);
        EXPECT_FALSE(qtUi.ended());
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(window.windowTitle().toStdString(), title);
        EXPECT_EQ(qtUi.statusText().left(19).toStdString(), " Zembra database:  ");
        EXPECT_EQ(window.combo("id_DateSelector")->count(), session.season.DateCount);
        int16_t current = FMS_DateIndexOf(session.season, session.season.Current_Date);
        EXPECT_EQ(window.combo("id_DateSelector")->currentIndex(), current - 1);
        EXPECT_EQ(window.combo("id_DateSelector")->currentText().toStdString(), " " + session.season.DateTexts[current]);
        EXPECT_GT(window.combo("id_CurrentFormula")->count(), 0);
        EXPECT_EQ(window.combo("id_CurrentFormula")->currentText().toStdString(), " " + session.formulas.CurrentFormula.Name);
        EXPECT_EQ(session.shell.JuiceOption, edition == Edition::PH ? -1 : 0);
    }
}

TEST(ProgramStart, EachEditionShowsOnlyTheToolsItCanRun) {
    // The tools the start-up set-up decides, per edition (pro football,
    // college football, college basketball, pro basketball, pro hockey):
    // S seen in a menu or on a bar, - seen nowhere.
    const std::pair<const char*, const char*> decided[] = {
        {"id_AddIns", "S----"},
        {"id_AddIn1", "S----"},
        {"id_AddIn2", "-----"},
        {"id_AddIn3", "-----"},
        {"ID_Juice", "----S"},
        {"id_JuiceShifter", "----S"},
        {"id_Utilities", "-----"},
        {"id_UtilEditRawStatFiles", "-----"},
        {"id_UtilImportASCIISchedules", "-----"},
        {"id_ViewInterDivisionRecords", "---SS"},
        {"id_ViewInterConferenceRecords", "SSS--"},
        {"id_ViewNonDivision1ATeams", "-SS--"},
        {"id_ViewStatisticsPointsScored", "SSSSS"},
        {"id_ViewStatisticsPointsAllowed", "SSSSS"},
        {"id_ViewStatLeaders", "S----"},
        {"id_YardageRankings", "S----"},
        {"id_ViewStatsByCategory", "S----"},
        {"id_ViewStatsByTeam", "S----"},
        {"id_ViewStatsStatCharts", "S----"},
        {"id_ViewKeyFactorsTurnovers", "S----"},
    };
    const Edition editions[] = {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH};
    for (size_t e = 0; e < std::size(editions); ++e) {
        test::SampleProgram p(editions[e]);
        SCOPED_TRACE(p.session.profile.EditionCode);
        ASSERT_TRUE(p.window.isVisible());
        const ui::ToolSet& tools = p.window.tools();
        for (const auto& [id, states] : decided) EXPECT_EQ(test::seen(tools, id), states[e] == 'S') << id;
        // Nothing is on show, greyed, for a command this edition does not have.
        for (const ToolDef& t : designedTools())
            if (t.kind == ToolDef::Kind::Button && test::seen(tools, t.id)) {
                EXPECT_TRUE(hasToolCommand(p.session, t.id)) << t.id;
            }
    }
}
