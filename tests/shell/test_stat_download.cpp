/*
 * Runs the statistics download end to end against an HTTP server inside the test. The local data
 * folder starts with unplayed games while the server offers the same games with scores, so a
 * file's bytes tell whether it was replaced. Each run goes through openDownload, which probes the
 * connection, then downloadNow, which fetches, checks and installs the stats file before the lines
 * file; finishDownload then asks for the restart. The DownloadRun passed to the first two carries
 * the busy, cancel and failure flags between them. The tests compare outcomes, message boxes and
 * files left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/load_fixture.h"
#include "fixtures/local_server.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/season_files.h"
#include "shell/internet_settings.h"
#include "shell/stat_download.h"

using namespace zb;
using namespace zb::test;

namespace {

// Both variants have the same teams, dates and lines; only the scores depend on the flag. The
// stats bytes therefore differ between the local and the served league.
FixtureBuilder league(bool played) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    // The reference is used again after the second game is added, so game() has to return
    // references that stay valid as the season grows.
    auto& g1 = s.game(day(2021, 9, 12), 1, 2).line(-3).total(44);
    auto& g2 = s.game(day(2021, 9, 19), 3, 4).line(-7).total(41);
    if (played) {
        g1.score(21, 17);
        g2.score(10, 13);
    }
    return fx;
}

// Bytes served for one file, with the status to send them with; sent in
// chunks, without their size first, when `chunked`.
struct Served {
    std::string bytes;
    int status = 200;
    bool chunked = false;
};

void serve(const Served& served, httplib::Response& r) {
    r.status = served.status;
    // set_content knows the whole size and announces it in the Content-Length header, which the
    // chunked branch below cannot do.
    if (!served.chunked) return r.set_content(served.bytes, "application/octet-stream");
    // The provider runs after this function has returned, so it captures a copy of its own and not
    // a reference to the argument.
    const std::string bytes = served.bytes;
    // The library calls the provider again with the offset reached so far until done() is called.
    // 10000 bytes go out as 4096, 4096 and 1808, and the fourth call ends the answer.
    r.set_chunked_content_provider("application/octet-stream", [bytes](size_t offset, httplib::DataSink& sink) {
        if (offset < bytes.size())
            sink.write(bytes.data() + offset, std::min<size_t>(4096, bytes.size() - offset));
        else
            sink.done();
        // False would abort the transfer, so the call that ends the answer returns true as well.
        return true;
    });
}

// Changes one bit of the last byte and keeps the length, so the sum is what fails and not the
// size. The bytes must not be empty, as size() - 1 would wrap round.
std::string flipped(std::string bytes) {
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 1);
    return bytes;
}

// A loaded program whose stat server is a LocalServer in the test.
struct Program {
    // By default the server offers a good pair. The handlers capture both files by value because
    // they answer requests long after the constructor's arguments are gone.
    explicit Program(Served stats = {league(true).season(2021).statsBytes()},
                     Served lines = {league(true).season(2021).linesBytes(0)})
        : ls(league(false)), server([=](httplib::Server& sv) {
              sv.Get("/stats/pfstats.21", [=](const httplib::Request&, httplib::Response& r) { serve(stats, r); });
              sv.Get("/stats/pflines.21", [=](const httplib::Request&, httplib::Response& r) { serve(lines, r); });
          }) {
        // The fake still records addresses, proxy and size limit, but hands each request on to the
        // real curl client, so the transfers here are genuine.
        ls.fake.http.target = &curl;
        ls.session.settings.ServerHost = server.base();
        // Taken before any download, as the bytes a refused or stopped download must leave in
        // place. Both files must exist, since the optional is dereferenced unchecked.
        oldStats = *readFile(dataFile("PFSTATS.21"));
        oldLines = *readFile(dataFile("PFLINES.21"));
    }
    std::string dataFile(const std::string& name) const { return ls.session.season.DataDir + name; }
    // A missing file reads as "(none)", so a comparison fails with a readable text where
    // dereferencing an empty optional would be undefined.
    std::string file(const std::string& name) const { return readFile(dataFile(name)).value_or("(none)"); }

    LoadedSession ls;
    platform::CurlHttp curl;
    LocalServer server;
    DownloadRun run;
    std::string oldStats, oldLines;
};

}  // namespace

TEST(StatDownload, GoodPairReplacesBothRecordsTheTimeAndRestarts) {
    Program p;
    ASSERT_EQ(p.ls.result, LoadResult::Loaded);
    EXPECT_EQ(lastDownloadText(p.ls.session), "Your last successful download was on: \r\n(Unavailable)");
    ASSERT_TRUE(openDownload(p.ls.session, p.run));
    // The probe is a HEAD request for a name that neither handler serves, and the opening still
    // succeeds: an answer is enough, whatever its status.
    EXPECT_EQ(p.server.seen().at(0).method, "HEAD");
    EXPECT_EQ(p.server.seen().at(0).path, "/nofile.txt");

    EXPECT_EQ(downloadNow(p.ls.session, p.run), DownloadOutcome::Done);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(p.ls.fake.ui.boxes.empty()) << p.ls.fake.ui.boxes.front().text;
    EXPECT_EQ(p.file("PFSTATS.21"), league(true).season(2021).statsBytes());
    EXPECT_EQ(p.file("PFLINES.21"), league(true).season(2021).linesBytes(0));
    // The file ends its line with CR LF; the label checked below shows the time without it.
    EXPECT_EQ(p.file("PFV_last_download.txt"), "11/1/2021 12:00:00 PM\r\n");
    EXPECT_FALSE(existsNoCase(p.dataFile("download.tmp")));
    EXPECT_FALSE(p.run.busy);
    EXPECT_EQ(lastDownloadText(p.ls.session), "Your last successful download was on: \r\n11/1/2021 12:00:00 PM");

    // downloadNow only installs the files. The success message and the restart request come from
    // this separate call.
    finishDownload(p.ls.session);
    ASSERT_EQ(p.ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(p.ls.fake.ui.boxes[0].text, "The download was successful.  Click OK to restart Zembra");
    EXPECT_EQ(p.ls.fake.ui.boxes[0].title, "Download Successful");
    EXPECT_EQ(p.ls.session.shell.RestartRequested, -1);
    EXPECT_EQ(p.ls.fake.ui.posted.size(), 1u);  // the restart, once the handler has returned
}

TEST(StatDownload, ARefusedFileKeepsItsOldFileAndIsNamed) {
    const std::string goodStats = league(true).season(2021).statsBytes();
    const std::string goodLines = league(true).season(2021).linesBytes(0);
    FixtureBuilder other = league(true);
    FixtureSeason& unordered = other.season(2020);
    // These games are out of date order as well as from 2020, yet the expected message names the
    // season year, so that is the fault reported first.
    unordered.game(day(2020, 9, 20), 1, 2);
    unordered.game(day(2020, 9, 13), 3, 4);
    FixtureBuilder outOfRange(Edition::PF);
    outOfRange.teams(4);
    // The league has four teams, so home team 5 is one past the last valid number.
    outOfRange.season(2021).game(day(2021, 9, 12), 1, 5);
    FixtureBuilder backwards(Edition::PF);
    backwards.teams(4);
    backwards.season(2021).game(day(2021, 9, 19), 1, 2);
    backwards.season(2021).game(day(2021, 9, 12), 3, 4);
    struct Case {
        const char* what;
        Served stats, lines;
        std::string message;
        bool statsInstalled = false;  // the stats file passed before the lines failed
    };
    // The stats file is installed on its own before the lines are judged, so a case that fails on
    // the lines still ends with new stats. The "cut short" bytes are four too many, and the
    // message names the size, not the sum.
    const Case cases[] = {
        {"stats sum", {flipped(goodStats)}, {goodLines}, "A checksum error occurred while downloading pfstats.21."},
        {"lines sum", {goodStats}, {flipped(goodLines)}, "A checksum error occurred while downloading pflines.21.",
         true},
        {"last season", {other.season(2020).statsBytes()}, {goodLines},
         "The file pfstats.21 from the server is damaged (wrong season year) and was not installed."},
        {"cut short", {goodStats + std::string(4, '\0')}, {goodLines},
         "The file pfstats.21 from the server is damaged (wrong size for its number of games) and was not "
         "installed."},
        {"team 5", {outOfRange.season(2021).statsBytes()}, {goodLines},
         "The file pfstats.21 from the server is damaged (team number out of range) and was not installed."},
        {"dates", {goodStats}, {backwards.season(2021).linesBytes(0)},
         "The file pflines.21 from the server is damaged (dates out of order) and was not installed.", true},
    };
    for (const Case& c : cases) {
        Program p(c.stats, c.lines);
        ASSERT_TRUE(openDownload(p.ls.session, p.run)) << c.what;
        EXPECT_EQ(downloadNow(p.ls.session, p.run), DownloadOutcome::Refused) << c.what;
        ASSERT_EQ(p.ls.fake.ui.boxes.size(), 1u) << c.what;
        EXPECT_EQ(p.ls.fake.ui.boxes[0].text, c.message) << c.what;
        EXPECT_EQ(p.file("PFSTATS.21"), c.statsInstalled ? goodStats : p.oldStats) << c.what;
        EXPECT_EQ(p.file("PFLINES.21"), p.oldLines) << c.what;
        // The time is written only after both files are in, so a half-finished download still
        // counts as none.
        EXPECT_FALSE(existsNoCase(p.dataFile("PFV_last_download.txt"))) << c.what;
        EXPECT_TRUE(existsNoCase(p.dataFile("download.tmp"))) << c.what;  // what came, for a look
        EXPECT_FALSE(p.run.busy) << c.what;
        EXPECT_EQ(p.ls.session.shell.RestartRequested, 0) << c.what;
        if (c.statsInstalled) {
            // The next load takes the new scores with the old lines.
            ASSERT_EQ(p.ls.load(), LoadResult::Loaded) << c.what;
            // 21 is the visitor's score in the served league; the local one had no score. Games
            // are numbered from 1.
            EXPECT_EQ(p.ls.session.season.GameTable[1].VisitorStats[1], 21) << c.what;
            // Lines are held in tenths of a point, so -3 becomes -30.
            EXPECT_EQ(p.ls.session.season.GameTable[1].Line[1], -30) << c.what;
        }
    }
}

TEST(StatDownload, AnAnswerThatIsNotTheFileNamesItsStatusAndAddress) {
    // The address as the settings hold it, with a log-in written into it,
    // which the message leaves out.
    const std::string goodStats = league(true).season(2021).statsBytes();
    const std::string goodLines = league(true).season(2021).linesBytes(0);
    struct Case {
        Served stats, lines;
        std::string file, answer;
    };
    // The status decides before the content does. 599 has no standard reason phrase, so the
    // message shows the number alone.
    const Case cases[] = {
        {{"<html><body>Not Found</body></html>", 404}, {goodLines}, "pfstats.21", "404 Not Found"},
        {{goodStats}, {"busy", 503}, "pflines.21", "503 Service Unavailable"},
        // Even a file that would pass its check is refused when the answer
        // says it failed.
        {{goodStats, 500}, {goodLines}, "pfstats.21", "500 Internal Server Error"},
        {{"", 599}, {goodLines}, "pfstats.21", "599"},
    };
    for (const Case& c : cases) {
        Program p(c.stats, c.lines);
        const std::string base = p.server.base();
        // Skips the scheme of the server's address and puts the log-in before the host. The
        // expected message is built from the plain address, so a leaked log-in would break the
        // comparison.
        p.ls.session.settings.ServerHost = "http://zembra:s3cret@" + base.substr(base.find("://") + 3);
        ASSERT_TRUE(openDownload(p.ls.session, p.run)) << c.answer;
        EXPECT_EQ(downloadNow(p.ls.session, p.run), DownloadOutcome::Refused) << c.answer;
        ASSERT_EQ(p.ls.fake.ui.boxes.size(), 1u) << c.answer;
        EXPECT_EQ(p.ls.fake.ui.boxes[0].text, "A checksum error occurred while downloading " + c.file +
                                                  ".\r\nThe server answered " + c.answer + " for " + base +
                                                  "/stats/" + c.file + ".");
        EXPECT_EQ(p.file("PFSTATS.21"), c.file == "pflines.21" ? goodStats : p.oldStats) << c.answer;
        EXPECT_EQ(p.file("PFLINES.21"), p.oldLines) << c.answer;
        EXPECT_FALSE(existsNoCase(p.dataFile("PFV_last_download.txt"))) << c.answer;
    }
}

TEST(StatDownload, AnAddressIsShownWithoutItsLogIn) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://user:pw@stats.example.org/stats/pfstats.21", "https://stats.example.org/stats/pfstats.21"},
        {"http://a@b:c@127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"https://stats.example.org/files/a@b", "https://stats.example.org/files/a@b"},
        {"https://stats.example.org", "https://stats.example.org"},
        {"user:pw@host/x", "host/x"},
    };
    for (const auto& [address, shown] : cases) EXPECT_EQ(addressWithoutLogin(address), shown) << address;
}

TEST(StatDownload, NoServerIsReportedAndTheWindowCanTryAgain) {
    Program p;
    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // at once and no outside network is needed.
    p.ls.session.settings.ServerHost = "http://127.0.0.1:1";
    EXPECT_FALSE(openDownload(p.ls.session, p.run));
    EXPECT_TRUE(p.run.loadFailed);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(),
              std::vector<std::string>{"Zembra could not establish a connection to the Internet."});

    p.ls.fake.ui.boxes.clear();
    // A failed opening does not block a later attempt: the call tries the connection again and
    // reports its own error.
    EXPECT_EQ(downloadNow(p.ls.session, p.run), DownloadOutcome::Failed);
    ASSERT_EQ(p.ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(p.ls.fake.ui.boxes[0].title, "Internet Connection Error");
    // rfind with position 0 tests only how the text starts. 7 is curl's code for a failed
    // connection; the wording after it is left open.
    EXPECT_EQ(p.ls.fake.ui.boxes[0].text.rfind("An error occurred when connecting to the Internet!\r\nError:  7  ", 0),
              0u)
        << p.ls.fake.ui.boxes[0].text;
    EXPECT_FALSE(p.run.busy);
    EXPECT_EQ(p.ls.fake.ui.hourglass, 0);
    EXPECT_EQ(p.file("PFSTATS.21"), p.oldStats);

    // A server address of another kind is refused before anything is sent.
    p.ls.session.settings.ServerHost = "ftp://127.0.0.1";
    p.ls.fake.ui.boxes.clear();
    EXPECT_FALSE(openDownload(p.ls.session, p.run));
    EXPECT_EQ(p.ls.fake.ui.boxes.at(0).text,
              "Zembra could not establish a connection to the Internet.\r\nThe server address in the settings "
              "(ServerHost) is not a web address.");
}

TEST(StatDownload, TheBuiltInExampleServerNamesTheKeyToSetAndSendsNothing) {
    Program p;
    Session& s = p.ls.session;
    // The built-in address counts as no server set, so opening and downloading both stop with the
    // message naming the settings file.
    s.settings.ServerHost = kDefaultServerHost;
    const std::string message =
        "No download server is set. Set ServerHost in [COMMON] of " + settingsFilePath(s) + ".";
    EXPECT_FALSE(openDownload(s, p.run));
    EXPECT_TRUE(p.run.loadFailed);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(), std::vector<std::string>{message});

    p.ls.fake.ui.boxes.clear();
    EXPECT_EQ(downloadNow(s, p.run), DownloadOutcome::Failed);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(), std::vector<std::string>{message});
    EXPECT_TRUE(p.server.seen().empty());
    EXPECT_EQ(p.file("PFSTATS.21"), p.oldStats);
    EXPECT_EQ(p.ls.fake.ui.hourglass, 0);
}

TEST(StatDownload, SecondClickWhileRunningAndCancelDuringTheTransfer) {
    Program p;
    ASSERT_TRUE(openDownload(p.ls.session, p.run));
    std::vector<DownloadOutcome> nested;
    // Stands for a click handled while the transfer lets events through. Events may be let through
    // many times, so only the first nested call is recorded.
    p.ls.fake.ui.onDoEvents = [&] {
        if (nested.empty()) nested.push_back(downloadNow(p.ls.session, p.run));
    };
    EXPECT_EQ(downloadNow(p.ls.session, p.run), DownloadOutcome::Done);
    EXPECT_EQ(nested, std::vector<DownloadOutcome>{DownloadOutcome::Ignored});

    Program q;
    ASSERT_TRUE(openDownload(q.ls.session, q.run));
    // The flag is raised from inside the transfer, as a cancel button would. The outcome is
    // Stopped, without a message box, unlike the Cancelled of a declined proxy prompt.
    q.ls.fake.ui.onDoEvents = [&] { q.run.cancelRequested = true; };
    EXPECT_EQ(downloadNow(q.ls.session, q.run), DownloadOutcome::Stopped);
    EXPECT_TRUE(q.ls.fake.ui.boxes.empty());
    EXPECT_EQ(q.file("PFSTATS.21"), q.oldStats);
    EXPECT_FALSE(q.run.busy);
}

TEST(StatDownload, ProxySettingsAndTheLogInPrompt) {
    Program p;
    Session& s = p.ls.session;
    // Direct: no proxy, no prompt.
    int asked = 0;
    // Returning false would cancel the download, so an unwanted prompt would show in the outcome
    // as well as in the count.
    s.online.hooks.askProxyCredentials = [&] {
        ++asked;
        return false;
    };
    ASSERT_TRUE(openDownload(s, p.run));
    EXPECT_EQ(p.ls.fake.http.proxy.server, "");
    EXPECT_EQ(downloadNow(s, p.run), DownloadOutcome::Done);
    EXPECT_EQ(asked, 0);

    // A proxy without log-in is set without the prompt; the probe goes
    // through it, so an unreachable proxy fails the opening.
    s.settings.ProxyServer = " 127.0.0.1:1:0 ";
    EXPECT_FALSE(openDownload(s, p.run));
    EXPECT_EQ(p.ls.fake.http.proxy.server, "127.0.0.1:1");
    EXPECT_EQ(asked, 0);

    // With the flag "1" every download asks; a cancel fetches nothing.
    s.settings.ProxyServer = "127.0.0.1:1:1";
    p.ls.fake.ui.boxes.clear();
    // Taken before the cancelled download, so that the unchanged count afterwards proves no
    // request was made.
    size_t requests = p.ls.fake.http.urls.size();
    EXPECT_EQ(downloadNow(s, p.run), DownloadOutcome::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p.ls.fake.ui.boxTexts(), std::vector<std::string>{"Cancelled!"});
    EXPECT_EQ(p.ls.fake.http.urls.size(), requests);
    EXPECT_FALSE(p.run.busy);

    s.online.hooks.askProxyCredentials = [&] {
        s.online.ProxyUser = "me";
        s.online.ProxyPassword = "pw";
        return true;
    };
    // The outcome is not checked, because the proxy on port 1 is still unreachable. What matters
    // is that the log-in stored by the hook reaches the HTTP client.
    downloadNow(s, p.run);
    EXPECT_EQ(p.ls.fake.http.proxy.user, "me");
    EXPECT_EQ(p.ls.fake.http.proxy.password, "pw");
}

// An answer larger than a season file can be is refused as it comes, with
// the sizes, whether the server says its size first or not, and nothing
// of it is kept or installed.
TEST(StatDownload, AnAnswerLargerThanASeasonFileIsRefusedAsItComes) {
    const std::string goodStats = league(true).season(2021).statsBytes();
    const uint64_t largest = kMaxLinesFileBytes;
    // The excess is larger than one 4096-byte chunk, so the limit is passed before the last chunk
    // and the client can stop while data is still coming.
    const std::string oversized(largest + 5000, '\x11');
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "announced" : "sent in chunks");
        Program p({goodStats}, {oversized, 200, !announced});
        ASSERT_TRUE(openDownload(p.ls.session, p.run));
        EXPECT_EQ(downloadNow(p.ls.session, p.run), DownloadOutcome::Failed);
        // The last request was for the lines file, so the limit recorded is the one for lines.
        EXPECT_EQ(p.ls.fake.http.largest, largest);
        // Only an answer with its size in front can be quoted by that size; a chunked one is
        // caught by counting what arrives.
        const std::string sizes =
            std::to_string(largest) + " bytes the file asked for can hold" +
            (announced ? " (it announced " + std::to_string(oversized.size()) + " bytes)" : std::string());
        // 63 is curl's code for exceeding the allowed file size.
        EXPECT_EQ(p.ls.fake.ui.boxTexts(),
                  std::vector<std::string>{"An error occurred when connecting to the Internet!\r\nError:  63  the "
                                           "server sent more than the " + sizes + "\r\n"});
        EXPECT_EQ(p.file("PFSTATS.21"), goodStats);
        EXPECT_EQ(p.file("PFLINES.21"), p.oldLines);
        // A transfer that fails leaves no temporary file, whereas a complete file that is refused
        // by its checks stays in download.tmp.
        EXPECT_FALSE(existsNoCase(p.dataFile("download.tmp")));
    }
}
