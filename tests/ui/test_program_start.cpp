/*
 * Starts every edition on its sample data and checks what the user meets: titles, selectors, the
 * tools on show and the messages about a toolbar layout that cannot be kept. The first test wires
 * session, window and splash by hand to follow the start itself, while the others let
 * SampleProgram do it. Boxes that come up during a start block it, so whatever answers them is set
 * up before the program runs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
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
#include "shell/ui/frm_customize_toolbar.h"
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
        // Each edition gets its own copy, so what one start writes reaches neither the next
        // edition nor the source folder.
        test::TempFolder drive;
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", drive.path(),
                              std::filesystem::copy_options::recursive);
        ui::QtUi qtUi;
        test::FakeServices fake;
        Session session(edition, platform::Services{qtUi, fake.clock, fake.http, fake.protect});
        // Has to be set before the start below reads any data. Paths are made by plain joining, as
        // in the next statement, so the root must end in a slash.
        session.season.DriveRoot = drive.path();
        // Downloaded today: no reminder to answer.
        writeFileAtomic(drive.path() + "STATS/" + session.profile.EditionCode + "_last_download.txt",
                        "11/1/2021 10:00:00 AM\r\n");
        ui::FrmMain window(session, qtUi);
        ui::FrmHello splash(session.profile, session.shell);
        ui::wireProgram(session, qtUi, window, &splash);
        // The sample formulas were never tested: the start-up offers it.
        std::string question;
        // Keeps the question for the check further down and answers with the second button; the
        // start cannot go on until the box is closed.
        test::onModal<ui::FrmYesNo>([&](ui::FrmYesNo& box) {
            question = ui::fromQt(box.label1()->text());
            box.command2()->click();
        });
        // The start-up runs inside the splash's load, and the events it leaves queued are handled
        // by the next line before anything is checked.
        splash.load([&] { main_entry(session); });
        QApplication::processEvents();

        SCOPED_TRACE(title);
        EXPECT_EQ(question, kStaleFormulasQuestion);
        EXPECT_FALSE(qtUi.ended());
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(window.windowTitle().toStdString(), title);
        // Only the fixed opening of 19 characters is compared, since the rest depends on the
        // database.
        EXPECT_EQ(qtUi.statusText().left(19).toStdString(), " Zembra database:  ");
        EXPECT_EQ(window.combo("id_DateSelector")->count(), session.season.DateCount);
        int16_t current = FMS_DateIndexOf(session.season, session.season.Current_Date);
        // Date indexes count from 1 and the selector's items from 0, so date 12 is item 11.
        // DateTexts is read by the date index, without the shift.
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
    // The order must match the letters in the table above, because states[e] picks the letter for
    // editions[e]: "---SS" is S at 3 and 4, pro basketball and pro hockey.
    const Edition editions[] = {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH};
    for (size_t e = 0; e < std::size(editions); ++e) {
        test::SampleProgram p(editions[e]);
        SCOPED_TRACE(p.session.profile.EditionCode);
        ASSERT_TRUE(p.window.isVisible());
        const ui::ToolSet& tools = p.window.tools();
        // Compares both ways: a tool marked "-" that shows up fails just as a missing one marked S
        // does.
        for (const auto& [id, states] : decided) EXPECT_EQ(test::seen(tools, id), states[e] == 'S') << id;
        // Nothing is on show, greyed, for a command this edition does not have.
        for (const ToolDef& t : designedTools())
            if (t.kind == ToolDef::Kind::Button && test::seen(tools, t.id)) {
                // Covers the designed buttons the table does not list: any of them that is seen
                // must have a command in this edition.
                EXPECT_TRUE(hasToolCommand(p.session, t.id)) << t.id;
            }
    }
}

// A file of bar positions that can be neither read nor written never ends
// the start, in any edition: the program comes up with the design's bars
// and says once which file it cannot keep, and why.
TEST(ProgramStart, ALayoutFileThatCannotBeKeptIsToldOnceAndTheDesignsBarsShow) {
    namespace fs = std::filesystem;
    struct Case {
        Edition edition;
        const char* code;
        bool folderInTheFilesPlace;  // else a file in the toolbar folder's place
    };
    // The two kinds of trouble alternate over the editions, so both are met without running each
    // edition twice.
    const Case cases[] = {
        {Edition::PF, "PFV", true}, {Edition::CF, "CFV", false}, {Edition::CB, "CBV", true},
        {Edition::PB, "PBV", false}, {Edition::PH, "PHV", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Every message box of the start is read and closed.
        std::vector<std::string> told;
        // A repeating timer instead of a single prepared answer, because the number of boxes is
        // itself under test. It ticks inside each box's event loop and keeps running after the
        // start, so later boxes land in the same list.
        QTimer boxes;
        boxes.setInterval(5);
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told.push_back(ui::fromQt(box->text()));
                box->button(QMessageBox::Ok)->click();
            }
        });
        boxes.start();
        std::string file, why;
        // The callback spoils the folder before the start looks for the layout file, and fills in
        // file and why for the messages expected below.
        test::SampleProgram p(c.edition, [&](const std::string& root) {
            const std::string folder = root + "STATS/toolbar";
            file = folder + "/" + c.code + "_toolbar.dat";
            if (c.folderInTheFilesPlace) {
                // The inner folder keeps the one in the file's place from being empty, so it
                // cannot simply be replaced by renaming a file over it.
                fs::create_directories(file + "/inside");
                why = "a folder of that name stands in its place";
            } else {
                // With a plain file named toolbar, no layout file can be created beneath it.
                ASSERT_TRUE(writeFileAtomic(folder, "not a folder"));
                why = folder + " is a file, not a folder";
            }
        });
        EXPECT_FALSE(p.qtUi.ended());
        ASSERT_TRUE(p.window.isVisible());
        // Comparing the whole list also proves that the start showed exactly one box.
        EXPECT_EQ(told, std::vector<std::string>{"Zembra cannot keep its toolbar layout in the file " + file + ":\n" +
                                                 why +
                                                 ".\n\nThe bars are as designed, and what you change on them is "
                                                 "not kept."});
        // The start must fall back to the designed arrangement, not to an empty one; the bars and
        // tools checked next show that it reached the window.
        EXPECT_EQ(p.session.shell.toolArrangement, designedArrangement());
        const ui::ToolSet& tools = p.window.tools();
        for (const char* bar : {kControlBar, kShortcutsBar}) {
            EXPECT_FALSE(tools.bar(bar)->isHidden()) << bar;
            EXPECT_FALSE(tools.bar(bar)->actions().isEmpty()) << bar;
        }
        EXPECT_TRUE(tools.instance(kShortcutsBar, "id_FileSchedule")->isVisible());
        EXPECT_TRUE(tools.instance(kControlBar, "id_NextDate")->isVisible());
        EXPECT_TRUE(test::seenInMenus(tools.action("id_EditToolbar")));

        // OK in the customize dialog says again that the bars are not
        // kept, and promises no save at the end.
        bool customized = false;
        // Prepared before the tool is clicked, since the dialog blocks that call. The flag proves
        // the dialog really opened.
        test::onModal<ui::FrmCustomizeToolbar>([&](ui::FrmCustomizeToolbar& d) {
            customized = true;
            d.okButton()->click();
        });
        Main_ToolClick(p.session, "id_EditToolbar");
        EXPECT_TRUE(customized);
        // Entry 0 is still the message from the start, so the new one is entry 1. Its ending
        // differs: the changed bars stay until the program ends.
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "Zembra cannot keep its toolbar layout in the file " + file + ":\n" + why +
                               ".\n\nThe bars stay as you set them until the program ends, but are not kept.");

        // The save as the window closes meets the same trouble: told already.
        p.session.shell.ClosingByCode = true;
        p.window.close();
        EXPECT_EQ(told.size(), 2u);
    }
}
