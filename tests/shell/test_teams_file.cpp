/*
 * Checks the command that adds one season to a teams file, both as a text transformation and
 * through a menu click. Each click test builds a fixture whose file chooser returns a preset path,
 * runs the command, then inspects the message boxes and the ".new" file beside the input.
 */
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/text.h"
#include "shell/teams_file_generator.h"

using namespace zb;
using namespace zb::test;

namespace {

const std::vector<std::string> kTeams = {
    "2",
    "3",
    "Arden, Aces, ARD, Arden, AR, Arden Field, 50000",
    "101,101,205",
    "1,1,1",
    "1, 2, 2",
    "Bexley, Bees, BEX, Bexley, BX, Hive Park, 42000",
    "102,102,102",
    "1,1,2",
    "2,2,2",
};

// The spaces in "1, 2, 2" are gone once that row is rebuilt as "1,2,2,2", while the description
// lines keep theirs.
const std::vector<std::string> kNewTeams = {
    "2",
    "4",
    "Arden, Aces, ARD, Arden, AR, Arden Field, 50000",
    "101,101,205,205",
    "1,1,1,1",
    "1,2,2,2",
    "Bexley, Bees, BEX, Bexley, BX, Hive Park, 42000",
    "102,102,102,102",
    "1,1,2,2",
    "2,2,2,2",
};

struct Generator : ShellFixture {
    Generator() : rig(session) {
        input = session.season.SettingsDir + "ZB_PF.TMS";
        // The hook captures this, so a Generator must not be copied or moved. It reads answer when
        // called, so a test can change the choice after construction.
        session.shell.hooks.chooseFileToOpen = [this](const std::string& title, const std::string& folder,
                                                      const std::string& filter) {
            asked.push_back(title + "|" + folder + "|" + filter);
            return answer;
        };
        answer = input;
    }
    CommandRig rig;
    std::string input, answer;
    std::vector<std::string> asked;
};

}  // namespace

TEST(TeamsFile, EveryPerSeasonRowGainsAColumnRepeatingItsLastValue) {
    Generator f;
    writeText(f.input, joinCrLf(kTeams) + "\r\n");
    f.rig.click("id_UtilGenerateTeamsFiles");
    EXPECT_EQ(f.asked, (std::vector<std::string>{"Select input teams file|" + f.session.season.SettingsDir + "|*.tms"}));
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "New file will be named " + f.input + ".new");
    EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::OkOnly);
    EXPECT_EQ(readText(f.input + ".new"), joinCrLf(kNewTeams));
    EXPECT_EQ(readText(f.input), joinCrLf(kTeams) + "\r\n");
}

TEST(TeamsFile, ThirtySeasonsBecomeThirtyOne) {
    std::string row30;
    // Builds 101 to 130, so the value repeated for season 31 is 130.
    for (int i = 1; i <= 30; ++i) row30 += (i > 1 ? "," : "") + std::to_string(100 + i);
    const std::string text = "1\n30\nArden\n" + row30 + "\n" + row30 + "\n" + row30 + "\n\n";
    const std::vector<std::string> out = splitLines(teamsFileWithNextSeason(text));
    // Two header lines plus four for the team: the blank line ending the input is not carried
    // over.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[1], "31");
    EXPECT_EQ(out[3], row30 + ",130");
}

TEST(TeamsFile, AFileOfAnotherLayoutIsRefusedAndNothingIsWritten) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const Case cases[] = {
        {{"2"}, "Line 2 of the teams file is missing"},
        {{"2", "seasons"}, "Line 2 of the teams file holds no number of seasons"},
        {{"1", "3", "Arden", "101,101,205", "1,1"}, "Line 5 of the teams file does not hold 3 values"},
        {{"1", "3", "Arden", "101,101,205", "1,1,1"}, "Line 6 of the teams file is missing"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(teamsFileWithNextSeason(joinCrLf(c.lines)), ZbError);
        Generator f;
        writeText(f.input, joinCrLf(c.lines));
        f.rig.click("id_UtilGenerateTeamsFiles");
        // The box naming the new file comes before the contents are checked, so the error is the
        // second box.
        ASSERT_EQ(f.ui.boxes.size(), 2u);
        EXPECT_EQ(f.ui.boxes[1].text, "Error occurred in GenerateTeamsFile\r\n" + c.message);
        EXPECT_EQ(f.ui.boxes[1].flags, platform::mb::OkOnly | platform::mb::Exclamation);
        EXPECT_FALSE(existsNoCase(f.input + ".new")) << c.message;
    }
}

TEST(TeamsFile, ACancelledChoiceOrAMissingFileWritesNothing) {
    Generator f;
    f.answer = "";
    f.rig.click("id_UtilGenerateTeamsFiles");
    EXPECT_TRUE(f.ui.boxes.empty());

    f.answer = f.input;  // never written
    f.rig.click("id_UtilGenerateTeamsFiles");
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    // rfind from position 0 tests for a prefix, leaving the rest of the message open.
    EXPECT_EQ(f.ui.boxes[1].text.rfind("Error occurred in GenerateTeamsFile\r\n", 0), 0u);
    EXPECT_FALSE(existsNoCase(f.input + ".new"));
}
