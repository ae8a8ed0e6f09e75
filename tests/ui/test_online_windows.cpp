/*
 * Tests the windows for internet settings, proxy log-in, formula transfer, download and file
 * search, and the local command server. OnlineWindows connects the dialogs to hooks in the
 * session, and the tests open them through those hooks as the program would. A dialog's hook
 * returns only when its window has closed, so the user's part is set up with onModal beforehand;
 * where none is set up, the window has to close by itself. Results are then read from the
 * session's settings, its online state or the message boxes recorded by the fake interface.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalSocket>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "fixtures/fixture_builder.h"
#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "shell/ui/command_server_host.h"
#include "shell/ui/frm_download.h"
#include "shell/ui/frm_find_files.h"
#include "shell/ui/frm_internet_settings.h"
#include "shell/ui/frm_proxy_auth.h"
#include "shell/ui/frm_transfer_formula.h"
#include "shell/ui/online_windows.h"
#include "support/modal.h"

using namespace zb;
using namespace zb::test;
using zb::test::onModal;
using zb::ui::OnlineWindows;

namespace {

// A minimal league of two teams with one scored game, enough for a session to load.
FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 17);
    return fx;
}

bool hasCloseBox(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowCloseButtonHint); }

}  // namespace

TEST(OnlineWindows, InternetSettingsFillsAndStores) {
    FakeServices fake;
    Session s(Edition::PF, fake.services());
    // The setting packs host, port and a flag, divided by colons; the window spreads them over two
    // text boxes and a check box. "Null" stands for a value that is not set, so the e-mail box
    // below starts empty.
    s.settings.ProxyServer = "proxy.lan:8080:2";
    s.settings.ZembraEmail = "Null";
    s.settings.ZembraPassword = "secret";
    QWidget main;
    OnlineWindows windows(s, &main);
    ui::FrmInternetSettings& w = windows.internetSettings();
    onModal<ui::FrmInternetSettings>([](ui::FrmInternetSettings& d) {
        EXPECT_EQ(d.windowTitle(), "Internet Settings");
        EXPECT_EQ(d.tabs()->tabText(0), "Connection");
        EXPECT_EQ(d.tabs()->tabText(1), "Zembra Customer ID");
        EXPECT_TRUE(d.option(1)->isChecked());
        EXPECT_EQ(d.text1()->text(), "proxy.lan");
        EXPECT_EQ(d.text2()->text(), "8080");
        EXPECT_TRUE(d.check1()->isChecked());
        EXPECT_EQ(d.email()->text(), "");
        EXPECT_EQ(d.password()->echoMode(), QLineEdit::Password);
        // The spaces around the address are there to be trimmed when OK stores it.
        d.email()->setText(" me@example.com ");
        QTest::mouseClick(d.command1(), Qt::LeftButton);
    });
    s.online.hooks.showInternetSettings();
    EXPECT_EQ(s.settings.ProxyServer, "proxy.lan:8080:1");  // a flag "2" is stored as "1"
    EXPECT_EQ(s.settings.ZembraEmail, "me@example.com");
    EXPECT_EQ(s.settings.ZembraPassword, "secret");
    EXPECT_FALSE(w.isVisible());

    // Direct: boxes disabled, the check cleared, the texts kept; Cancel
    // changes nothing and the next show fills from the settings again.
    onModal<ui::FrmInternetSettings>([](ui::FrmInternetSettings& d) {
        // Option 0 is the direct connection and option 1 the proxy. Choosing direct disables the
        // boxes but keeps their texts, so a change of mind loses nothing.
        d.option(0)->click();
        EXPECT_FALSE(d.text1()->isEnabled());
        EXPECT_FALSE(d.check1()->isChecked());
        EXPECT_EQ(d.text1()->text(), "proxy.lan");
        QTest::mouseClick(d.command2(), Qt::LeftButton);
    });
    s.online.hooks.showInternetSettings();
    EXPECT_EQ(s.settings.ProxyServer, "proxy.lan:8080:1");
    // The check is back although the cancelled window had cleared it, because each show fills the
    // window from the settings. This time OK accepts the direct connection, and the whole proxy
    // setting becomes "Null".
    onModal<ui::FrmInternetSettings>([](ui::FrmInternetSettings& d) {
        EXPECT_TRUE(d.check1()->isChecked());
        d.option(0)->click();
        QTest::mouseClick(d.command1(), Qt::LeftButton);
    });
    s.online.hooks.showInternetSettings();
    EXPECT_EQ(s.settings.ProxyServer, "Null");
}

TEST(OnlineWindows, ProxyLogInKeepsWhatWasTyped) {
    FakeServices fake;
    Session s(Edition::PF, fake.services());
    QWidget main;
    OnlineWindows windows(s, &main);
    onModal<ui::FrmProxyAuth>([](ui::FrmProxyAuth& d) {
        EXPECT_EQ(d.windowTitle(), "Proxy Authentication");
        EXPECT_FALSE(hasCloseBox(d));
        EXPECT_EQ(d.txtPassword()->echoMode(), QLineEdit::Password);
        // Unlike the e-mail address, the user name and password keep their spaces, since these may
        // belong to them.
        d.txtUserName()->setText(" me ");
        d.txtPassword()->setText("pw ");
        QTest::keyClick(d.txtPassword(), Qt::Key_Return);
    });
    EXPECT_TRUE(s.online.hooks.askProxyCredentials());
    EXPECT_EQ(s.online.ProxyUser, " me ");
    EXPECT_EQ(s.online.ProxyPassword, "pw ");
    onModal<ui::FrmProxyAuth>([](ui::FrmProxyAuth& d) {
        EXPECT_EQ(d.txtUserName()->text(), " me ");
        // Escape must discard this text: the hook returns false and the name from the first log-in
        // stays.
        d.txtUserName()->setText("other");
        QTest::keyClick(d.txtUserName(), Qt::Key_Escape);
    });
    EXPECT_FALSE(s.online.hooks.askProxyCredentials());
    EXPECT_EQ(s.online.ProxyUser, " me ");
}

TEST(OnlineWindows, TransferWindowAlwaysEndsWithOk) {
    LoadedSession ls(league());
    Session& s = ls.session;
    // Port 1 on the local machine normally has no listener, so the connection is refused at once
    // and the test needs no network.
    s.settings.ServerHost = "http://127.0.0.1:1";
    QWidget main;
    OnlineWindows windows(s, &main);
    int refreshed = 0;
    s.online.hooks.refreshView = [&] { ++refreshed; };
    onModal<ui::FrmTransferFormula>([&](ui::FrmTransferFormula& d) {
        EXPECT_EQ(d.windowTitle(), "Downloading Formula...");
        EXPECT_FALSE(hasCloseBox(d));
        // OK becomes usable only when the transfer has ended, even in failure, so the test waits
        // for that before reading the message and clicking.
        QTRY_VERIFY(d.command1()->isEnabled());
        EXPECT_EQ(d.label1()->text().left(50), "An error occurred when connecting to the Internet!");
        EXPECT_FALSE(s.online.DownloadBusy);
        QTest::mouseClick(d.command1(), Qt::LeftButton);
    });
    s.online.hooks.showTransfer({"Downloading Formula...", "Download in Progress...", "NEW.PFF", "NEW.PFF", "1", false});
    // The view is refreshed once even though the transfer failed.
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(windows.transferFormula().isVisible());

    // A caption that names no direction only closes the window.
    s.online.hooks.showTransfer({"Status", "", "", "", "", false});
    EXPECT_FALSE(windows.transferFormula().isVisible());
    EXPECT_EQ(refreshed, 1);
}

TEST(OnlineWindows, DownloadWindowClosesWhenTheServerCannotBeReached) {
    LoadedSession ls(league());
    Session& s = ls.session;
    s.settings.ServerHost = "http://127.0.0.1:1";
    QWidget main;
    OnlineWindows windows(s, &main);
    s.shell.hooks.showDownloadDialog();  // returns once the window closed itself
    EXPECT_EQ(ls.fake.ui.boxTexts(),
              std::vector<std::string>{"Zembra could not establish a connection to the Internet."});
    EXPECT_EQ(s.shell.RestartRequested, 0);

    // A window that is built but never shown, to check its starting state: Download is disabled
    // before any contact with the server.
    ui::FrmDownload w(s, &main);
    EXPECT_EQ(w.windowTitle(), "Download Stat Files");
    EXPECT_EQ(w.label1()->text(), "Click on Download to update your stat and lines files from the Internet.");
    EXPECT_FALSE(w.downloadButton()->isEnabled());
}

TEST(OnlineWindows, FindFilesSearchesChoosesAndAccepts) {
    LoadedSession ls(league());
    Session& s = ls.session;
    TempFolder tree;
    makeFolders(tree.path() + "Season Copy/");
    makeFolders(tree.path() + "odd/");
    // One folder holds a season file and a formula, the other only a file whose name resembles a
    // season file. The search lists both folders, each once, but OK refuses the second kind.
    for (const char* f : {"Season Copy/PFSTATS.21", "Season Copy/A.PFF", "odd/PFSTATS.TXT"})
        writeFileAtomic(tree.path() + f, "x");
    s.season.DriveRoot = tree.path();
    const std::string original = s.season.DataDir;
    QWidget main;
    OnlineWindows windows(s, &main);
    // One answer is queued for the one message box that the refused folder raises.
    ls.fake.ui.dialogAnswers = {1};
    onModal<ui::FrmFindFiles>([&](ui::FrmFindFiles& d) {
        EXPECT_EQ(d.windowTitle(), "Set Data Directory");
        EXPECT_EQ(d.panel3D1()->text().toStdString(), original);
        EXPECT_EQ(d.drive1()->itemText(0).toStdString(), tree.path());
        d.drive1()->setCurrentIndex(0);
        QTest::mouseClick(d.searchButton(), Qt::LeftButton);
        ASSERT_EQ(d.list1()->count(), 2);
        EXPECT_EQ(d.list1()->item(0)->text().toStdString(), tree.path() + "odd");
        EXPECT_TRUE(d.okButton()->isEnabled());
        d.list1()->setCurrentRow(0);
        // Setting the current row by code does not emit the click signal, so the test emits it
        // itself.
        emit d.list1()->itemClicked(d.list1()->item(0));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);  // refused: no season file
        EXPECT_TRUE(d.isVisible());
        // A double click chooses and accepts in one step. The list shows folders without a final
        // slash, and the data folder stored afterwards has one.
        emit d.list1()->itemDoubleClicked(d.list1()->item(1));
    });
    // The hook returns 1 when a folder was accepted and 0 when the window was cancelled.
    EXPECT_EQ(s.shell.hooks.showFindFiles(), 1);
    EXPECT_EQ(s.season.DataDir, tree.path() + "Season Copy/");
    EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{"This directory does not contain valid files!"});

    // Cancel (or the close box) leaves the data folder alone.
    onModal<ui::FrmFindFiles>([](ui::FrmFindFiles& d) { d.close(); });
    EXPECT_EQ(s.shell.hooks.showFindFiles(), 0);
    EXPECT_EQ(s.season.DataDir, tree.path() + "Season Copy/");
}

TEST(OnlineWindows, CommandServerAnswersTheSameUserOnly) {
    LoadedSession ls(league());
    Session& s = ls.session;
    s.season.AppDir = "/opt/zembra/";
    TempFolder dir;
    QObject owner;
    // The socket goes into a temporary folder, so the test does not meet a server of the running
    // program.
    ui::CommandServerHost host(s, &owner, QString::fromStdString(dir.path()));
    ASSERT_TRUE(host.start());
    // The name joins the edition and the user's number, for example zembra-PFV-1000, so other
    // editions and users get sockets of their own.
    EXPECT_EQ(host.socketPath().toStdString(), dir.path() + "zembra-PFV-" + std::to_string(getuid()));
    struct stat st{};
    ASSERT_EQ(::stat(host.socketPath().toLocal8Bit().constData(), &st), 0);
    // The mask 077 picks out the group and other bits: mode 0600 leaves 0, while 0660 would leave
    // 060 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);  // no group or other access

    // A second program of the same edition and user does not take it over.
    ui::CommandServerHost second(s, &owner, QString::fromStdString(dir.path()));
    EXPECT_FALSE(second.start());

    QLocalSocket client;
    client.connectToServer(host.socketPath());
    ASSERT_TRUE(client.waitForConnected(2000));
    // Three commands go out in one write, with both kinds of line ending, and must be split and
    // answered in order. The first puts the program folder into Text1, the second reads it back,
    // and the third is refused.
    client.write("EXECUTE getdirectory\nREQUEST Text1\nEXECUTE SetZembraParameters 1 2\r\n");
    std::vector<std::string> replies;
    // The condition runs again and again until it holds, so replies is kept outside it and
    // collects complete lines across the rounds.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 while (client.canReadLine()) replies.push_back(client.readLine().trimmed().toStdString());
                                 return replies.size() == 3;
                             }()),
                             5000);
    EXPECT_EQ(replies, (std::vector<std::string>{"processed", "/opt/zembra/", "not processed"}));

    // A line longer than any command ends the connection.
    client.write(QByteArray(8000, 'x'));
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, 5000);
}
