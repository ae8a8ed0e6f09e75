/*
 * Makes two HTML pages of ranked teams. Both rank the main list anew for each measure through
 * rankTeams, whose result is read from index 1 so that the index is the position shown. The
 * yardage page ranks per-game values from StatTotals; the leaders page ranks by the stored
 * statistic ranks and so has them brought up to date first. Pages are put together from
 * sectionHead, bodyRow and kSectionEnd and handed to showPage whole.
 */
#include "views/stat_leaders.h"

#include <functional>
#include <string>
#include <vector>

#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/ranks_power.h"
#include "session/session.h"
#include "views/page_cells.h"
#include "views/ranked_recipe.h"
#include "views/team_facts.h"

namespace zb {

namespace {

constexpr int kYardsPerGame = 22;  // the per-game value x 1000

const Html kPageHead = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=0 MARGINHEIGHT=0 MARGINWIDTH=0><CENTER>") + kPageFont;

// Leaves its second table open for the body rows, so each call needs a kSectionEnd after the last
// row.
Html sectionHead(const char* heading, std::initializer_list<const char*> heads) {
    Html h = "<BR><TABLE WIDTH=95% CELLBORDER=0 CELLPADDING=0 CELLSPACING=0><TR><TD><CENTER>" + kPageFont + "<H3>" +
             Html::text(heading) + "</H3></TD></TR></TABLE>" + "<BR>" +
             "<TABLE WIDTH=95% CELLBORDER=1 CELLPADDING=3 CELLSPACING=0 BORDER=1>";
    for (const char* head : heads) h += "<TH ALIGN=LEFT>" + kPageFont + Html::text(head) + "</TH>";
    return h + "</TR>";
}

const Html kSectionEnd = "</TABLE><BR>";

// A body row: cells whose font tags stay open, the row itself unclosed.
Html bodyRow(std::initializer_list<Html> cells) {
    Html row = "<TR>";
    for (const Html& c : cells) row += "<TD>" + kPageFont + c + "</TD>";
    return row;
}

// "#" position, the separator, place, blank, nickname.
std::string positionText(const SeasonDb& db, size_t position, int16_t team, const char* separator) {
    return "#" + std::to_string(position) + separator + fullName(db, team);
}

void showPage(Session& s, const Html& page) {
    s.output.page.buffer.replace(page);
    PI_ShowView(s);
}

}  // namespace

void MD_YardageRankings(Session& s) {
    WaitCursor wait(s.ui());
    PI_HideView(s);
    const SeasonDb& db = s.season;
    // The stored whole number carries three decimals: 345678 becomes 345.678 and is printed as
    // 345.68.
    auto offense = [&](int16_t t) { return dataOf(db, t).StatTotals[1][kYardsPerGame] / 1000.0f; };
    auto defense = [&](int16_t t) { return dataOf(db, t).StatTotals[2][kYardsPerGame] / 1000.0f; };
    // A team that gains 350 yards and allows 300 has 50; one that allows more than it gains goes
    // below 0.
    auto difference = [&](int16_t t) { return offense(t) - defense(t); };
    // Most yards first, fewest allowed first, largest difference first.
    const std::function<float(int16_t)> values[3] = {offense, defense, difference};
    const RankOrder order[3] = {RankOrder::HighToLow, RankOrder::LowToHigh, RankOrder::HighToLow};
    // One list of finished cells for each measure, best team first; the cell for position 1 lies
    // at index 0.
    std::vector<std::vector<Html>> cells(3);
    for (int m = 0; m < 3; ++m) {
        const std::vector<int16_t> teams = rankTeams(s, values[m], order[m]);
        for (size_t r = 1; r < teams.size(); ++r)
            cells[static_cast<size_t>(m)].push_back(Html::text(positionText(db, r, teams[r], " ") + " (" +
                                                               formatNumber(values[m](teams[r]), "###0.00") + ")"));
    }
    Html page = kPageHead + sectionHead("Yardage Rankings", {"Offensive Yds Per Game", "Defensive Yds Per Game",
                                                             "Yardage Differential"});
    // The columns are ranked independently, so one row can name three different teams. The first
    // list's length bounds the loop for all three, which therefore have to be equally long.
    for (size_t r = 0; r < cells[0].size(); ++r) page += bodyRow({cells[0][r], cells[1][r], cells[2][r]});
    showPage(s, page + kSectionEnd);
}

void MD_StatLeaders(Session& s) {
    // Has to come before the ranking below, which reads RankFor and RankAgainst.
    makeRanksCurrent(s.season);
    WaitCursor wait(s.ui());
    PI_HideView(s);
    const SeasonDb& db = s.season;
    const size_t n = static_cast<size_t>(db.FMD_Class1_Count);
    // Two positions from the top and two from the bottom, as far as the
    // list has them.
    auto positions = [&](const std::vector<int16_t>& teams, size_t from, size_t to) {
        Html text;
        for (size_t p = from; p <= to; ++p) {
            // With a single team the request for positions 1 and 2 shows only position 1.
            if (p < 1 || p > n) continue;
            if (!text.empty()) text += "<BR>";
            text += Html::text(positionText(db, p, teams[p], "  "));
        }
        return text;
    };
    Html page = kPageHead;
    for (int side = 1; side <= 2; ++side) {
        page += sectionHead(side == 1 ? "Offense Statistic Leaders" : "Defense Statistic Leaders",
                            {"Category", "Best", "Worst"});
        for (int stat = 1; stat <= s.profile.FileStatCount; ++stat) {
            const std::vector<int16_t> teams = rankTeams(
                s,
                [&](int16_t t) {
                    const TeamData& d = dataOf(db, t);
                    // The values compared are ranks already, so low to high puts the best team
                    // first for any statistic, whether a high or a low figure is good.
                    return static_cast<float>(side == 1 ? d.RankFor(stat) : d.RankAgainst(stat));
                },
                RankOrder::LowToHigh);
            const std::string& name = (side == 1 ? s.profile.StatNames : s.profile.StatNamesAgainst).at(static_cast<size_t>(stat));
            // For 32 teams the last cell lists positions 31 and 32. For one team it repeats
            // position 1, and for none the range 1 to 0 is empty. The test on n also keeps n - 1
            // from wrapping round, as n is unsigned.
            page += bodyRow({Html::text(name), positions(teams, 1, 2), positions(teams, n < 2 ? 1 : n - 1, n)});
        }
        page += kSectionEnd;
    }
    showPage(s, page);
}

}  // namespace zb
