/*
 * Tests the exchange of formula files with the warehouse against servers on the local machine.
 * Program loads a small league with the formulas ALPHA and BETA and points the session at a server
 * whose answer each test chooses. runTransfer does one transfer and returns the text to show and
 * whether the window should close. DOWNLOAD_FORMULA and UPLOAD_FORMULA come before it: they check
 * the link, ask the user and hand a TransferRequest to the showTransfer hook, where these tests
 * catch it instead of running it.
 */
#include <gtest/gtest.h>

#include "fixtures/load_fixture.h"
#include "fixtures/local_server.h"
#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "shell/warehouse.h"
#include "shell/warehouse_transfer.h"

using namespace zb;
using namespace zb::test;

namespace {

// One game is played, and one, on November 7, has a line and a total but no score. It lies after
// the program's clock of November 1, 2021, so there is still a game to come.
FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    fx.season(2021).game(day(2021, 11, 7), 3, 4).line(-7).total(41);
    return fx;
}

// A formula file as the warehouse would hand it out.
std::string formulaText(double homeAdvantage) {
    FormulaRecord f;
    f.Name = "SHARED";
    f.DataMethod = 1;
    // The one value that callers vary. It makes the texts differ, so a test can tell from a saved
    // file which answer it came from.
    f.Weights[33] = homeAdvantage;
    f.Weights[34] = 1;
    return formulaFileText(f, "10/30/2021");
}

std::string downloadAnswer(const std::string& outcome, const std::string& text, bool closed = true) {
    // Cuts the final CR LF, so the text has to end with one. The saved file is later compared with
    // the full text, so the download must restore the line end that the page gives as a bare LF.
    std::string body = text.substr(0, text.size() - 2);  // the page ends the text with its own line end
    return "<HTML><BODY>DOWNLOAD_RESULT " + outcome + "<BR>\r\n<PRE>" + body + "\n" + (closed ? "</PRE>" : "") +
           "</BODY></HTML>";
}

// A loaded program whose warehouse answers with whatever `answer` holds.
struct Program {
    // The handler reads status and answer at each request, so a test may change them after
    // construction. The clock is set to noon on November 1, 2021, and the two formulas exist as
    // files from the start.
    Program()
        : ls(league(), {2021, 11, 1, 12, 0, 0}, {FormulaSpec{"ALPHA"}, FormulaSpec{"BETA"}}),
          server([this](httplib::Server& sv) {
              auto reply = [this](const httplib::Request&, httplib::Response& r) {
                  r.status = status;
                  r.set_content(answer, "text/html");
              };
              sv.Get("/warehouse/scr/download.asp", reply);
          }) {
        // The recording client passes its requests on to the real one, so the tests get true HTTP
        // traffic and still have the list of URLs.
        ls.fake.http.target = &curl;
        Settings& st = ls.session.settings;
        st.ServerHost = server.base();
        // The address and the password contain characters with a meaning inside a query (plus,
        // ampersand, equals sign, space), so a value put in without encoding would arrive changed.
        st.ZembraEmail = "me+1@example.com";
        st.ZembraPassword = "p&w=1 2";
    }
    std::string dataFile(const std::string& name) const { return ls.session.season.DataDir + name; }
    // local is the name to save under and remote the name in the warehouse; "42" is the formula's
    // owner. agreed says that the user has accepted the loss of an existing file. The caption is
    // more than a title, since the direction of the transfer is read from it.
    TransferRequest download(const std::string& local, const std::string& remote, bool agreed = false) const {
        return {"Downloading Formula...", "Download in Progress...", local, remote, "42", agreed};
    }
    // An upload needs neither a remote name nor an owner, and its name comes without the
    // extension.
    TransferRequest upload(const std::string& name) const {
        return {"Uploading Formula...", "Upload in Progress...", name, {}, {}, false};
    }

    LoadedSession ls;
    platform::CurlHttp curl;
    // Points the session at the bare server for one upload and then back, so that later transfers
    // in the same test reach the usual server again. The request is kept in raw for inspection.
    TransferResult uploadAnswering(const std::string& name, int code, const std::string& body) {
        // The upload's body is the warehouse's own form, which a library's
        // form parser refuses: a bare server keeps it as it came.
        raw.answer(code, body);
        ls.session.settings.ServerHost = raw.base();
        TransferResult t = runTransfer(ls.session, upload(name));
        ls.session.settings.ServerHost = server.base();
        return t;
    }

    // answer and status are declared before server, whose handler uses them. They are therefore
    // constructed before it starts and destroyed after it is gone.
    std::string answer;
    int status = 200;
    LocalServer server;
    RawHttpServer raw;
};

}  // namespace

TEST(Warehouse, EveryQueryValueIsEncodedOnItsOwn) {
    Program p;
    Session& s = p.ls.session;
    // The two addresses carry the same three values in a different order, so each is compared as a
    // whole. The plus becomes %2B and the space %20.
    EXPECT_EQ(*warehouseBrowseUrl(s), p.server.base() +
                                          "/warehouse/scr/warehouse.asp?Ext=PFF&Username=me%2B1%40example.com"
                                          "&Password=p%26w%3D1%202");
    EXPECT_EQ(*warehouseUploadUrl(s), p.server.base() +
                                          "/warehouse/scr/upload.asp?Username=me%2B1%40example.com"
                                          "&Password=p%26w%3D1%202&Ext=PFF");

    // A name and an owner from a page cannot add or replace a parameter.
    p.answer = "DOWNLOAD_RESULT FAILED_LOGIN<BR>";
    runTransfer(s, p.download("X.PFF", "X&Password=stolen", false));
    TransferRequest r = p.download("Y.PFF", "Y.pff");
    r.FormulaUserId = "7&Username=other";
    runTransfer(s, r);
    auto seen = p.server.seen();
    ASSERT_EQ(seen.size(), 2u);
    // Formula, FormulaUserId, Username and Password make four. An ampersand taken literally from
    // the name would have given a fifth parameter or a second Password.
    EXPECT_EQ(seen[0].params.size(), 4u);
    EXPECT_EQ(seen[0].param("Formula"), "X&Password=stolen");
    EXPECT_EQ(seen[0].param("Password"), "p&w=1 2");
    EXPECT_EQ(seen[0].param("Username"), "me+1@example.com");
    EXPECT_EQ(seen[0].param("FormulaUserId"), "42");
    EXPECT_EQ(seen[1].param("FormulaUserId"), "7&Username=other");
    EXPECT_EQ(seen[1].param("Username"), "me+1@example.com");
    EXPECT_EQ(p.ls.fake.http.timeout, 60);
}

TEST(Warehouse, UploadBodyIsByteExact) {
    Program p;
    Session& s = p.ls.session;
    // A file of three lines, the last without its line end.
    writeFileAtomic(p.dataFile("ALPHA.PFF"), "Line one\r\nLine two\nLine three");
    TransferResult t = p.uploadAnswering("ALPHA", 200, "UPLOAD_RESULT SUCCESS_NEWFILE<BR>");
    // The window stays open after a success too, so that the user can read the result.
    EXPECT_FALSE(t.close);
    EXPECT_EQ(t.status,
              "Thank you for uploading your formula to the warehouse!  It can now be shared by other users of Zembra.");
    auto seen = p.raw.requests();
    ASSERT_EQ(seen.size(), 1u);
    const std::string& head = seen[0].first;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // request begins with this exact line.
    EXPECT_EQ(head.rfind("POST /warehouse/scr/upload.asp?Username=me%2B1%40example.com&Password=p%26w%3D1%202&Ext=PFF "
                         "HTTP/1.1\r\n",
                         0),
              0u)
        << head;
    // The header gives the boundary without the two leading hyphens that the body puts before it;
    // the closing line has two more at its end.
    EXPECT_NE(head.find("\r\nContent-Type: multipart/form-data; boundary=913114112\r\n"), std::string::npos) << head;
    // Three lines give four line ends between the empty line and the end.
    EXPECT_EQ(seen[0].second,
              "--913114112\r\n"
              "Content-Disposition:multipart/form-data; name=\"upload\" filename=\"ALPHA.PFF\"\r\n"
              "\r\n"
              "Line one\r\nLine two\r\nLine three\r\n"
              "\r\n"
              "--913114112--");
    EXPECT_FALSE(s.online.UploadBusy);
}

TEST(Warehouse, EveryOutcomeIsShownAndEveryEndLeavesAWayOut) {
    // status is the HTTP status sent with the answer, and shown is the complete text the window
    // must display.
    struct Case {
        bool upload;
        std::string answer;
        int status;
        std::string shown;
    };
    // Uploads and downloads share this text, so it is written once for both.
    const std::string login =
        "Login failed!   Make sure you have entered your Zembra Customer ID information\r\n into the Internet "
        "Settings (under the File menu)";
    // The outcome is the word after the result marker, wherever the marker stands in the page.
    // Known outcomes get a sentence of their own and unknown ones, such as DISK_FULL, are quoted.
    // An HTTP status of 500 wins over a body that claims success. A download is saved only if its
    // text is closed by the end tag and reads as a formula: "not a number" as the data method is
    // refused.
    const Case cases[] = {
        {true, "UPLOAD_RESULT SIGNATURE_MATCH<BR>", 200,
         "Upload was denied.  An identical formula (same parameters) is already in the warehouse!  \r\n"},
        {true, "<P>UPLOAD_RESULT FAILED_LOGIN<BR></P>", 200, login},
        {true, "UPLOAD_RESULT SUCCESS_NEWFILE<BR>", 200,
         "Thank you for uploading your formula to the warehouse!  It can now be shared by other users of Zembra."},
        {true, "UPLOAD_RESULT SUCCESS_REPLACEFILE<BR>", 200,
         "Your latest changes to your formula have been uploaded to the warehouse.  Thanks!"},
        {true, "UPLOAD_RESULT DISK_FULL<BR>", 200, "The formula warehouse answered: DISK_FULL"},
        {true, "<HTML>Service unavailable</HTML>", 200, "The formula warehouse sent an answer without a result."},
        {true, "UPLOAD_RESULT SUCCESS_NEWFILE<BR>", 500,
         "An error occurred when connecting to the Internet!\r\nError:  500  The warehouse answered with HTTP "
         "status 500"},
        {false, "DOWNLOAD_RESULT FAILED_LOGIN<BR>", 200, login},
        {false, downloadAnswer("SUCCESS", formulaText(3), false), 200, "The formula warehouse sent no formula text."},
        {false, downloadAnswer("SUCCESS", "Data Method:\r\nnot a number\r\n"), 200,
         "The formula from the warehouse is damaged and was not saved."},
        {false, "DOWNLOAD_RESULT NOT_FOUND<BR>", 200, "The formula warehouse answered: NOT_FOUND"},
        {false, "UPLOAD_RESULT SUCCESS_NEWFILE<BR>", 200, "The formula warehouse answered: SUCCESS_NEWFILE"},
    };
    for (const Case& c : cases) {
        Program p;
        Session& s = p.ls.session;
        p.answer = c.answer;
        p.status = c.status;
        bool busyDuring = false;
        // Called while the transfer waits. Once busyDuring is true it stays true, so a later call
        // made after the flag was cleared does not undo it.
        p.ls.fake.ui.onDoEvents = [&] { busyDuring = busyDuring || s.online.warehouseBusy(); };
        TransferResult t = c.upload ? p.uploadAnswering("ALPHA", c.status, c.answer)
                                    : runTransfer(s, p.download("NEW.PFF", "NEW.PFF"));
        EXPECT_EQ(t.status, c.shown) << c.answer;
        EXPECT_FALSE(t.close);
        EXPECT_TRUE(busyDuring) << c.answer;
        // A busy flag left set would block every later upload and download link, so it must be
        // cleared after failures as well.
        EXPECT_FALSE(s.online.DownloadBusy || s.online.UploadBusy) << c.answer;
        EXPECT_FALSE(existsNoCase(p.dataFile("NEW.PFF"))) << c.answer;
        // The password may stand in an address in its encoded form, but not as typed.
        for (const std::string& url : p.ls.fake.http.urls) EXPECT_EQ(url.find("p&w"), std::string::npos);
    }

    // No server at all: the error, and the busy flag cleared.
    Program p;
    // Nothing is expected to listen on this port, so the connection fails at once. Error 7 is
    // libcurl's code for a failed connection.
    p.ls.session.settings.ServerHost = "http://127.0.0.1:1";
    TransferResult t = runTransfer(p.ls.session, p.download("NEW.PFF", "NEW.PFF"));
    EXPECT_EQ(t.status.rfind("An error occurred when connecting to the Internet!\r\nError:  7  ", 0), 0u) << t.status;
    // The address of the failed request contains the encoded password, which must not end up in
    // the text shown to the user.
    EXPECT_EQ(t.status.find("p%26w"), std::string::npos);
    EXPECT_FALSE(p.ls.session.online.DownloadBusy);

    // The built-in example server: the key to set, and nothing sent.
    p.ls.fake.http.urls.clear();
    p.ls.session.settings.ServerHost = kDefaultServerHost;
    t = runTransfer(p.ls.session, p.download("NEW.PFF", "NEW.PFF"));
    EXPECT_EQ(t.status, "No formula warehouse server is set. Set ServerHost in [COMMON] of " +
                            settingsFilePath(p.ls.session) + ".");
    EXPECT_TRUE(p.ls.fake.http.urls.empty());
}

TEST(Warehouse, DownloadSavesUnderAValidatedNameAndRefreshesTheList) {
    struct Case {
        // savedLine is the extra sentence about the local name. It appears when the saved name
        // differs from the remote one by more than case: Shared.pff saved as SHARED.PFF has none,
        // while SHARED gains an extension and is reported.
        std::string local, remote;
        const char* file;  // nullptr: refused
        std::string savedLine;
    };
    const Case cases[] = {
        {"Shared.pff", "Shared.pff", "SHARED.PFF", ""},
        {"SHARED", "SHARED", "SHARED.PFF", "File saved with local name SHARED.PFF\r"},
        {"Mine.PFF", "Shared.pff", "MINE.PFF", "File saved with local name MINE.PFF\r"},
        {"../escape.pff", "../escape.pff", nullptr, ""},
        {"sub/x.pff", "sub/x.pff", nullptr, ""},
        {".hidden.pff", ".hidden.pff", nullptr, ""},
    };
    for (const Case& c : cases) {
        Program p;
        Session& s = p.ls.session;
        p.answer = downloadAnswer("SUCCESS", formulaText(2.5));
        TransferResult t = runTransfer(s, p.download(c.local, c.remote));
        if (!c.file) {
            EXPECT_EQ(t.status, "The Formula Name You Entered Is Not Valid") << c.local;
            // The name is checked before anything is sent, so a bad one costs no request.
            EXPECT_TRUE(p.server.seen().empty()) << c.local;
            continue;
        }
        EXPECT_EQ(t.status, "Download of formula file " + c.remote + " was successful!\r\n" + c.savedLine) << c.local;
        // The comparison is byte for byte, so line ends and the last line must survive the trip
        // through the HTML page.
        EXPECT_EQ(readFile(p.dataFile(c.file)).value_or(""), formulaText(2.5)) << c.local;
        // ALPHA and BETA are there from the start, and the new formula is the third.
        EXPECT_EQ(p.ls.window.formulaItems.size(), 3u) << c.local;  // the selector lists it
    }

    // An existing file is replaced only when the user agreed to it.
    Program p;
    Session& s = p.ls.session;
    p.answer = downloadAnswer("SUCCESS", formulaText(4));
    // Kept for comparison, since a refusal has to leave the file as it was. The request says
    // alpha.pff while the file is ALPHA.PFF, so the search for an existing file must ignore case.
    std::string before = *readFile(p.dataFile("ALPHA.PFF"));
    EXPECT_EQ(runTransfer(s, p.download("alpha.pff", "alpha.pff")).status,
              "Action cancelled - Formula was NOT downloaded!");
    EXPECT_EQ(*readFile(p.dataFile("ALPHA.PFF")), before);
    // The same request with the agreement set goes through; nothing else differs.
    EXPECT_EQ(runTransfer(s, p.download("alpha.pff", "alpha.pff", true)).status,
              "Download of formula file alpha.pff was successful!\r\n");
    EXPECT_EQ(*readFile(p.dataFile("ALPHA.PFF")), formulaText(4));
}

TEST(Warehouse, TransferWindowDirectionAndProxyPrompt) {
    // Both words occur here and download wins. Letter case does not matter, and a caption with
    // neither word gives no direction.
    EXPECT_EQ(transferDirection("Upload, then download"), TransferDirection::Download);
    EXPECT_EQ(transferDirection("UPLOADING"), TransferDirection::Upload);
    EXPECT_EQ(transferDirection("Status"), TransferDirection::None);

    Program p;
    Session& s = p.ls.session;
    TransferRequest none = p.download("X.PFF", "X.PFF");
    none.caption = "Status";
    // Without a direction there is nothing to transfer, so the window is told to close.
    EXPECT_TRUE(runTransfer(s, none).close);

    s.settings.ProxyServer = "127.0.0.1:1:1";
    // This proxy setting makes the transfer ask for credentials. Returning false plays the user
    // cancelling, which must end the transfer before any request and with the busy flags clear.
    s.online.hooks.askProxyCredentials = [] { return false; };
    TransferResult t = runTransfer(s, p.download("X.PFF", "X.PFF"));
    EXPECT_TRUE(t.close);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(), std::vector<std::string>{"Cancelled!"});
    EXPECT_TRUE(p.ls.fake.http.urls.empty());
    EXPECT_FALSE(s.online.warehouseBusy());
}

TEST(Warehouse, DownloadLinkAsksBeforeReplacingAFile) {
    // In an accepted case local and agreed are the values expected in the request; where a message
    // is expected they are not looked at.
    struct Case {
        int choice;                 // yesNoCancel answer
        std::deque<int> inputs;     // getInput answers
        std::string typed;          // the Save As name
        std::string message;        // "" when the transfer window opens
        std::string local;
        bool agreed;
    };
    // The choices follow the order of the buttons: 1 overwrites, 2 asks for a new name, 3 cancels.
    // Overwriting keeps the name and sets the agreement. A new name gets the extension if it lacks
    // one, so gamma becomes gamma.PFF, and carries no agreement. beta is refused because BETA.PFF
    // exists, and there is no second question.
    const Case cases[] = {
        {1, {}, "", "", "Alpha.pff", true},
        {2, {1}, "gamma", "", "gamma.PFF", false},
        {2, {1}, "beta", "Sorry, the new name you entered already exists.  Please try again.", "", false},
        {2, {0}, "", "Action cancelled - Formula was NOT downloaded!", "", false},
        {2, {1}, "../up", "The Formula Name You Entered Is Not Valid", "", false},
        {3, {}, "", "Action cancelled - Formula was NOT downloaded!", "", false},
    };
    for (const Case& c : cases) {
        Program p;
        Session& s = p.ls.session;
        std::vector<TransferRequest> shown;
        s.online.hooks.showTransfer = [&](const TransferRequest& r) { shown.push_back(r); };
        // One queue serves both dialogs, so the answer to the first question has to come before
        // those for the name input.
        p.ls.fake.ui.dialogAnswers = {c.choice};
        for (int a : c.inputs) p.ls.fake.ui.dialogAnswers.push_back(a);
        p.ls.fake.ui.inputs = {c.typed};
        // The link is the owner's number, a hyphen and the file name: here owner 42 and Alpha.pff.
        DOWNLOAD_FORMULA(s, "42-Alpha.pff");
        ASSERT_FALSE(p.ls.fake.ui.dialogs.empty());
        EXPECT_EQ(p.ls.fake.ui.dialogs[0],
                  "yesnocancel[Overwrite|Save As|Cancel]: A formula named Alpha.pff already exists on your "
                  "computer.\r\n");
        // The name is stored whichever way the user decides, even when the download is then
        // cancelled.
        EXPECT_EQ(s.online.DownloadedFormulaName, "Alpha.pff");
        if (c.message.empty()) {
            ASSERT_EQ(shown.size(), 1u) << c.typed;
            EXPECT_EQ(shown[0].caption, "Downloading Formula...");
            EXPECT_EQ(shown[0].status, "Download in Progress...");
            EXPECT_EQ(shown[0].FormulaName, c.local);
            // The remote name stays that of the link, even when the user saves under another local
            // name.
            EXPECT_EQ(shown[0].FormulaDownload, "Alpha.pff");
            EXPECT_EQ(shown[0].FormulaUserId, "42");
            EXPECT_EQ(shown[0].replaceAgreed, c.agreed);
        } else {
            EXPECT_TRUE(shown.empty()) << c.typed;
            EXPECT_EQ(p.ls.fake.ui.boxTexts(), std::vector<std::string>{c.message}) << c.typed;
        }
    }

    // A new name goes straight to the window, URL-decoded; a link during a
    // transfer or without its owner does nothing.
    Program p;
    Session& s = p.ls.session;
    std::vector<TransferRequest> shown;
    s.online.hooks.showTransfer = [&](const TransferRequest& r) { shown.push_back(r); };
    DOWNLOAD_FORMULA(s, "7-My+Best%21.pff");
    ASSERT_EQ(shown.size(), 1u);
    // The plus stands for a space and %21 for an exclamation mark.
    EXPECT_EQ(shown[0].FormulaName, "My Best!.pff");
    // An upload in progress blocks a download link too, since the two share one check for a
    // running transfer.
    s.online.UploadBusy = true;
    DOWNLOAD_FORMULA(s, "7-Other.pff");
    s.online.UploadBusy = false;
    DOWNLOAD_FORMULA(s, "no owner");
    // %zz is not a valid escape, so the link is dropped whole instead of being used half decoded.
    DOWNLOAD_FORMULA(s, "7-%zz");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(p.ls.fake.ui.dialogs.empty());
}

TEST(Warehouse, UploadLinkRefusalsTestAndWindow) {
    Program p;
    Session& s = p.ls.session;
    std::vector<TransferRequest> shown;
    s.online.hooks.showTransfer = [&](const TransferRequest& r) { shown.push_back(r); };
    // The upload test has to work on the formula being uploaded, so the user's current formula
    // must be back in place afterwards.
    const std::string working = s.formulas.CurrentFormula.Name;

    // A cancelled pre-upload test uploads nothing.
    p.ls.fake.ui.onDoEvents = [&] { p.ls.fake.ui.dialog.DialogMode = 1; };
    UPLOAD_FORMULA(s, 2);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(),
              std::vector<std::string>{"You stopped the analysis before uploading! Formula will NOT be uploaded."});
    EXPECT_TRUE(shown.empty());

    // A finished one is stored in the formula file, then the upload window opens.
    p.ls.fake.ui.onDoEvents = nullptr;
    // Formulas are counted from 1 here: number 2 is BETA.
    UPLOAD_FORMULA(s, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Uploading Formula...");
    EXPECT_EQ(shown[0].status, "Upload in Progress...");
    EXPECT_EQ(shown[0].FormulaName, "BETA");
    EXPECT_EQ(s.formulas.CurrentFormula.Name, working);
    // The file now contains the program's own date, November 1, 2021, as a mark of the finished
    // test.
    EXPECT_NE(readFile(s.season.DataDir + "BETA.PFF")->find("11/01/2021"), std::string::npos);

    // Refusals: a date in the past, a transfer running.
    p.ls.fake.ui.boxes.clear();
    // A week before today is enough for a refusal. The date suggested in the message is that of
    // the unplayed game in league().
    s.season.Current_Date = static_cast<int16_t>(s.season.TodayDate - 7);
    UPLOAD_FORMULA(s, 2);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(),
              std::vector<std::string>{"This formula cannot be tested before uploading because the current date is "
                                       "in the past.\r\nChange the current date to Nov  7, 2021 to allow an upload."});
    // With the date valid again, the running download is the one remaining reason to refuse.
    s.season.Current_Date = s.season.TodayDate;
    s.online.DownloadBusy = true;
    UPLOAD_FORMULA(s, 2);
    s.online.DownloadBusy = false;
    // Still the one window from the finished test, so neither refusal opened another.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, working);

    // The browse page goes to the browser pane.
    std::string page;
    s.online.hooks.showWebPage = [&](const std::string& a) { page = a; };
    id_Depot(s);
    // The address shown must be the complete browse address, with the encoded name and password in
    // it.
    EXPECT_EQ(page, *warehouseBrowseUrl(s));
}
