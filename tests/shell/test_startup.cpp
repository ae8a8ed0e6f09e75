#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "fixtures/load_fixture.h"
#include "fixtures/lock_holder.h"
#include "formulas/ini_file.h"
#include "formulas/formula_test.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/season_files.h"
#include "output/page_files.h"
#include "season/folder_lock.h"
#include "shell/command_table.h"
#include "shell/load_sequence.h"
#include "shell/main_unload.h"
#include "shell/save_wait_notice.h"
#include "shell/startup.h"
#include "shell/stat_download.h"
#include "shell/toolbar_layout.h"
#include "trends/trend_files.h"

using namespace zb;
using namespace zb::test;

namespace {

FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    s.game(day(2021, 9, 19), 3, 4).unplayed().line(-7).total(41);
    s.userLineFiles(3);
    return fx;
}

const platform::CivilTime kToday{2021, 9, 15, 9, 30, 0};
const char* kReminder =
    "yesno[Zembra]: It has been over 3 days since you downloaded stats from the Internet.  Do you want to "
    "download now?";
const std::string kStaleQuestion = std::string("yesno[Zembra]: ") + zb::kStaleFormulasQuestion;

// A window whose caption and showing are recorded.
class LayoutWindow final : public NullMainWindow {
public:
    void setCaption(const std::string& c) override { caption = c; }
    void setWindowVisible(bool v) override { visible.push_back(v); }
    void closeWindow() override {
        if (onClose) onClose();
    }
    std::vector<bool> visible;
    std::string caption;
    std::function<void()> onClose;
};

// A session on a written drive root that start-up has not run on yet.
struct Program {
    explicit Program(const FixtureBuilder& fx = league()) : session(Edition::PF, fake.services()) {
        fake.clock.set(kToday);
        fx.write(folder.path());
        session.season.DataDir = FixtureBuilder::dataDir(folder.path());
        writeFormula(session, {"ALPHA"});
        session.season.DataDir.clear();
        session.season.DriveRoot = folder.path();
        session.window = &window;
    }
    std::string dataDir() const { return FixtureBuilder::dataDir(folder.path()); }
    TempFolder folder;
    FakeServices fake;
    LayoutWindow window;
    Session session;
};

void writeLastDownload(const Program& p, const std::string& text) {
    writeFileAtomic(p.dataDir() + "PFV_last_download.txt", text);
}

}  // namespace

TEST(Startup, StartsWithNoViewTheTitleAndTheReminder) {
    Program p;
    main_entry(p.session);
    EXPECT_EQ(p.fake.ui.ended, 0);
    EXPECT_EQ(p.window.caption, "PFV,  The Pro Football Velmora");
    EXPECT_EQ(p.window.visible, std::vector<bool>{true});
    EXPECT_EQ(p.session.shell.CurrentView, -1);
    EXPECT_EQ(p.session.settings.InstallFlag, "NO");
    // No download yet, and the formula was never tested.
    EXPECT_EQ(p.fake.ui.dialogs, (std::vector<std::string>{kReminder, kStaleQuestion}));
    // Yes tested it, and it is the current formula again.
    EXPECT_NE(readFile(p.dataDir() + "ALPHA.PFF")->find("Analyze Date:\r\n09/15/2021\r\n"), std::string::npos);
    EXPECT_EQ(p.session.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_EQ(p.fake.ui.statuses.back(), " Zembra database:  All Games Season To Date");
    // The toolbar layout did not exist: the designed one is written at once.
    auto layout = readFile(p.dataDir() + "toolbar/PFV_toolbar.dat");
    ASSERT_TRUE(layout);
    EXPECT_EQ(parseToolbarLayout(*layout).arrangement, designedArrangement());
    EXPECT_EQ(p.fake.ui.hourglass, 0);
}

// A write killed before its rename leaves its temporary: the next start
// removes those of processes that no longer run.
TEST(Startup, RemovesTemporariesOfEndedProcesses) {
    Program p;
    const std::string ended = std::to_string(endedProcessId());
    const std::string settingsDir = p.folder.path() + "Zembra 2021/";
    const std::vector<std::string> left = {settingsDir + "zembra.ini.tmp" + ended + "_3",
                                           p.dataDir() + "PFSTATS.21.tmp" + ended + "_0",
                                           p.dataDir() + "trends/PFV_mytrends.dat.tmp" + ended + "_1"};
    std::filesystem::create_directories(p.dataDir() + "trends");
    for (const std::string& path : left) ASSERT_TRUE(writeFileAtomic(path, "half"));
    ASSERT_TRUE(writeFileAtomic(p.dataDir() + "PFSTATS.21.tmp", "not ours"));
    main_entry(p.session);
    for (const std::string& path : left) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(std::filesystem::exists(p.dataDir() + "PFSTATS.21.tmp"));
}

// A trend list's draft is the newest list of a save cut short, which the
// list's next load finishes, unless a whole current list newer than it
// stands beside it: only such stale drafts go at start.
TEST(Startup, KeepsTrendListDraftsUnlessAWholeNewerListStandsBeside) {
    Program p;
    installTrendListHooks(p.session);
    const std::string trends = p.dataDir() + "trends/";
    std::filesystem::create_directories(trends);
    TrendListData list;
    list.Trends.resize(3);
    const std::string whole = encodeTrendList(list);
    struct Case {
        const char* current;
        std::string currentBytes;
        bool currentNewer, kept;
    };
    const Case cases[] = {
        {"PFV_mytrends.dat", whole, false, true},
        {"PFV_seeker.dat", whole, true, false},
        {"PFV_seeker1.dat", std::string(700, 'x'), true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileAtomic(trends + c.current, c.currentBytes));
        ASSERT_TRUE(writeFileAtomic(trends + c.current + ".new", whole));
        const auto drafted = std::filesystem::last_write_time(trends + c.current + ".new");
        std::filesystem::last_write_time(trends + c.current, drafted + std::chrono::seconds(c.currentNewer ? 2 : -2));
    }
    main_entry(p.session);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(trends + c.current + ".new"), c.kept) << c.current;
}

// A last-download file larger than the one line it holds can be is
// garbled, as the download window's label takes it: it is not read, and
// the download is due.
TEST(Startup, ReminderAfterMoreThanThreeDays) {
    struct Case {
        std::optional<std::string> file;  // none: no file
        bool due;
    };
    const std::string recent = "9/14/2021 8:15:00 PM\r\n";
    const auto padded = [&](size_t size) { return recent + std::string(size - recent.size(), ' '); };
    const Case cases[] = {
        {std::nullopt, true},
        {"9/12/2021 8:15:00 PM\r\n", false},  // 3 days back
        {"9/11/2021 11:59:59 PM\r\n", true},  // 4 days back
        {"9/20/2021 1:00:00 AM\r\n", false},  // in the future
        {"", true},
        {"garbled\r\n", true},
        {padded(4096), false},
        {padded(4097), true},
    };
    for (const auto& c : cases) {
        Program p;
        main_entry(p.session);
        if (c.file) writeLastDownload(p, *c.file);
        else removeFile(p.dataDir() + "PFV_last_download.txt");
        const std::string what = c.file ? c.file->substr(0, 24) + " of " + std::to_string(c.file->size()) : "(none)";
        EXPECT_EQ(downloadIsDue(p.session), c.due) << what;
        EXPECT_EQ(lastDownloadText(p.session) == "Your last successful download was on: \r\n(Unavailable)",
                  !c.file || c.file->size() > 4096)
            << what;
    }
    // Yes opens the download dialog.
    Program p;
    int opened = 0;
    p.session.shell.hooks.showDownloadDialog = [&] { ++opened; };
    main_entry(p.session);
    EXPECT_EQ(opened, 1);
}

TEST(Startup, RestartReloadsAfterTheHandlerReturns) {
    Program p;
    main_entry(p.session);
    p.fake.ui.dialogAnswers = {0};  // no download now
    writeFormula(p.session, {"BETA"});
    p.session.shell.RestartRequested = -1;
    main_cleanup(p.session);
    // Queued, not nested: nothing has happened yet, and a second call waits.
    EXPECT_EQ(p.session.formulas.FormulaCount, 1);
    main_cleanup(p.session);
    EXPECT_EQ(p.fake.ui.posted.size(), 1u);
    p.fake.ui.runPosted();
    EXPECT_EQ(p.session.formulas.FormulaCount, 2);
    EXPECT_EQ(p.session.shell.CleanupActive, 0);
    EXPECT_EQ(p.session.shell.RestartRequested, 0);
    EXPECT_EQ(p.fake.ui.notices, (std::vector<std::string>{"restart:off", "restart:on", "restart:off"}));
    EXPECT_EQ(p.window.visible, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p.fake.ui.ended, 0);
    // The settings were written before the reload.
    EXPECT_NE(readFile(p.session.season.SettingsDir + "zembra.ini")->find("InstallFlag=NO"), std::string::npos);

    // Without a restart request the clean-up ends the program.
    main_cleanup(p.session);
    EXPECT_EQ(p.fake.ui.ended, 1);
    EXPECT_EQ(p.session.shell.CleanupActive, 0);
}

TEST(Startup, FirstStartImportCopiesLastSeasonsFiles) {
    Program p;
    std::string prev = p.folder.path() + "Zembra 2020/STATS/";
    makeFolders(prev);
    writeFileAtomic(prev + "OLDONE.PFF", readFile(p.dataDir() + "ALPHA.PFF").value());
    writeFileAtomic(prev + "alpha.pff", "last season's copy");
    writeFileAtomic(prev + "PFLINES1.20", "old user lines");
    // Last season's installation with the user's own lines in sets 2 and 3,
    // one of them spelled in lower case.
    FixtureBuilder last = league();
    last.season(2021).games()[0].line(-5, 2).line(-6, 3);
    TempFolder lastRoot;
    last.write(lastRoot.path());
    const std::string lines2 = readFile(FixtureBuilder::dataDir(lastRoot.path()) + "PFLINES2.21").value();
    const std::string lines3 = readFile(FixtureBuilder::dataDir(lastRoot.path()) + "PFLINES3.21").value();
    writeFileAtomic(prev + "PFLINES2.21", lines2);
    writeFileAtomic(prev + "pflines3.21", lines3);
    writeFileAtomic(p.folder.path() + "Zembra 2020/zembra.ini",
                    "[PFV]\r\nConsensus_Number1=2\r\nConsensus_Names1=ALPHA|OLDONE||\r\n"
                    "ConsensusNames=BEST||\r\n");
    ASSERT_NE(readFile(p.dataDir() + "PFLINES2.21").value(), lines2);
    p.fake.ui.dialogAnswers = {1};  // copy; then no download
    main_entry(p.session);
    EXPECT_EQ(p.fake.ui.dialogs.front(),
              "yesno[Copy Last Year's Files]: Zembra has located formula files, user line files and consensus "
              "settings from last season.   Do you want to have those files copied into the new version of Zembra "
              "now?\r\n");
    ASSERT_EQ(p.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(p.fake.ui.boxes[0].text, "Files were copied successfull.  Click OK to restart Zembra");
    EXPECT_EQ(p.fake.ui.boxes[0].title, "Download Successful");
    EXPECT_TRUE(existsNoCase(p.dataDir() + "OLDONE.PFF"));
    EXPECT_NE(readFile(p.dataDir() + "ALPHA.PFF").value(), "last season's copy");  // ours is kept
    EXPECT_EQ(readFile(p.dataDir() + "PFLINES1.20").value(), "old user lines");
    // User line files replace those of the same name, in their spelling.
    EXPECT_EQ(readFile(p.dataDir() + "PFLINES2.21").value(), lines2);
    EXPECT_EQ(listFiles(p.dataDir(), "PFLINES3.*"), (std::vector<std::string>{"PFLINES3.21"}));
    EXPECT_EQ(readFile(p.dataDir() + "PFLINES3.21").value(), lines3);
    EXPECT_EQ(p.session.consensus.ConsensusNames[1], "BEST");
    // The import ends in a restart, which stores the groups and the flag.
    EXPECT_EQ(p.fake.ui.dialogs.size(), 1u);  // the rest of the start-up is the restart's
    p.fake.ui.dialogAnswers = {0};
    p.fake.ui.runPosted();
    EXPECT_EQ(p.session.settings.InstallFlag, "NO");
    EXPECT_EQ(p.session.formulas.FormulaCount, 2);
    EXPECT_EQ(p.session.consensus.ConsensusNames[1], "BEST");
    // The restarted program has the user's lines of last season's files.
    const GameRecord& first = p.session.season.GameTable[1];
    EXPECT_EQ(first.Line[3], -50);
    EXPECT_EQ(first.Line[4], -60);
    EXPECT_EQ(first.Line[1], -30);
    ASSERT_GE(p.fake.ui.dialogs.size(), 2u);
    EXPECT_EQ(p.fake.ui.dialogs[p.fake.ui.dialogs.size() - 2], kReminder);
    EXPECT_EQ(p.fake.ui.dialogs.back(), kStaleQuestion);
    std::string ini = readFile(p.session.season.SettingsDir + "zembra.ini").value();
    EXPECT_NE(ini.find("InstallFlag=NO"), std::string::npos);
    EXPECT_NE(ini.find("Consensus_Names1=ALPHA|OLDONE||"), std::string::npos);
}

TEST(Startup, ImportDeclinedOrNothingToImport) {
    Program p;
    std::string prev = p.folder.path() + "Zembra 2020/STATS/";
    makeFolders(prev);
    writeFileAtomic(prev + "OLDONE.PFF", "x");
    p.fake.ui.dialogAnswers = {0, 0};
    main_entry(p.session);
    EXPECT_FALSE(existsNoCase(p.dataDir() + "OLDONE.PFF"));
    EXPECT_EQ(p.session.settings.InstallFlag, "NO");
    EXPECT_TRUE(p.fake.ui.posted.empty());
}

TEST(Startup, ALoadThatCannotGoOnEndsTheProgram) {
    // A league whose teams file is missing ends the program.
    FixtureBuilder broken = league();
    broken.omit(LeagueFile::Teams);
    Program q(broken);
    main_entry(q.session);
    EXPECT_EQ(q.fake.ui.ended, 1);
    EXPECT_TRUE(q.window.visible.empty());
}

// A file of bar positions that can be neither read nor written never ends
// the program: the design's bars serve, and the user hears of it once,
// however often the program restarts or tries to save it again.
TEST(Startup, AToolbarLayoutThatCannotBeKeptIsToldOnceAndEndsNothing) {
    namespace fs = std::filesystem;
    struct Fault {
        const char* what;
        void (*make)(const std::string& toolbarFolder);
        std::string (*why)(const std::string& toolbarFolder);
    };
    const Fault faults[] = {
        {"a folder in the file's place",
         [](const std::string& folder) {
             fs::remove(folder + "PFV_toolbar.dat");
             fs::create_directories(folder + "PFV_toolbar.dat/inside");
         },
         [](const std::string&) { return std::string("a folder of that name stands in its place"); }},
        {"a file in the folder's place",
         [](const std::string& folder) {
             fs::remove_all(folder);
             ASSERT_TRUE(writeFileAtomic(folder.substr(0, folder.size() - 1), "not a folder"));
         },
         [](const std::string& folder) { return folder.substr(0, folder.size() - 1) + " is a file, not a folder"; }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        Program p;
        const std::string folder = p.dataDir() + "toolbar/";
        const std::string file = folder + "PFV_toolbar.dat";
        // The first start writes the settings and makes the data folder's
        // own folders; the fault is in place from the start that follows.
        main_entry(p.session);
        fault.make(folder);
        p.fake.ui.boxes.clear();
        p.session.shell.RestartRequested = -1;
        main_cleanup(p.session);
        p.fake.ui.runPosted();

        const std::string told = "Zembra cannot keep its toolbar layout in the file " + file + ":\r\n" +
                                 fault.why(folder) + ".\r\n\r\n";
        ASSERT_EQ(p.fake.ui.boxes.size(), 1u);
        EXPECT_EQ(p.fake.ui.boxes[0].text, told + "The bars as they stand now do not come back at the next start.");
        EXPECT_EQ(p.fake.ui.boxes[0].title, "Zembra");
        // The restart went on, and its own start told nothing more.
        EXPECT_EQ(p.fake.ui.ended, 0);
        EXPECT_EQ(p.window.visible.back(), true);
        EXPECT_EQ(p.session.shell.toolArrangement, designedArrangement());

        // A start of its own, and the save at its exit: the same trouble,
        // told once.
        Program next;
        next.session.season.DriveRoot = p.session.season.DriveRoot;
        main_entry(next.session);
        EXPECT_EQ(next.fake.ui.ended, 0);
        EXPECT_EQ(next.window.visible, std::vector<bool>{true});
        EXPECT_EQ(next.session.shell.toolArrangement, designedArrangement());
        main_window_unload(next.session);
        EXPECT_EQ(next.fake.ui.boxTexts(),
                  std::vector<std::string>{told + "The bars are as designed, and what you change on them is not kept."});

        // Once the file can be written again, a new trouble is told anew.
        std::error_code ec;
        fs::remove_all(file, ec);
        fs::remove(folder.substr(0, folder.size() - 1), ec);
        saveToolbarLayoutReported(next.session);
        EXPECT_TRUE(readFile(file));
        fault.make(folder);
        saveToolbarLayoutReported(next.session);
        EXPECT_EQ(next.fake.ui.boxes.size(), 2u);
    }
}

// The settings written at exit and at a restart cannot be written later:
// while another program holds the settings folder's lock past the wait of
// any other save, they wait for it, with the hourglass and a note in the
// status line, and are written once it is free. Past the final wait the
// user chooses to wait again or to go on without this run's settings.
TEST(Startup, SettingsAtExitAndRestartWaitOutAnotherProgramsSave) {
    using std::chrono::milliseconds;
    enum class Way { Close, ExitCommand, Restart };
    struct Case {
        const char* what;
        milliseconds wait, finalWait, hold;  // wait 0: the program's own
        Way way;
        std::vector<int> answers;  // to "wait again?"
        bool written;
    };
    const int yes = platform::mb::Yes, no = platform::mb::No;
    const Case cases[] = {
        {"the window closed, held for 7 s", milliseconds(0), finalSaveLockWait(), milliseconds(7000), Way::Close, {},
         true},
        {"File, Exit, held past the wait", milliseconds(200), finalSaveLockWait(), milliseconds(1000),
         Way::ExitCommand, {}, true},
        {"a restart, held past the wait", milliseconds(200), finalSaveLockWait(), milliseconds(1000), Way::Restart,
         {}, true},
        {"the window closed, held past the final wait: the user ends", milliseconds(100), milliseconds(400),
         milliseconds(1500), Way::Close, {no}, false},
        {"File, Exit, held past the final wait: the user waits again", milliseconds(100), milliseconds(500),
         milliseconds(700), Way::ExitCommand, {yes}, true},
        {"a restart, held past the final wait: the user restarts", milliseconds(100), milliseconds(400),
         milliseconds(1500), Way::Restart, {no}, false},
        {"File, Exit, held past the final wait: the user ends", milliseconds(100), milliseconds(400),
         milliseconds(1500), Way::ExitCommand, {no}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const milliseconds wasWait = folderLockWait(), wasFinal = finalSaveLockWait();
        if (c.wait.count() > 0) setFolderLockWait(c.wait);
        setFinalSaveLockWait(c.finalWait);
        Program p;
        main_entry(p.session);
        ASSERT_EQ(p.fake.ui.ended, 0);
        // As the program's window does, its close runs the unload.
        p.window.onClose = [&p] { main_window_unload(p.session); };
        p.fake.ui.dialogAnswers.assign(4, 0);  // a restart's questions: no
        p.fake.ui.answers.assign(c.answers.begin(), c.answers.end());
        const std::string settings = p.session.season.SettingsDir;
        p.session.settings.SigTestMin = 7;
        auto holder = std::make_unique<test::LockHolder>(settings);
        std::thread release([&] {
            std::this_thread::sleep_for(c.hold);
            holder.reset();
        });
        p.fake.ui.boxes.clear();
        p.fake.ui.statuses.clear();
        p.fake.ui.hourglassLog.clear();
        const auto start = std::chrono::steady_clock::now();
        switch (c.way) {
            case Way::Close: main_window_unload(p.session); break;
            case Way::ExitCommand: Main_ToolClick(p.session, "id_FileExit"); break;
            case Way::Restart:
                p.session.shell.RestartRequested = -1;
                main_cleanup(p.session);
                p.fake.ui.runPosted();
                break;
        }
        const auto took = std::chrono::steady_clock::now() - start;
        release.join();
        setFolderLockWait(wasWait);
        setFinalSaveLockWait(wasFinal);

        ASSERT_FALSE(p.fake.ui.statuses.empty());
        EXPECT_EQ(p.fake.ui.statuses[0], " Waiting for another Zembra program to finish saving in " + settings);
        EXPECT_EQ(p.fake.ui.statuses[1], " Zembra database:  All Games Season To Date");
        ASSERT_GE(p.fake.ui.hourglassLog.size(), 2u);
        EXPECT_EQ(p.fake.ui.hourglassLog[0], 1);
        EXPECT_EQ(p.fake.ui.hourglass, 0);
        clsIniFile ini;
        ini.Create(settings + "zembra.ini");
        EXPECT_EQ(ini.Text("PFV", "SigTestMin") == "7", c.written);
        EXPECT_GE(took, c.answers.empty() ? c.hold - milliseconds(100) : c.finalWait);
        // Ended without the settings: after one final wait, never two.
        if (!c.written) EXPECT_LT(took, std::min<milliseconds>(c.hold, c.finalWait * 7 / 4));
        // Asked once for each answer, and told nothing more.
        const std::string question =
            waitAgainText(settings, c.way == Way::Restart ? FinalMoment::Restart : FinalMoment::Exit,
                          settingsNotKeptText(p.session));
        EXPECT_EQ(p.fake.ui.boxTexts(), std::vector<std::string>(c.answers.size(), question));
        for (const ShownBox& box : p.fake.ui.boxes) EXPECT_EQ(box.flags, platform::mb::YesNo | platform::mb::Question);
    }
    // What the question says, whole, for a close: what is not kept, and no
    // "try again in a moment".
    Program p;
    EXPECT_EQ(waitAgainText("/drive/Zembra 2021/", FinalMoment::Exit, settingsNotKeptText(p.session)),
              "Another Zembra program has been saving in /drive/Zembra 2021/ all the while Zembra waited to write "
              "there.\r\n\r\nWait for it again?  If you do not, Zembra ends without keeping this run's settings (the "
              "data folder, the formula, the fonts, the consensus groups and the other choices it keeps in " +
                  settingsFilePath(p.session) + ").");
}
