/*
 * Builds two league reports from the season data. The conference report first tallies the games of
 * the Division 1 teams into one row per conference, then ranks the rows through the session's sort
 * buffers and writes them to a RankedTable. The stadium report assembles an HTML page in one
 * string and hands it to the session's page buffer between hiding and showing the view. Neither
 * changes the season data.
 */
#include "editions/college_reports.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "output/html_page.h"
#include "output/show_view.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "session/session.h"
#include "views/ranked_recipe.h"

namespace zb::college {

namespace {

// Won, lost and tied of one group of opponents.
struct Tally {
    int16_t won = 0, lost = 0, tied = 0;
    // The conditional yields a reference to one of the three counters, so a single addTo serves
    // all results.
    void count(int own, int other) { addTo(own > other ? won : own < other ? lost : tied, 1); }
    // A tie counts half a win.
    double share() const {
        const int games = won + lost + tied;
        // A record of 6-3-1 gives (6 + 0.5) / 10 = 0.65. No games gives 0 and avoids the division
        // by zero.
        return games == 0 ? 0.0 : (won + tied / 2.0) / games;
    }
};

// The order is also the order of the column pairs in the report, since a Row is written out from
// front to back. kGroups is both the size of a Row and the mark for "no group".
enum Group { NonConference, PowerFive, GroupOfFive, Independents, OutsideDivisionOne, kGroups };

bool oneOf(int16_t conference, std::initializer_list<int16_t> conferences) {
    for (int16_t c : conferences)
        if (c == conference) return true;
    return false;
}

// The group of a Division 1 opponent's conference besides the
// non-conference tally, or kGroups for none.
Group groupOf(int16_t conference) {
    // These are conference numbers as the teams' records hold them, so a renumbered conference
    // table needs new lists here. Numbers found in none of the tests, such as 2 or 5, still count
    // in the non-conference column.
    if (oneOf(conference, {1, 3, 4, 8, 9})) return PowerFive;
    if (oneOf(conference, {7, 12, 13, 14, 15})) return GroupOfFive;
    if (conference == 6) return Independents;
    return kGroups;
}

using Row = std::array<Tally, kGroups>;

// Each game is seen from both teams' game lists, so a game between two
// conferences counts once for each. The row is the team's conference now;
// whether the game is a conference game is told by the season it was played.
std::vector<Row> tallyConferences(const SeasonDb& db) {
    // Rows are indexed by conference number; row 0 stays empty.
    std::vector<Row> rows(static_cast<size_t>(db.ConferenceCount) + 1);
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
        const int16_t r = db.TeamTable.at(static_cast<size_t>(t)).Conference(db.Current_Year);
        if (r < 1 || r > db.ConferenceCount) continue;  // no row: its games count nowhere
        const TeamData& d = db.FMD_Data.at(static_cast<size_t>(t));
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            const GameRecord& g = db.GameTable.at(static_cast<size_t>(d.GameList.at(static_cast<size_t>(i))));
            const bool home = g.Home == t;
            const int16_t opponent = home ? g.Visitor : g.Home;
            // The first statistic of each side decides who won.
            const int own = home ? g.HomeStats[1] : g.VisitorStats[1];
            const int other = home ? g.VisitorStats[1] : g.HomeStats[1];
            const TeamRecord& o = db.TeamTable.at(static_cast<size_t>(opponent));
            const int16_t theirs = o.Conference(g.SeasonYear);
            // This comes before the status test, so an opponent with the same conference number is
            // skipped whatever its status.
            if (theirs == db.TeamTable[static_cast<size_t>(t)].Conference(g.SeasonYear)) continue;
            Row& row = rows[static_cast<size_t>(r)];
            // Games against teams outside Division 1 stay out of the non-conference record, which
            // is also the ranking key.
            if (o.Status(g.SeasonYear) != 1) {
                row[OutsideDivisionOne].count(own, other);
                continue;
            }
            row[NonConference].count(own, other);
            const Group group = groupOf(theirs);
            // A game against conference 3 therefore counts twice in the row, once as
            // non-conference and once under PowerFive.
            if (group != kGroups) row[group].count(own, other);
        }
    }
    return rows;
}

const RankedColumn kShare{"Pct.", 33, 12, 2};

}  // namespace

// Twelve columns are declared: rank, name and a record and share for each of the five groups. A
// new group needs its own pair of columns here, in the place its enum value has.
void MD_InterConferenceRecords(Session& s) {
    const SeasonDb& db = s.season;
    const int16_t n = db.ConferenceCount;
    // The last pair keeps the kind of a new grid: its headings sort the
    // texts as they stand.
    const RankedColumn columns[] = {kRankColumn,
                                    {"Conference Name", 33, 20, 3},
                                    {"Non-Conf. Record", 33, 12, 3},
                                    kShare,
                                    {"Against Power 5", 33, 12, 3},
                                    kShare,
                                    {"Against Group of 5", 33, 12, 3},
                                    kShare,
                                    {"Against Indep", 33, 12, 3},
                                    kShare,
                                    {"Against Non Div 1", 33, 12, 0},
                                    {"Pct.", 33, 12, 0}};
    RankedTable table(s, "Conferences vs. Non-Conference Opponents", columns, n);
    const std::vector<Row> rows = tallyConferences(db);

    SortBuffers& b = s.sort;
    b.resize(static_cast<size_t>(n));
    for (int16_t c = 1; c <= n; ++c) {
        // The share is negated so that an ascending sort puts the best first: 0.650 becomes -0.650
        // and comes before -0.400. A conference without such games has share 0 and ranks with the
        // winless ones.
        b.SortValues[static_cast<size_t>(c)] = static_cast<float>(-rows[static_cast<size_t>(c)][NonConference].share());
        b.SortIndex[static_cast<size_t>(c)] = c;
    }
    UT_SortValuesWithIndex(b, n);
    for (int16_t r = 1; r <= n; ++r) {
        // After the sort SortIndex leads from a rank back to the conference number, which picks
        // both the name and the tally row.
        const int32_t c = b.SortIndex[static_cast<size_t>(r)];
        table.cell(r, 1, formatNumber(r, "##0"));
        table.cell(r, 2, db.ConferenceTable.at(static_cast<size_t>(c)).Name);
        int16_t column = 3;
        // Five tallies with two cells each fill columns 3 to 12.
        for (const Tally& tally : rows[static_cast<size_t>(c)]) {
            table.cell(r, column++, FN_RecordText(tally.won, tally.lost, tally.tied));
            table.cell(r, column++, formatNumber(tally.share(), "0.000"));
        }
    }
    table.show();
}

void MD_Stadiums(Session& s) {
    const SeasonDb& db = s.season;
    const Html font = HtmlFontNormal;
    PI_HideView(s);
    // Names and other season texts enter the page through Html::text, while the markup is joined
    // as it stands; new text fields should keep to that split.
    Html page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + font +
                "<CENTER><H3>Stadiums/Arenas Report</H3>" + "<P>Date: " + Html::text(FN_DayTitle(db.Current_Date)) +
                "</P>";
    page += Html("<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 WIDTH=98%>") + "<TR BGCOLOR=#BBCCCDD><TD><B>" + font +
            "Team</TD><TD><B>" + font + "Stadium/Arena" + "</TD><TD>" + font + "<B>Location</TD><TD><B>" + font +
            "Capacity</TD>" + "</B></TR>";
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        const TeamRecord& t = db.TeamTable.at(static_cast<size_t>(db.Class1Teams[static_cast<size_t>(k)]));
        page += "<TR><TD>" + font + Html::text(t.Place + " " + t.Nickname) + "</TD><TD>" + font +
                Html::text(t.Stadium) + "</TD><TD>" + font + Html::text(t.City) + ", " + Html::text(t.State) +
                "</TD><TD>" + font + Html::text(FN_ThousandsText(t.Capacity)) + "</TD>" + "</TR>";
    }
    page += "</TABLE>";
    // The page is complete before it replaces the old buffer, and the view is shown only after
    // that.
    s.output.page.buffer.replace(page);
    PI_ShowView(s);
}

}  // namespace zb::college
