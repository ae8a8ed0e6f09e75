/*
 * Covers printing, leaving the program and the windows for entering lines, scores and schedules. A
 * command is offered only once the printer or window it needs is registered, so the fixture
 * registers them before a test clicks anything. Fakes count dialogs, closes and redraws, which
 * lets the tests check both the effect of a command and that it happened just once. Entry windows
 * report through their answer whether something changed, and that decides whether the view is
 * drawn again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "command_rig.h"
#include "fixtures/recording_printer.h"
#include "fixtures/shell_fixtures.h"
#include "formulas/settings.h"
#include "output/html_page.h"
#include "season/file_io.h"
#include "shell/main_unload.h"

using namespace zb;
using namespace zb::test;

namespace {

struct FileMenu : ShellFixture {
    explicit FileMenu(Edition e = Edition::PF) : ShellFixture(e), rig(session) {
        for (const char* w : {"frmEnterPlayoffs", "frmTabLines", "frmLineShifter", "frmSelectGame", "frmEnterScores",
                              "Form1"})
            rig.addWindow(w);
        // The printer is shared with the session, so the tests can read its record after printing.
        // Members are set up before the constructor body runs, so it already exists here.
        session.output.windows.printer = printer;
    }
    CommandRig rig;
    std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>();
};

}  // namespace

TEST(FileCommands, PrintGoesThroughTheBrowserForFullPagesAndThePrintersOtherwise) {
    FileMenu f;
    Session& s = f.session;
    int browserPrints = 0;
    s.output.windows.printBrowserPage = [&] { ++browserPrints; };
    // These seven views are full pages: each must go to the browser's print function and open no
    // print dialog of the printer.
    for (ViewId v : {1, 29, 30, 31, 32, 33, 35}) {
        s.shell.CurrentView = v;
        f.rig.click("id_FilePrint");
    }
    EXPECT_EQ(browserPrints, 7);
    EXPECT_EQ(f.printer->printDialogs, 0);

    s.shell.CurrentView = 9;
    // The kind is set to something else first, so that MainGrid below shows the command chose it.
    // The page cell and the grid cell hold different words, to prove that both parts reach the
    // paper.
    s.output.print.PrintKind = print_kind::History;
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, "Records", 3, 1, 0, 1, 1);
    s.output.grid.columns = {GridColumn{"Team", 800}};
    s.output.grid.data.reset(1, 1);
    s.output.grid.data.at(1, 1) = "Arden";
    const int yields = f.ui.yields;
    f.rig.click("id_FilePrint");
    EXPECT_EQ(browserPrints, 7);
    EXPECT_EQ(s.output.print.PrintKind, print_kind::MainGrid);
    EXPECT_NE(f.printer->record.find("Records"), nullptr);
    EXPECT_NE(f.printer->record.find("Arden"), nullptr);
    EXPECT_EQ(f.ui.notices, (std::vector<std::string>{"printing:on", "printing:off"}));
    // Printing has to yield at least three times, so that the program can still respond meanwhile.
    EXPECT_GT(f.ui.yields, yields + 2);

    f.rig.click("id_FilePrintSetup");
    // Setup opens its own dialog and leaves the print dialog count at the one from the print
    // before.
    EXPECT_EQ(f.printer->setupDialogs, 1);
    EXPECT_EQ(f.printer->printDialogs, 1);
}

TEST(FileCommands, PrintingWaitsForAPrinterAndEntryCommandsForTheirWindows) {
    ShellFixture f;
    CommandRig rig(f.session);
    for (const char* id : {"id_FilePrint", "id_FilePrintSetup", "id_FileSchedule", "id_FileLinesandTotals",
                           "id_LineShifter", "id_FileGameScores", "id_UtilGenerateTeamsFiles"})
        EXPECT_FALSE(hasToolCommand(f.session, id)) << id;
    EXPECT_TRUE(hasToolCommand(f.session, "id_FileExit"));
    f.session.output.windows.printer = std::make_shared<FakePrinter>();
    // Pro football enters scores through frmSelectGame, so this one window is enough for the
    // scores command. The answer changes within the same session, so it is not fixed at startup.
    rig.addWindow("frmSelectGame");
    for (const char* id : {"id_FilePrint", "id_FilePrintSetup", "id_FileGameScores"})
        EXPECT_TRUE(hasToolCommand(f.session, id)) << id;
}

TEST(FileCommands, ExitWritesTheSettingsFirstAndCleansUpOnce) {
    FileMenu f;
    Session& s = f.session;
    int unloads = 0;
    s.shell.hooks.unloadWindows = [&] { ++unloads; };
    bool settingsBeforeClose = false;
    // The close handler looks for the settings file before it runs the cleanup, which fixes the
    // order: settings are written, then the window closes.
    f.window.onClose = [&] {
        settingsBeforeClose = existsNoCase(settingsFilePath(s));
        main_window_unload(s);  // what the window's own close runs
    };
    f.window.windowVisible = true;
    f.rig.click("id_FileExit");
    EXPECT_TRUE(settingsBeforeClose);
    EXPECT_EQ(f.window.closes, 1);
    // The cleanup runs inside the window's close while the exit command is still at work, yet
    // windows are unloaded and the program ended only once. The flags and the hourglass must be
    // back at rest afterwards.
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(f.ui.ended, 1);
    EXPECT_FALSE(s.shell.ClosingByCode);
    EXPECT_EQ(s.shell.CleanupActive, 0);
    EXPECT_EQ(f.ui.hourglass, 0);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(FileCommands, LinesAndScoresRefuseADateWithoutGamesTheLineShifterDoesNot) {
    FileMenu f;
    f.toEmptyDate();
    f.rig.click("id_FileLinesandTotals");
    f.rig.click("id_FileGameScores");
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    for (const ShownBox& b : f.ui.boxes) EXPECT_EQ(b.text, "There are no games scheduled on this date");
    // The refusal comes before any window opens; one message appears for each of the two commands.
    EXPECT_TRUE(f.rig.shown.empty());
    f.session.shell.CurrentView = 12;
    f.rig.click("id_LineShifter");
    EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{"frmLineShifter"}));
    // The line shifter had no answer queued, and the view is drawn again all the same.
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
}

TEST(FileCommands, EntryWindowsRedrawTheViewOnlyWhenTheyChangedSomething) {
    struct Case {
        Edition edition;
        const char* id;
        const char* window;
    };
    const Case cases[] = {{Edition::PF, "id_FileGameScores", "frmSelectGame"},
                          {Edition::CB, "id_FileGameScores", "frmEnterScores"},
                          {Edition::PF, "id_FileLinesandTotals", "frmTabLines"},
                          {Edition::PF, "id_FileSchedule", "frmEnterPlayoffs"}};
    for (const Case& c : cases) {
        // A new fixture for each case starts with empty records, so the single draw expected below
        // can only come from the answer 1.
        FileMenu f(c.edition);
        f.session.shell.CurrentView = 12;
        f.rig.answer(c.window, {0});
        f.rig.click(c.id);
        EXPECT_EQ(f.rig.shownNames(), std::vector<std::string>{c.window}) << c.id;
        EXPECT_TRUE(f.rig.drawn.empty()) << c.id;
        if (std::string(c.id) == "id_FileSchedule") continue;  // OK reloads everything
        f.rig.answer(c.window, {1});
        f.rig.click(c.id);
        EXPECT_EQ(f.rig.drawnViews(), std::vector<ViewId>{12}) << c.id;
    }
}

TEST(FileCommands, TheVigorShifterOpensBesideTheMainWindowInProHockeyOnly) {
    FileMenu hockey(Edition::PH);
    hockey.session.shell.CurrentView = 12;
    hockey.rig.click("id_JuiceShifter");
    EXPECT_EQ(hockey.rig.shownNames(), std::vector<std::string>{"Form1"});
    EXPECT_EQ(hockey.rig.drawnViews(), std::vector<ViewId>{12});
    // Elsewhere the command is not offered even though Form1 is registered, so the edition decides
    // and not the window.
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB}) {
        FileMenu other(e);
        other.rig.click("id_JuiceShifter");
        EXPECT_FALSE(hasToolCommand(other.session, "id_JuiceShifter"));
        EXPECT_TRUE(other.rig.shown.empty());
    }
}
