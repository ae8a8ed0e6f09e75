/*
 * Builds an HTML page that matches a list of stored trends against the current date's games.
 * MD_TrendAlerts fixes the game order, loads the list, unpacks its trends into queries, and then
 * lets groupRows test them against each game. A match makes trendRow write a table row and count a
 * vote, so the summary is known only once a game's rows exist, though it stands above them on the
 * page. The rows carry the trend's place in AlertsList, which historyLink looks up again on a
 * click, so that list has to stay the one the page was built from.
 */
#include "trends/trend_alerts_page.h"

#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "output/html_page.h"
#include "platform/wait_cursor.h"
#include "trends/history_viewer.h"
#include "output/show_view.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/sorting.h"
#include "session/session.h"
#include "shell/page_links.h"
#include "shell/view_dispatch.h"
#include "trends/trend_alert_test.h"
#include "trends/trend_files.h"
#include "trends/trend_page_parts.h"
#include "trends/trend_session.h"
#include "trends/trend_texts.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
const Html kSmall = HtmlSmall;
constexpr std::array<const char*, 6> kStadiumTexts = {"Open Stadium/Natural", "N/A", "Open Stadium/Art.",
                                                      "Dome Stadium", "Retract. Dome/Natural", "Retract. Dome/Art."};
// Ends the table of one group and opens the next one's, so it only fits where a table is already
// open.
const Html kSeparator = Html("</TABLE><BR>") + "<TABLE WIDTH=98% BORDER=0 CELLPADDING=0 CELLSPACING=1>";

// The heading ends with the closing tags of the cell and row that groupRows opens for it.
struct Group {
    const char* heading;
    bool (*holds)(const TrendDef&);
};
// The first group takes its trends whatever their OppKind; the other three leave out head-to-head,
// so such a trend of kind All, Good or Bad gets no row. Entry 0 is written apart from the rest in
// MD_TrendAlerts, so the order matters.
const Group kGroups[] = {
    {"<B>Individual Team Trends Which Match:</B></TD></TR>",
     [](const TrendDef& d) { return d.TeamKind == team_kind::One || d.TeamKind == team_kind::Conference; }},
    {"<B>General (Any Team) Trends Which Match:</B></TD></TR>",
     [](const TrendDef& d) { return d.TeamKind == team_kind::All && d.OppKind != opp::HeadToHead; }},
    {"<B>Good Team Trends Which Match:</B></TD></TR>",
     [](const TrendDef& d) { return d.TeamKind == team_kind::Good && d.OppKind != opp::HeadToHead; }},
    {"<B>Bad Team Trends Which Match:</B></TD></TR>",
     [](const TrendDef& d) { return d.TeamKind == team_kind::Bad && d.OppKind != opp::HeadToHead; }},
};

// The guard of the page, released on every way out.
class AlertsBusy {
public:
    // The flag is read before it is set: a second guard finds it true, does not hold it, and
    // leaves the clearing to the first.
    explicit AlertsBusy(bool& flag) : flag_(flag), held_(!flag) { flag_ = true; }
    ~AlertsBusy() {
        if (held_) flag_ = false;
    }
    bool held() const { return held_; }

private:
    bool& flag_;
    bool held_;
};

// One game's count: trends against the spread add to visitor or home, the others to over or under.
struct Votes {
    int32_t visitor = 0, home = 0, over = 0, under = 0;
};

// Counts games from 1 and drops the link that would lead nowhere: of 3 games, the first links to
// Game2 only, the second to Game1 and Game3.
Html anchorRow(size_t idx, size_t games) {
    Html a = Html("<A NAME=\"Game") + Html::number(static_cast<long long>(idx)) +
             "\"><A HREF=\"#Top\">Back To Top</A></A>";
    if (idx > 1) a += Html("&nbsp;&nbsp;<A HREF=\"#Game") + Html::number(static_cast<long long>(idx - 1)) + "\">Previous</A>";
    if (idx < games) a += Html("&nbsp;&nbsp;<A HREF=\"#Game") + Html::number(static_cast<long long>(idx + 1)) + "\">Next</A>";
    return Html("<TABLE WIDTH=98% BORDER=0 CELLPADDING=0 CELLSPACING=1><TR><TD ALIGN=LEFT>") + kSmall + a +
           "</TD></TR></TABLE>";
}

// A team number outside the table throws, a negative one too, since the cast makes it huge.
const std::string& placeOf(const SeasonDb& db, int16_t team) { return db.TeamTable.at(static_cast<size_t>(team)).Place; }

// Line and total are held in tenths of a point, so a line of 35 reads as 3.5.
std::string gameTitle(const Session& s, const TrendGame& t) {
    const SeasonDb& db = s.season;
    const GameRecord& g = db.GameTable[static_cast<size_t>(t.index)];
    return sidePrefix(g, t.first) + placeOf(db, t.first) + " by " + FN_SpreadText(t.line / 10.0f) + " " +
           sidePrefix(g, t.second) + placeOf(db, t.second) + "    O/U " + FN_TotalText(t.total / 10.0f);
}

// Stadium and head-to-head keep their subject in OppValue, so they are settled before OppKind is
// read as a bit.
std::string opponentCell(const SeasonDb& db, const TrendVocabulary& v, const TrendDef& d) {
    if (d.OppKind == opp::Stadium)
        return d.OppValue >= 0 && static_cast<size_t>(d.OppValue) < kStadiumTexts.size() ? kStadiumTexts[d.OppValue] : "";
    if (d.OppKind == opp::HeadToHead) return " vs. " + placeOf(db, d.OppValue);
    if (d.OppKind <= 0) return {};
    // The bit's position picks the name: an OppKind of 8 gives 3. Zero and negative kinds have
    // left above, as they have no usable logarithm.
    const long bit = std::lround(std::log2(static_cast<double>(d.OppKind)));
    return bit >= 0 && static_cast<size_t>(bit) < v.OpponentKindNames.size() ? v.OpponentKindNames[bit] : "";
}

template <class Names>
std::string nameAt(const Names& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < names.size() ? std::string(names[static_cast<size_t>(index)])
                                                                      : std::string();
}

// Writes the row and counts its vote in one go, so it must be called once for each match. k is the
// trend's place in the list, counted from 1.
Html trendRow(const Session& s, const TrendRecord& r, const TrendQuery& q, int32_t k, int16_t team, bool visitor,
              Votes& votes) {
    const SeasonDb& db = s.season;
    const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
    const TrendDef& d = r.Def;
    const bool ats = r.Column == kAgainstSpread;
    Html row;
    if (ats) {
        const bool with = r.Direction > 0;
        row += Html("<TR><TD>") + kSmall + (with ? Html("<FONT COLOR=GREEN><B>") : Html("<FONT COLOR=RED><B>")) +
               Html::text(placeOf(db, team)) + "</B></TD>";
        // A trend against a team is a vote for its opponent: for the home team with a negative
        // Direction, with and visitor are both false, so the visitor gets the vote.
        ++((with == visitor) ? votes.visitor : votes.home);
    } else {
        row += Html("<TR><TD>") + kSmall + Html::text(placeOf(db, team)) + "</TD>";
    }
    row += Html("<TD>") + kSmall + Html::text(TMS_AfterText(q));
    if (d.AfterBits != 0) row += Html(", ") + Html::number(d.AfterStreak) + " Game(s)";
    row += Html("</TD><TD>") + kSmall + Html::text(opponentCell(db, v, d)) + "</TD><TD>" + kSmall +
           Html::text(nameAt(v.SituationNames, r.Situation)) + "</TD><TD>" + kSmall +
           Html::text(nameAt(v.PointRangeNames, r.PointRange)) + "</TD><TD>" + kSmall;
    if (ats) {
        row += Html("ATS");
    } else if (r.Direction > 0) {
        row += Html("<FONT COLOR=GREEN><B>Over</B></FONT>/<FONT COLOR=RED><B>Under</B></FONT>");
        ++votes.over;
    } else {
        row += Html("<FONT COLOR=RED><B>Over</B></FONT>/<FONT COLOR=Green><B>Under</B></FONT>");
        ++votes.under;
    }
    // The link holds only the number k, which means something only together with AlertsList.
    row += Html("</TD><TD>") + kSmall + "<A HREF=\"ZBPOPUP-HISTORY-" + Html::number(k) + "\">" +
           Html::text(r.RecordText) + (d.TeamKind == team_kind::Conference ? Html(" (c)") : Html()) + "</A></TD></TR>";
    return row;
}

// The headings are written even when no trend of the group matches.
Html groupRows(Session& s, const TrendEngineInputs& in, const TrendListData& list,
               const std::vector<TrendQuery>& queries, const Group& group, const TrendGame& game, Votes& votes) {
    const GameRecord& g = s.season.GameTable[static_cast<size_t>(game.index)];
    Html body = Html("<TR><TD ALIGN=LEFT COLSPAN=7>") + kSmall + Html::builtMarkup(group.heading) + "<TR><TD>" +
                kSmall + "Team</TD><TD>" + kSmall + "After</TD><TD>" + kSmall + "Next Opponent</TD>" + "<TD>" +
                kSmall + "Situation</TD><TD>" + kSmall + "Line Range</TD><TD>" + kSmall + "Type</TD>" + "<TD>" +
                kSmall + "Record</TD></TR>";
    for (int32_t k = 1; k <= list.upperBound(); ++k) {
        // Events are handled between trends, so other code may run while the page is half built;
        // the busy guard and the local copies in MD_TrendAlerts are there for that.
        main_do_events(s.ui());
        const TrendRecord& r = list.Trends[static_cast<size_t>(k)];
        if (!group.holds(r.Def)) continue;
        const TrendQuery& q = queries[static_cast<size_t>(k)];
        // Both sides are tested separately, so one trend can give two rows and two votes in the
        // same game.
        if (trendAppliesToGame(in, r, q, game.index, 1)) body += trendRow(s, r, q, k, g.Visitor, true, votes);
        if (trendAppliesToGame(in, r, q, game.index, 0)) body += trendRow(s, r, q, k, g.Home, false, votes);
    }
    return body;
}

// The list the page shows, loaded fresh into the page's own copy.
void loadAlertsList(Session& s) {
    TrendState& t = s.trends;
    CommandValues& values = s.shell.values;
    // With no list kind set for the alerts, the page falls back on the general list's kind.
    const std::string kind = values.AlertsListKind.empty() ? values.TrendListKind : values.AlertsListKind;
    if (kind == "MYTRENDS") {
        TMS_LoadMyTrends(s, t.TrendList);
    } else {
        // WatchListNumber is changed only around the load and then put back, so the alerts' choice
        // does not replace the list number selected elsewhere.
        const int16_t shown = values.WatchListNumber;
        if (!values.AlertsListKind.empty()) values.WatchListNumber = values.AlertsListNumber;
        TMS_LoadWatchList(s, t.TrendList, "seeker");
        values.WatchListNumber = shown;
    }
    // Later loads into TrendList leave this copy alone, and with it the numbers in the page's
    // links.
    t.AlertsList = t.TrendList;
    t.AlertsListIsMyTrends = kind == "MYTRENDS";
}

}  // namespace

void MD_TrendAlerts(Session& s) {
    const AlertsBusy busy(s.trends.TrendAlertsBusy);
    if (!busy.held()) return;
    WaitCursor wait(s.ui());
    const SeasonDb& db = s.season;
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(db, s.sort, s.settings.Default_Lines, count, first);
    // Leaves before the present view is hidden or any output is begun.
    if (count == 0) return MD_Switch(s, view::None);
    std::vector<int32_t> games;
    // SortIndex counts from 1 within the date: with first at 101, an entry of 3 is game 103.
    for (int16_t k = 1; k <= count; ++k) games.push_back(first + s.sort.SortIndex[static_cast<size_t>(k)] - 1);

    OutputState& out = s.output;
    PI_HideView(s);
    PI_BeginHTML(out, 2, 1);
    loadAlertsList(s);
    // A second copy, local to this call, so the references taken in groupRows stay valid if an
    // event reloads the session's list.
    const TrendListData list = s.trends.AlertsList;
    Html header = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + kFont +
                  "<H3>Trend Watch Alerts</H3>";
    if (s.trends.AlertsListIsMyTrends) {
        header += Html("<P>My Trends Alert Report for ") + Html::text(FN_DayTitle(db.Current_Date)) + "</P>";
    } else {
        // Escaping comes first, or it would turn the inserted break tags into visible text. The
        // search goes on 4 characters later, just past the tag.
        std::string title = htmlEscape(list.Title);
        for (size_t at = title.find('\r'); at != std::string::npos; at = title.find('\r', at + 4))
            title.replace(at, 1, "<BR>");
        header += Html("<P>") + kFont + "Game Date:  " + Html::text(FN_DayTitle(db.Current_Date)) + "</P>" + "<P>" +
                  kSmall + "Watch List: " + Html::builtMarkup(title) + "</P>";
    }
    PI_ArrangePanes(s);
    const TrendEngineInputs in = trendEngineInputs(s);
    // Each trend's question, unpacked once for the page.
    std::vector<TrendQuery> queries(list.Trends.size());
    // Queries share the list's numbering from 1; entry 0 stays unused.
    for (int32_t k = 1; k <= list.upperBound(); ++k)
        queries[static_cast<size_t>(k)] = TMS_UnpackTrend(db, list.Trends[static_cast<size_t>(k)]);
    Html summary, body;
    for (size_t idx = 1; idx <= games.size(); ++idx) {
        const TrendGame game = trendGame(s, games[idx - 1]);
        const GameRecord& g = db.GameTable[static_cast<size_t>(game.index)];
        // Whole points of 99 on either side mean no line: 990 and -990 both divide to 99 in size.
        const bool hasLine = std::abs(static_cast<int>(game.line / 10)) != 99;
        const std::string title = gameTitle(s, game);
        Votes votes;
        body += anchorRow(idx, games.size());
        body += Html("<TABLE WIDTH=98% BORDER=0 CELLPADDING=0 CELLSPACING=1>") +
                "<TR><TD ALIGN=CENTER COLSPAN=7 BGCOLOR=#BBCCDD>" + kFont + "<B>" + Html::text(title) + "</B></TD></TR>";
        if (!hasLine) {
            body += Html("<TR><TD ALIGN=CENTER COLSPAN=7>") + kFont + "Line Does Not Exist For This Game</TD></TR>";
        } else {
            body += Html("<TR><TD ALIGN=CENTER COLSPAN=7>") + kFont + "<B>&nbsp;</B></TD></TR>";
            body += groupRows(s, in, list, queries, kGroups[0], game, votes);
        }
        // The separators are written for a game without a line too, which keeps the table tags
        // paired up to the closing one below.
        for (size_t group = 1; group < std::size(kGroups); ++group) {
            body += kSeparator;
            if (hasLine) body += groupRows(s, in, list, queries, kGroups[group], game, votes);
        }
        body += Html("</TABLE><BR>");
        // A game without a line has had no trends tested, so it stays out of the summary.
        if (!hasLine) continue;
        const auto votesText = [](int32_t n) { return Html::number(n); };
        summary += Html("<TR><TD>") + kFont + "<A HREF=\"#Game" + Html::number(static_cast<long long>(idx)) + "\">" +
                   Html::text(title) + "</A></TD>" + "<TD>" + kSmall + kSmall + Html::text(placeOf(db, g.Visitor)) +
                   " " + votesText(votes.visitor) + "<BR>" + Html::text(placeOf(db, g.Home)) + " " + votesText(votes.home) +
                   "</TD>" + "<TD>" + kSmall + kSmall + "Over " + votesText(votes.over) + "<BR>" + "Under " +
                   votesText(votes.under) + "</TD></TR>";
    }
    out.page.buffer.replace(Html("<CENTER>") + header + "</CENTER><LEFT><HR>" +
                            "<TABLE BORDER=0 CELLPADDING=1 WIDTH=98%>" + "<TR><TD><B>" + kSmall +
                            "Game</B></TD><TD COLSPAN=2 ALIGN=LEFT><B>" + kSmall +
                            "# of Favorable Trends Which Match</B></TD></TR>" + summary + "</TABLE>" +
                            "<HR></LEFT><BR>" + body);
    PI_ShowView(s);
}

std::optional<int32_t> alertsLinkTrend(const Session& s, const std::string& argument) {
    // Nine digits at most, 999999999, fit an int32_t, and digits alone keep std::stoi from
    // throwing.
    if (argument.empty() || argument.size() > 9 ||
        argument.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int32_t k = std::stoi(argument);
    if (k < 1 || k > s.trends.AlertsList.upperBound()) return std::nullopt;
    return k;
}

namespace {

// The History Viewer on a listed trend; the team history query and the
// link guard come back on every way out.
void historyLink(Session& s, const LinkCommand& link) {
    const std::optional<int32_t> k = alertsLinkTrend(s, link.argument);
    if (!k || s.shell.LinkCommandBusy) return;
    // Made only after the busy test, so a refused link never clears a flag that another call has
    // set.
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{s.shell.LinkCommandBusy};
    s.shell.LinkCommandBusy = true;
    // Taken by value, so the record outlasts a change of AlertsList while the history opens.
    const TrendRecord r = s.trends.AlertsList.Trends[static_cast<size_t>(*k)];
    openStoredTrendHistory(s, r, true);
}

}  // namespace

void registerTrendAlertsView(Session& s) {
    registerView(s, kTrendAlertsView, [](Session& s, const ViewSubjects&) { MD_TrendAlerts(s); });
    // The name has to match the one in the links trendRow writes.
    registerLinkAction(s, LinkKind::Command, "HISTORY", historyLink);
}

}  // namespace zb
