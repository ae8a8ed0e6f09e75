/*
 * Builds the standings page as HTML, one table for each group of teams. The kind decides the
 * groups: select picks the teams whose conference and division code passes a test, and group sorts
 * them and appends their table to the page held in Standings. Conferences come in name order and
 * their divisions in number order. Power values are read while the tables are written, so any new
 * rating has to be made first.
 */
#include "views/standings.h"

#include <functional>
#include <string>
#include <vector>

#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/page_cells.h"
#include "views/ranked_recipe.h"
#include "views/team_facts.h"

namespace zb {

namespace {

enum Kind : int16_t { ByDivision = 0, ByConference = 1, League = 2 };

struct Standings {
    Session& s;
    const SeasonDb& db;
    Html page;

    // The code is the conference position times 100 plus the division number: 302 is division 2 of
    // conference 3, and 300 is conference 3 without a division.
    int16_t codeOf(int16_t t) const { return db.TeamTable[static_cast<size_t>(t)].ConfDivCode(db.Current_Year); }

    // The main-list teams that pass, in Class1Teams order.
    std::vector<int16_t> select(const std::function<bool(int16_t code)>& pass) const {
        std::vector<int16_t> teams;
        for (int32_t k = 1; k <= db.FMD_Class1_Count; ++k) {
            const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
            if (pass(codeOf(t))) teams.push_back(t);
        }
        return teams;
    }

    void group(const Html& title, const std::vector<int16_t>& teams) {
        page += title + "<BR>";
        page += Html("<TABLE BORDER=0 WIDTH=95% CELLPADDING=0 CELLSPACING=0>") + "<TR>";
        for (const char* head : {"Team", "WLT", "PF", "PA", "Home", "Away", "Conf", "Divi", "ATS", "Power"})
            page += fontCell(Html::text(head));
        for (const int16_t t : byStandings(s, teams)) {
            const TeamData& d = dataOf(db, t);
            page += "<TR>" + fontCell(teamLink(db, t));
            // These values must keep the order of the headings above. In StatTotals the first
            // index is 1 for the team and 2 for its opponents; the second index 1 is points.
            for (const std::string& v :
                 {recordText(d, rec::Overall), FN_Number5(d.StatTotals[1][1]), FN_Number5(d.StatTotals[2][1]),
                  recordText(d, rec::Home), recordText(d, rec::Away), recordText(d, rec::Conference),
                  recordText(d, rec::Division), recordText(d, rec::Spread),
                  FN_SignedThousandths(db.FMD_Power.at(static_cast<size_t>(t)).Power)})
                page += fontCell(Html::text(v));
        }
        page += "</TABLE><BR>";
    }
};

// The conference positions 1..ConferenceCount in the order of their names.
std::vector<int16_t> conferencesByName(const SeasonDb& db) {
    struct Named {
        std::string Name;
        int16_t position = 0;
    };
    // Slot 0 stays empty because the sort works on 1..ConferenceCount. The position travels with
    // the name, so it still identifies the conference after sorting, even between equal names.
    std::vector<Named> sorted(static_cast<size_t>(db.ConferenceCount) + 1);
    for (int16_t c = 1; c <= db.ConferenceCount; ++c)
        sorted[static_cast<size_t>(c)] = {db.ConferenceTable[static_cast<size_t>(c)].Name, c};
    UT_SortRecordsByName(sorted, db.ConferenceCount);
    std::vector<int16_t> order;
    for (int16_t k = 1; k <= db.ConferenceCount; ++k) order.push_back(sorted[static_cast<size_t>(k)].position);
    return order;
}

}  // namespace

void MD_Standings(Session& s, int16_t kind) {
    WaitCursor wait(s.ui());
    PI_HideView(s);
    PI_InitGrid(s, 0, 1, 0, true);
    // Must run before the tables are built, as group prints the Power field of FMD_Power.
    if (s.profile.ranksStats()) FMS_PowerRatings(s);
    const SeasonDb& db = s.season;
    Standings st{s, db, {}};
    st.page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=0 MARGINHEIGHT=0 MARGINWIDTH=0>") + kPageTitleFont +
              "<CENTER><B>League Standings</B></FONT><P><B>" + kPageTitleFont + Html::text(db.FMD_Database) +
              "</B></FONT></P>";
    if (kind == League) {
        const std::vector<int16_t> all = st.select([](int16_t) { return true; });
        if (!all.empty()) st.group(kPageFont + "All Teams", all);
    } else {
        // Each conference once, in the order of the names, also when two
        // share a name.
        std::vector<bool> shown(static_cast<size_t>(db.ConferenceCount) + 1, false);
        for (int16_t c : conferencesByName(db)) {
            const ConferenceRecord& conference = db.ConferenceTable[static_cast<size_t>(c)];
            const Html name = Html::text(conference.Name);
            const int16_t divisions = kind == ByDivision ? conference.DivisionCount : 0;
            // With 3 divisions i runs from 1 to 3. Without divisions, or when grouping by
            // conference, the loop runs once with i = 0, which also selects the title without a
            // division name.
            for (int16_t i = divisions > 0 ? 1 : 0; i <= divisions; ++i) {
                const std::vector<int16_t> teams = st.select([&](int16_t code) {
                    // The whole-number division drops the division part, so 301 and 302 both
                    // belong to conference 3.
                    if (kind == ByConference) return code / 100 == c;
                    return code == c * 100 + i;
                });
                if (!teams.empty()) {
                    const Html title = i > 0 ? kPageFont + name + " Conference, " +
                                                   Html::text(conference.DivisionNames[static_cast<size_t>(i)]) +
                                                   " Division"
                                             : kPageFont + name + " Conference";
                    st.group(title, teams);
                    continue;
                }
                // A conference whose teams have no division this season,
                // although it lists divisions, is one group.
                const std::vector<int16_t> undivided = st.select([&](int16_t code) { return code == c * 100; });
                // The test is reached for every division without teams, so the flag keeps the
                // group from being repeated. If conference 3 lists two divisions but all its teams
                // have code 300, i = 1 prints the group and i = 2 skips it. A conference with no
                // teams at all prints nothing.
                if (undivided.empty() || shown[static_cast<size_t>(c)]) continue;
                shown[static_cast<size_t>(c)] = true;
                st.group(name + " Conference", undivided);
            }
        }
    }
    PI_ShowDefaultPage(s);
    s.output.page.buffer.replace(st.page + "</BODY></HTML>");
    PI_ShowView(s);
}

}  // namespace zb
