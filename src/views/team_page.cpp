/*
 * Draws the page of one main-list team in two forms from the same values: HTML text gathered in
 * TeamPage::page, and numbered cells sent through PI_HTMLCell. MD_ViewTeam turns a list position
 * into a team number, has MD_RPI fill the RPITable that rpiOf reads, and then calls header,
 * figures, standings and gameLog in that order. The order counts, because header assigns the text
 * while the others append to it, and gameLog leaves its table open for MD_ViewTeam to close. The
 * game log goes into the text alone; the grid gets its heads and, per row, the game it stands for.
 */
#include "views/team_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "output/grid_data.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/page_cells.h"
#include "views/ranked_recipe.h"
#include "views/rpi.h"
#include "views/team_facts.h"

namespace zb {

namespace {

constexpr int32_t kHighlight = 8388608;  // the cell value that marks heads and the team's own row
const Html kTable = "<TABLE WIDTH=95% CELLBORDER=0 CELLPADDING=0 CELLSPACING=0>";

Html text(const std::string& s) { return Html::text(s); }

std::string fraction(float v) { return formatNumber(v, "#0.000"); }

// The page text and the cell table, built side by side.
struct TeamPage {
    Session& s;
    const SeasonDb& db;
    int16_t team;
    Html page;

    // The bold argument stands last here so that it can default to 2, and moves ahead of value on
    // the way to PI_HTMLCell. Rows and columns count from 1.
    void cell(const Html& t, int16_t align, int32_t value, int16_t row, int16_t column, int16_t bold = 2) {
        PI_HTMLCell(s.output, t, align, bold, value, row, column);
    }

    const TeamRecord& teamRecord(int16_t t) const { return db.TeamTable.at(static_cast<size_t>(t)); }

    // The game code's name; empty for a code the table does not hold.
    std::string gameCodeName(const GameRecord& g) const {
        if (g.GameCode < 1 || static_cast<size_t>(g.GameCode) >= db.GameCodes.size()) return {};
        return db.GameCodes[static_cast<size_t>(g.GameCode)].Name;
    }

    // The index of a main-list team; nothing for any other.
    const RpiEntry* rpiOf(int16_t t) const {
        // The status test comes first, so Class1Position is consulted for main-list teams alone.
        // The result points into RPITable, which the next MD_RPI makes anew, so it must not be
        // kept past that.
        if (statusIn(db, t, db.Current_Year) != 1 || static_cast<size_t>(t) >= db.Class1Position.size()) return nullptr;
        const size_t k = static_cast<size_t>(db.Class1Position[static_cast<size_t>(t)]);
        return k >= 1 && k < s.views.RPITable.size() ? &s.views.RPITable[k] : nullptr;
    }

    // Starts the page text afresh and fills cell rows 1 to 4, the last of them a blank one;
    // figures goes on at row 6.
    void header() {
        const TeamRecord& t = teamRecord(team);
        const std::string name = t.Place + " " + t.Nickname, city = t.City + ", " + t.State,
                          stadium = t.Stadium + ", Capacity " + FN_ThousandsText(t.Capacity);
        page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=0 MARGINHEIGHT=0 MARGINWIDTH=0><CENTER>") + kPageFont + kTable +
               "<TR><TD><CENTER>" + kPageFont + "<H3>" + text(name) + "</H3></TD></TR>" + "<TR><TD><CENTER>" +
               kPageFont + text(city) + "</TD></TR>" + "<TR><TD><CENTER>" + kPageFont + text(stadium) +
               "</TD></TR></TABLE>" + "<BR><BR>";
        cell(text(name), 3, 0, 1, 1, 1);
        cell(text(city), 3, 0, 2, 1);
        cell(text(stadium), 3, 0, 3, 1);
        cell(" ", 3, 0, 4, 1);
    }

    void figures() {
        const TeamData& d = dataOf(db, team);
        const PowerRecord& power = db.FMD_Power.at(static_cast<size_t>(team));
        double home = 0, away = 0;
        // Both sums hold margins from this team's side: a 24-17 home win adds 7 to home, a 20-10
        // loss on the road adds -10 to away.
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            const GameRecord& g = gameOf(db, d, i);
            if (g.Home == team)
                home += g.HomeStats[1] - g.VisitorStats[1];
            else
                away += g.VisitorStats[1] - g.HomeStats[1];
        }
        // Points scored and allowed together, per game: 240 and 200 over 10 games give 44.0. The
        // sum is taken in double, so two large integer totals cannot overflow, and a team without
        // games divides by 1.
        const float total = static_cast<float>(static_cast<double>(d.StatTotals[1][1]) + d.StatTotals[2][1]) /
                            static_cast<float>(d.GameCount == 0 ? 1 : d.GameCount);
        // Games against teams off the main list weigh as 0 in the mean.
        float opponents = 0;
        int32_t rated = 0;
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            if (const RpiEntry* e = rpiOf(opponentOf(gameOf(db, d, i), team))) {
                opponents += e->RPI;
                ++rated;
            }
        }
        const RpiEntry* own = rpiOf(team);
        const std::string values[2][3] = {
            {FN_SignedThousandths(power.Power), formatNumber(perGame(home, d.HomeCount), "##0.0"),
             formatNumber(total, "##0.0")},
            {FN_SignedThousandths(power.Opp_Power), formatNumber(perGame(away, d.AwayCount), "##0.0"),
             recordText(d, rec::Spread)}};
        const char* labels[2][3] = {{"Power:", "Home AMOV:", "Avg. Total:"}, {"Opp Power:", "Away AMOV:", "ATS Record:"}};
        const Html rowStart[2] = {"<TR ><TD>", "<TR><TD>"};
        page += kTable;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                page += (c == 0 ? rowStart[r] : Html("<TD>")) + kPageFont + text(labels[r][c]) + "</TD>" +
                        fontCell(text(values[r][c]));
                // Label and value alternate: c = 0, 1, 2 puts labels in columns 1, 3, 5 and values
                // in 2, 4, 6, on rows 6 and 7.
                const int16_t row = static_cast<int16_t>(6 + r), column = static_cast<int16_t>(2 * c + 1);
                cell(text(labels[r][c]), 4, 0, row, column);
                cell(text(values[r][c]), 4, 0, row, static_cast<int16_t>(column + 1));
            }
        }
        // With 10 games and 8 opponents in the index whose values add up to 4.4, this gives 0.440,
        // not 0.550. An opponent met twice counts twice.
        const float meanOpponents = rated >= 1 ? opponents / static_cast<float>(d.GameCount) : 0.0f;
        page += Html("<TR ><TD>") + kPageFont + "RPI:</TD>" + fontCell(text(fraction(own ? own->RPI : 0.0f))) +
                "<TD>" + kPageFont + "Opp Avg RPI:</TD>" + fontCell(text(fraction(meanOpponents))) +
                "<TD>&nbsp;</TD></TR>" + "</TABLE><BR>";
    }

    std::string divisionTitle() const {
        const TeamRecord& t = teamRecord(team);
        const int16_t code = t.ConfDivCode(db.Current_Year);
        // The code packs both numbers: 302 is conference 3, division 2, and 300 is conference 3
        // without a division.
        const size_t c = static_cast<size_t>(code / 100), division = static_cast<size_t>(code % 100);
        if (c >= db.ConferenceTable.size()) return " Conference";
        const ConferenceRecord& conference = db.ConferenceTable[c];
        std::string title = conference.Name + " Conference";
        // A division number above DivisionCount leaves the title at the conference name, so
        // DivisionNames is read within its count.
        if (division != 0 && conference.DivisionCount >= 1 && division <= static_cast<size_t>(conference.DivisionCount))
            title += ", " + conference.DivisionNames[division] + " Division";
        return title;
    }

    // Won, lost and tied in the games of the code named "Non-Conference Game".
    std::string nonConferenceRecord(int16_t t) const {
        const TeamData& d = dataOf(db, t);
        int16_t n[4] = {};
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            const GameRecord& g = gameOf(db, d, i);
            // The match is on the name's exact text. A game without a code, or with one outside
            // GameCodes, has an empty name and is left out.
            if (gameCodeName(g) != "Non-Conference Game") continue;
            const int own = pointsOf(g, t), other = opponentPointsOf(g, t);
            ++n[own > other ? rec::Won : own < other ? rec::Lost : rec::Tied];
        }
        return FN_RecordText(n[rec::Won], n[rec::Lost], n[rec::Tied]);
    }

    // Writes a title in cell row 9, heads in row 10 and one row per member from 11 on, in the
    // order received; sorting is the caller's part.
    void standings(const std::vector<int16_t>& members) {
        const std::string title = divisionTitle();
        page += text(title) + "<BR>";
        cell(text(title), 3, 0, 9, 1);
        const char* pageHeads[] = {"Team", "Record", "Division", "Conf.", "Non Conf", "PF", "PA", "Power"};
        const char* cellHeads[] = {"Team Name",  "Record",     "Division",    "Conf.",
                                   "Non Conf.", "Pts Scored", "Pts Allowed", "Power"};
        page += kTable + "<TR>";
        for (int16_t c = 0; c < 8; ++c) {
            page += fontCell(text(pageHeads[c]));
            cell(text(cellHeads[c]), 4, kHighlight, 10, static_cast<int16_t>(c + 1));
        }
        for (size_t i = 0; i < members.size(); ++i) {
            const int16_t t = members[i];
            const TeamData& d = dataOf(db, t);
            // These fill columns 2 to 8, after the team name, so their order must follow pageHeads
            // and cellHeads. In StatTotals the first index is 1 for the team's own figures and 2
            // for its opponents', and the second is 1 for points.
            const std::string values[7] = {recordText(d, rec::Overall),
                                           recordText(d, rec::Division),
                                           recordText(d, rec::Conference),
                                           nonConferenceRecord(t),
                                           FN_Number5(d.StatTotals[1][1]),
                                           FN_Number5(d.StatTotals[2][1]),
                                           FN_SignedThousandths(db.FMD_Power.at(static_cast<size_t>(t)).Power)};
            const int16_t row = static_cast<int16_t>(11 + i);
            const int32_t value = t == team ? kHighlight : 0;
            page += "<TR>" + fontCell(teamLink(db, t));
            cell(text(teamRecord(t).ShortName), 4, value, row, 1);
            for (int16_t c = 0; c < 7; ++c) {
                page += fontCell(text(values[c]));
                cell(text(values[c]), 4, value, row, static_cast<int16_t>(c + 2));
            }
            page += "</TR>";
        }
        page += "</TABLE><BR>";
    }

    // Date, score, opponent (after "at " on the road), game type, the
    // opponent's power and index: the cells every game row starts with.
    Html gameCells(int32_t index, const Html& score, const Html& type) const {
        const GameRecord& g = db.GameTable.at(static_cast<size_t>(index));
        const int16_t o = opponentOf(g, team);
        const Html power = o >= 0 && static_cast<size_t>(o) < db.FMD_Power.size()
                               ? text(FN_SignedThousandths(db.FMD_Power[static_cast<size_t>(o)].Power))
                               : Html("N/A");
        const RpiEntry* e = rpiOf(o);
        return "<TR>" + fontCell(text(FN_DateText2(g.Date))) + fontCell(score) +
               fontCell(teamLink(db, o, g.Visitor == team ? Html("at ") : Html())) + fontCell(type) +
               fontCell(power) + fontCell(e ? text(fraction(e->RPI)) : Html("---"));
    }

    // The game's code name followed by the neutral-site mark; "----"
    // without a code.
    Html gameType(const GameRecord& g, bool neutral, const char* mark) const {
        if (g.GameCode == 0) return "----";
        return text(gameCodeName(g)) + (neutral ? text(mark) : Html());
    }

    // The result against the line: L is the margin the team had to beat.
    static Html spreadResult(int margin, float L) {
        // A stored line of 990 or -990 comes out as exactly 99 or -99 and gets no result.
        if (std::fabs(L) == 99.0f) return "---";
        // The line is shown with the sign turned: a team that has to win by more than 3.5 shows
        // minus 3.5.
        float shown = -L;
        const Html line = text(replaceAll(FN_SignedTenths(shown), " ", ""));
        if (margin > L) return "<FONT COLOR=GREEN>Won (" + line + ")";
        // A push needs a whole-number line, since margin is an integer. Tenths that make a whole
        // number, such as 30 / 10, are exact in float, so the equality holds.
        if (margin == L) return "Push (" + line + ")";
        return "<FONT COLOR=RED>Loss (" + line + ")";
    }

    static Html totalResult(int sum, float total) {
        if (total == 0) return "---";
        const Html u = text(generalText(total, 7));
        if (total < sum) return "Over (" + u + ")";
        if (total == sum) return "Push (" + u + ")";
        return "Under (" + u + ")";
    }

    void gameLog() {
        const TeamData& d = dataOf(db, team);
        // Picks the set of lines; Line and Total are read at the same index, so both results of a
        // row come from one set.
        const size_t set = static_cast<size_t>(s.settings.Default_Lines);
        page += kTable + "<TR>";
        for (const char* head : {"Date", "Score", "Opponent", "Game Type", "Power", "RPI", "ATS", "OU"})
            page += fontCell(text(head));
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            const int32_t index = d.GameList.at(static_cast<size_t>(i));
            const GameRecord& g = db.GameTable.at(static_cast<size_t>(index));
            const int own = pointsOf(g, team), other = opponentPointsOf(g, team);
            const float line = g.Line.at(set) / 10.0f;
            // The stored line is in tenths and from the visitor's side. With -35 the home team
            // gets L = 3.5 and the visitor -3.5, so a 24-20 home win is a margin of 4 and beats
            // 3.5, while the visitor's -4 falls short of -3.5.
            const float L = g.Visitor == team ? line : -line;
            Html score = text(FN_ScorePairText(static_cast<int16_t>(own), static_cast<int16_t>(other)));
            if (s.profile.edition == Edition::PF)
                score = "<A HREF=\"ZBPOPUP-BOXSCORE-" + Html::number(index) + "\">" + score + "</A>";
            page += gameCells(index, score, gameType(g, g.NeutralFlag == 1, " Neutral Site")) +
                    fontCell(spreadResult(own - other, L)) + fontCell(totalResult(own + other, g.Total.at(set) / 10.0f));
        }
        // Then the games still to come, through every later season. A game
        // with either score missing is one to come.
        const int32_t first = d.GameCount > 0 ? d.GameList.at(static_cast<size_t>(d.GameCount)) + 1 : 1;
        // The search begins after the last game in the team's list, or at 1 when the list is
        // empty, and runs to the end of the table, whatever the selection.
        for (int32_t k = first; k <= db.GameTableCount; ++k) {
            const GameRecord& g = db.GameTable.at(static_cast<size_t>(k));
            if (g.Visitor != team && g.Home != team) continue;
            // Having scores is not enough to leave a game out: one dated Current_Date or later is
            // still listed, with ---- for its score.
            if (g.played() && g.Date < db.Current_Date) continue;
            page += gameCells(k, "----", gameType(g, g.NeutralFlag != 0, " (neutral)")) +
                    "<TD>&nbsp;</TD><TD>&nbsp;</TD>";
        }
    }
};

// The teams of T's conference and division (for a team without a
// division, of its conference without one), best winning fraction first.
std::vector<int16_t> divisionMembers(Session& s, int16_t team) {
    const SeasonDb& db = s.season;
    const int16_t code = db.TeamTable.at(static_cast<size_t>(team)).ConfDivCode(db.Current_Year);
    std::vector<int16_t> members;
    // Comparing the whole code matches conference and division at once. The team itself is among
    // the members when it is on the main list, as it is when MD_ViewTeam calls.
    for (int32_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
        if (db.TeamTable[static_cast<size_t>(t)].ConfDivCode(db.Current_Year) == code) members.push_back(t);
    }
    return byStandings(s, members);
}

void gridHeads(Session& s) {
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    // Seven columns, matching the count given to PI_InitGrid; the RPI column of the page text has
    // no counterpart here.
    const RankedColumn columns[] = {{"Date", 1, 12, 1},      {"Score", 33, 12, 3}, {"Opponent", 32, 25, 3},
                                    {"Game Type", 33, 26, 3}, {"Power", 33, 12, 4}, {"ATS", 33, 12, 3},
                                    {"OU", 33, 12, 3}};
    setGridColumns(s, columns);
}

// The grid's rows are the games of the log for the box score, the latest
// first: row 1 the team's last game of the selection, row 2 the one before.
void gameRows(Session& s, const TeamData& d) {
    GridData& grid = s.output.grid.data;
    // GameCount bounds the reads of GameList, grid.rows() the writes to the grid. With 12 games
    // row 1 takes GameList[12] and row 12 GameList[1]. A team without games still has a one-row
    // grid, and that row gets no subject.
    for (int16_t r = 1; r <= d.GameCount && r <= grid.rows(); ++r)
        grid.setSubject(r, RowSubjectKind::Game, d.GameList.at(static_cast<size_t>(d.GameCount - r + 1)));
}

}  // namespace

void MD_ViewTeam(Session& s, int16_t p) {
    const SeasonDb& db = s.season;
    if (p < 1 || p > db.FMD_Class1_Count) return;
    MD_RPI(s, false);
    const int16_t team = db.Class1Teams[static_cast<size_t>(p)];
    WaitCursor wait(s.ui());
    PI_HideView(s);
    // The grid gets only the heads of the game log.
    PI_InitGrid(s, std::max<int16_t>(1, dataOf(db, team).GameCount), 7, 0, true);
    if (s.profile.ranksStats()) FMS_PowerRatings(s);
    const std::vector<int16_t> members = divisionMembers(s, team);
    PI_BeginHTML(s.output, static_cast<int16_t>(members.size() + 12), 8);
    TeamPage page{s, db, team, {}};
    page.header();
    page.figures();
    page.standings(members);
    gridHeads(s);
    page.gameLog();
    gameRows(s, dataOf(db, team));
    PI_ShowDefaultPage(s);
    // Closes the log's table, and comes after PI_ShowDefaultPage so that this text is the last
    // thing put into the buffer before PI_ShowView.
    s.output.page.buffer.replace(page.page + "</TABLE></BODY></HTML>");
    PI_ShowView(s);
}

}  // namespace zb
