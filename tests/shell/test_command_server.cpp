/*
 * Exercises the text commands a peer can send: executeServerCommand runs one command and reports
 * whether it was accepted, and answerServerLine wraps it in the EXECUTE and REQUEST line protocol.
 * Accepted commands leave their result in the session's wizard fields, where WizardRequest tells
 * the kind of request and Text1 holds the text a later REQUEST reads. A refused command must leave
 * WizardRequest alone, so some tests reset it to 0 before sending bad input.
 */
#include <gtest/gtest.h>

#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "shell/command_server.h"

using namespace zb;
using namespace zb::test;

namespace {

FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 17);
    return fx;
}

struct Server {
    Server() : ls(league(), {2021, 11, 1, 12, 0, 0}, {FormulaSpec{"ALPHA"}, FormulaSpec{"TWO WORDS", 3, 6}}) {
        ls.session.season.AppDir = "/opt/zembra/";
    }
    bool run(const std::string& command) { return executeServerCommand(ls.session, command); }
    WizardRequests& w() { return ls.session.wizard; }
    LoadedSession ls;
};

}  // namespace

TEST(CommandServer, RequestCommandsStoreTheirValues) {
    struct Case {
        const char* command;
        int16_t request, weeks, target;
    };
    // A number that is missing counts as 0 and so does a word such as totals; 1e1 is read as 10
    // and 7.5 rounds to 8.
    const Case cases[] = {
        {"GetSampleData1 12", 1, 12, 1},
        {"getsampledata2 \t 7.5", 1, 8, 2},  // halves to even
        {"GetSampleData1", 1, 0, 1},
        {"GetSampleData1 ", 1, 0, 1},
        {"GETBETTINGWINDOW 2", 2, -1, 2},
        {"GetBettingWindow totals", 2, -1, 0},
        {"GetBettingWindow 1e1", 2, -1, 10},
        {"GetSampleData2 -3", 1, -3, 2},
    };
    for (const Case& c : cases) {
        Server sv;
        // Seeded with -1 so that a GetBettingWindow, which leaves the weeks alone, differs from a
        // GetSampleData1 without a number, which stores 0.
        sv.w().WizardSampleWeeks = -1;
        EXPECT_TRUE(sv.run(c.command)) << c.command;
        EXPECT_EQ(sv.w().WizardRequest, c.request) << c.command;
        EXPECT_EQ(sv.w().WizardSampleWeeks, c.weeks) << c.command;
        EXPECT_EQ(sv.w().WizardTarget, c.target) << c.command;
        EXPECT_EQ(sv.w().Text1, "Wait") << c.command;
    }
}

TEST(CommandServer, FoldersAndTheDatabaseMethod) {
    Server sv;
    EXPECT_TRUE(sv.run("getdirectory"));
    EXPECT_EQ(sv.w().Text1, "/opt/zembra/");
    EXPECT_TRUE(sv.run("GetStatsDirectory"));
    EXPECT_EQ(sv.w().Text1, sv.ls.session.season.DataDir);
    DatabaseMethod& d = sv.ls.session.season.FMD_Data_Def;
    d.Request_Method = 3;
    d.Number_Of_Games = 8;
    d.Current_Method = 3;
    d.Current_Number_Of_Games = 8;
    d.Range_From = 18800;
    d.Range_To = 18900;
    d.Balanced_Flag = 0;
    EXPECT_TRUE(sv.run("GetDatabase"));
    // Each value has one space before it, the first included, and Range_To comes before
    // Range_From.
    EXPECT_EQ(sv.w().Text1, " 3 8 3 8 18900 18800 0");
    d.Balanced_Flag = -1;
    sv.run("GetDatabase");
    EXPECT_EQ(sv.w().Text1, " 3 8 3 8 18900 18800 -1");
    EXPECT_EQ(sv.w().WizardRequest, 0);
}

TEST(CommandServer, SetFormulaLoadsTheWholeFormulaOrRefuses) {
    Server sv;
    Session& s = sv.ls.session;
    // The name is the whole rest of the line, so the space inside it is kept; the 3 and 6 checked
    // below are the method and value given in Server's FormulaSpec.
    EXPECT_TRUE(sv.run("SetFormula TWO WORDS"));
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "TWO WORDS");
    EXPECT_EQ(s.formulas.CurrentFormula.DataMethod, 3);
    EXPECT_EQ(s.formulas.CurrentFormula.DataValue, 6);
    EXPECT_EQ(sv.w().WizardRequest, 3);

    sv.w().WizardRequest = 0;
    writeFileAtomic(s.season.DataDir + "BROKEN.PFF", "not a formula\r\n");
    // Unknown, with a folder in it, empty, and present but unreadable: each is refused and the
    // formula loaded above stays whole.
    for (const char* bad : {"SetFormula MISSING", "SetFormula ../ALPHA", "SetFormula ", "SetFormula BROKEN"}) {
        EXPECT_FALSE(sv.run(bad)) << bad;
        EXPECT_EQ(s.formulas.CurrentFormula.Name, "TWO WORDS") << bad;
        EXPECT_EQ(s.formulas.CurrentFormula.DataMethod, 3) << bad;
        EXPECT_EQ(sv.w().WizardRequest, 0) << bad;
    }
}

TEST(CommandServer, ParametersNeedFourValuesInRange) {
    Server sv;
    // 3.5 becomes 4, and the text after the fourth value is ignored.
    EXPECT_TRUE(sv.run("SetZembraParameters 1 -2 3.5 4 and more"));
    EXPECT_EQ(sv.w().WizardWindowParams, (std::array<int16_t, 4>{1, -2, 4, 4}));
    EXPECT_EQ(sv.w().WizardRequest, 4);
    sv.w().WizardRequest = 0;
    // 40000 and 32768 do not fit an int16_t, whose top is 32767; the last entry fails because a
    // command must start at the first character.
    for (const char* bad : {"SetZembraParameters 1 2 3", "SetZembraParameters", "SetZembraParameters 1 2 3 40000",
                            "GetSampleData1 32768", "GetBettingWindow -1e9", "Launch", "", " GetDirectory"}) {
        EXPECT_FALSE(sv.run(bad)) << bad;
        EXPECT_EQ(sv.w().WizardWindowParams, (std::array<int16_t, 4>{1, -2, 4, 4})) << bad;
        EXPECT_EQ(sv.w().WizardRequest, 0) << bad;
    }
}

TEST(CommandServer, ReInitIsQueuedAndTheLineProtocol) {
    Server sv;
    Session& s = sv.ls.session;
    EXPECT_EQ(answerServerLine(s, "EXECUTE ReInit\r"), "processed");
    EXPECT_EQ(s.shell.RestartRequested, -1);
    EXPECT_EQ(sv.ls.fake.ui.posted.size(), 1u);  // runs once the handler has returned
    EXPECT_EQ(sv.ls.fake.ui.ended, 0);

    EXPECT_EQ(answerServerLine(s, "EXECUTE GetDirectory"), "processed");
    EXPECT_EQ(answerServerLine(s, "REQUEST Text1"), "/opt/zembra/");
    EXPECT_EQ(answerServerLine(s, "EXECUTE Format C:"), "not processed");
    EXPECT_EQ(answerServerLine(s, "GetDirectory"), "not processed");
    EXPECT_EQ(answerServerLine(s, "REQUEST Text2"), "not processed");
    s.wizard.Text1 = "50%\r\ndone";
    // The carriage return and the line feed turn into one space each, which keeps the answer on a
    // single line.
    EXPECT_EQ(answerServerLine(s, "REQUEST Text1"), "50%  done");
    EXPECT_EQ(commandServerName(s.profile, 1000), "zembra-PFV-1000");
}
