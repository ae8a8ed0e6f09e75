// Names from the league files reach the statistics pages escaped.
#include <gtest/gtest.h>

#include "season/text.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

// Each text mixes an ampersand, angle brackets and double quotes. The bracketed words are not HTML
// tags the pages write themselves, so finding one raw points to a name that was not escaped.
const std::string kPlace = "Bo & <Co> \"Q\"", kCity = "Ft. \"Lee\" & <Co>", kStadium = "Park <1> & \"Two\"",
                  kConference = "Big \"Ten\" & <More>", kDivision = "North & \"Up\" <N>";

// Uses the program's own htmlEscape, so the search for escaped names proves that a page applied
// it, not that its result is right. The search for raw pieces is independent of it.
std::string escaped(const std::string& s) { return htmlEscape(s); }

FixtureBuilder markupLeague(Edition edition) {
    FixtureBuilder fx(edition);
    fx.unquotedTeamTexts();
    fx.conference(kConference, "BT", {{kDivision, "N"}});
    fx.team(kPlace, "Cats").shortName("BCQ").city(kCity, "ST").stadium(kStadium, 100).member(101);
    fx.team("Plain", "Dogs").shortName("PD").city("Town", "ST").stadium("Field", 100).member(101);
    fx.team("Far & <Away>", "Owls").shortName("FA").city("X", "ST").stadium("Y", 100).member(0, 2);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 11), 1, 2).score(21, 14);
    // This game puts the second-list team into the log of team 1, which is how "Far & <Away>"
    // reaches the team page.
    s.game(day(2021, 9, 18), 3, 1).score(3, 28);
    s.game(day(2021, 10, 2), 2, 1).unplayed();
    return fx;
}

}  // namespace

TEST(StatisticsPages, NamesFromTheLeagueFilesAreEscaped) {
    struct Case {
        ViewId view;
        Edition edition;
        std::vector<std::string> names;  // what the page shows of the files
    };
    const Case cases[] = {
        {view::TeamPage, Edition::PF, {kPlace, kCity, kStadium, kConference, kDivision, "Far & <Away>"}},
        {view::Standings, Edition::PF, {kPlace, kConference, kDivision}},
        {33, Edition::PF, {kPlace, kCity, kStadium}},
        {39, Edition::PF, {kPlace}},
        {41, Edition::PF, {kPlace}},
        {view::StatsByTeam, Edition::PF, {kPlace}},
        {view::SecondListTeam, Edition::CF, {"Far & <Away>"}},
    };
    for (const Case& c : cases) {
        LoadedSession ls(markupLeague(c.edition), {2021, 9, 25, 9, 0, 0});
        Session& s = ls.session;
        // The names must arrive in the tables with their markup intact. Had loading altered them,
        // the search for raw pieces would pass without testing the pages.
        ASSERT_EQ(s.season.TeamTable[1].Place, kPlace);
        ASSERT_EQ(s.season.ConferenceTable[1].DivisionNames[1], kDivision);
        registerStatisticsViews(s);
        // Every subject is set for every view, so one loop serves them all. Position 1 picks the
        // marked-up team on the main list and "Far & <Away>" on the second.
        s.shell.subjects.TeamPosition = 1;
        s.shell.subjects.TeamNumber = 1;
        s.shell.subjects.SecondListTeam = 1;
        s.shell.subjects.StandingsKind = 0;
        const std::string page = drawnPage(s, c.view);
        // An empty page would pass all the checks for raw text.
        ASSERT_FALSE(page.empty()) << c.view;
        // The quoted pieces include the word between the quotes, so the quotes around the page's
        // own attributes, as in FACE="Arial", do not match.
        for (const char* raw : {"<Co>", "<More>", "<N>", "<1>", "<Away>", "\"Q\"", "\"Lee\"", "\"Ten\"", "\"Up\""})
            EXPECT_EQ(page.find(raw), std::string::npos) << c.view << " " << raw;
        for (const std::string& name : c.names) EXPECT_NE(page.find(escaped(name)), std::string::npos) << c.view << " " << name;
    }
}
