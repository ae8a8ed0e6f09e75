/*
 * Writes the sections of the Platinum page as HTML and works out the opinion of the earlier
 * meetings. platinumPageRun joins the sections in order: heading, formulas, key trends, meetings,
 * the two summaries and the footnote. Most pieces are plain text building, but headToHead also
 * runs a trend query and returns a vote for each kind, which is needed even when no text is
 * wanted. Several pieces leave tags open for a later one to close, so neither their order nor
 * their ends can be changed alone. Lines and totals of stored games are in tenths of a point, and
 * a PlatinumLine holds them in points.
 */
#include "views/platinum_parts.h"

#include <cmath>
#include <cstdlib>

#include "output/html_page.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/session.h"
#include "trends/trend_engine.h"
#include "trends/trend_records.h"
#include "trends/trend_session.h"
#include "trends/trend_vocabulary.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
const Html kSmall = "<FONT FACE=\"Arial\" SIZE=\"1\">";
// Opens a table only; the code that uses it has to append the closing tag.
const Html kBordered = "<TABLE WIDTH=90% BORDER=1 CELLPADDING=2 CELLSPACING=1>";

Html centredRow(const Html& text) {
    return "<TR><TD ALIGN=CENTER>" + kFont + text + "</TD></TR>";
}
Html heading(const Html& title, const Html& width) {
    return "<TABLE WIDTH=" + width + " BORDER=0><TR><TD ALIGN=CENTER>" + kFont + "<H3>" + title +
           "</H3></TD></TR></TABLE>";
}
Html cell(const Html& font, const Html& text) {
    return "<TD>" + font + text + "</TD>";
}
Html leftRow(const Html& text) {
    return "<TR><TD ALIGN=LEFT>" + kFont + text + "</TD></TR>";
}

Html namesCell(const std::vector<std::string>& names) {
    Html list;
    for (const std::string& name : names) list += Html::text(name) + " ";
    // The trailing space entity keeps the cell from being empty when no formula voted this way.
    return "<TD VALIGN=TOP>" + kSmall + list + "&nbsp;</TD>";
}
Html formulaRow(size_t n, const Html& what, const std::vector<std::string>& names) {
    return "<TR><TD WIDTH=25%>" + kFont + Html::number(static_cast<long long>(n)) + what + "</TD>" +
           namesCell(names) + "</TR>";
}

// Whatever is neither 1 nor 2 reads as a push, so an undecided result of 0 must not get here;
// verdictRows holds it back.
const char* gradeWord(int16_t result) {
    return result == 1 ? "WON" : result == 2 ? "LOST" : "PUSH";
}
Html finalScore(const ScoreLine& s, int16_t result) {
    const PlatinumGameNames& n = s.names;
    return "<B>Final Score:  " + n.visitorName + " " + Html::number(s.visitorPoints) + " " + n.homeName + " " +
           Html::number(s.homePoints) + "  " + Html::text(gradeWord(result)) + "</B>";
}
Html verdictRows(const Html& recommended, const PlatinumVerdict& v, int16_t outcome, const ScoreLine& score) {
    if (v.side == 0) return leftRow("<B>Zembra has no recommendation on this game</B>");
    // Each ending closes the bold tag that the recommendation row below opens. Only Pick and
    // Strong are tested, and the remaining grade is the possible play.
    const Html as = v.grade == platinum_class::Pick     ? Html(" as a Platinum Pick</B>")
                    : v.grade == platinum_class::Strong ? Html(" as a strong play</B>")
                                                        : Html(" as a possible play</B>");
    Html rows = leftRow("<B>Zembra recommends " + recommended + as);
    const int16_t result = platinumPickResult(v.side, outcome);
    // The final score appears only once the pick is decided; a game without an outcome shows the
    // recommendation alone.
    if (result != 0) rows += leftRow(finalScore(score, result));
    return rows;
}

// The order of both arrays is that of the opinions passed by platinumPageRun: formulas, key
// trends, head to head. Each text ends in a space because the verb is joined directly to it.
const Html kMethods[3] = {"The Prediction Formulas ", "The Key Trends ", "The Head to Head games "};
const Html kNoOpinion[3] = {"The Prediction Formulas have no opinion", "The Key Trends have no opinion",
                            "The Head to Head games have no opinion"};

// The table is left open on purpose: atsSummary and ouSummary add the verdict rows to it and then
// close it.
Html summary(const Html& title, const MethodOpinions& opinions, const Html& first, const Html& second) {
    Html text = heading(title, "95%") + "<TABLE WIDTH=90% BORDER=0>";
    for (size_t m = 0; m < 3; ++m)
        text += leftRow(opinions[m] == 0 ? kNoOpinion[m]
                                         : kMethods[m] + "favor " + (opinions[m] == 1 ? first : second));
    return text;
}

// Who covered an earlier meeting, as the named favourite of its Line cell.
Html whoCovered(const SeasonDb& db, const GameRecord& m, int16_t favourite, int16_t line) {
    if (std::abs(line / 10) == 99) return "NL";
    const int16_t other = favourite == m.Visitor ? m.Home : m.Visitor;
    const int16_t own = favourite == m.Visitor ? m.VisitorStats[1] : m.HomeStats[1];
    const int16_t theirs = favourite == m.Visitor ? m.HomeStats[1] : m.VisitorStats[1];
    const float spread = std::fabs(line / 10.0f), margin = static_cast<float>(own - theirs);
    if (spread < margin) return teamPlace(db, favourite);
    // The exact comparison works because whole and half points have exact float values; a spread
    // of 6.5 can never equal a margin in whole points.
    if (spread == margin) return "Push";
    return teamPlace(db, other);
}

// A stored total of 455 is 45.5 points, so a game of 24 to 21 went under; with 450 the same score
// is a push. A total of 0 means that none was recorded.
Html gameWent(const GameRecord& m, int16_t total) {
    if (total == 0) return "NL";
    const float points = static_cast<float>(m.VisitorStats[1] + m.HomeStats[1]), line = total / 10.0f;
    return points > line ? Html("Over") : points == line ? Html("Push") : Html("Under");
}

Html meetingRow(const Session& s, const GameRecord& m, int16_t pageHome) {
    const SeasonDb& db = s.season;
    const size_t set = static_cast<size_t>(s.settings.Default_Lines);
    const int16_t line = m.Line.at(set), total = m.Total.at(set);
    const bool noLine = std::abs(line / 10) == 99;
    // A negative line favours the home team of that meeting and a positive one its visitor. At 0
    // the home team of the page is named, wherever that meeting was played. A missing line falls
    // to the visitor, and whoCovered then answers NL.
    const int16_t favourite = line < 0 && !noLine ? m.Home : line == 0 ? pageHome : m.Visitor;
    const bool played = m.played();
    Html row = "<TR>";
    for (const Html& text :
         {Html::text(FN_DateText2(m.Date)), teamPlace(db, m.Visitor), Html::text(FN_ScoreText(m.VisitorStats[1])),
          teamPlace(db, m.Home), Html::text(FN_ScoreText(m.HomeStats[1])),
          teamPlace(db, favourite) + " by " + Html::text(FN_SpreadText(std::fabs(line / 10.0f))),
          played ? whoCovered(db, m, favourite, line) : Html("---"), Html::text(FN_TotalText(total / 10.0f)),
          played ? gameWent(m, total) : Html("---")})
        row += cell(kSmall, text);
    return row + "</TR>";
}

}  // namespace

// Only a zero decimal is cut off: 7.0 becomes 7, while 6.5 stays as it is.
std::string plainPoints(float points) {
    std::string t = formatNumber(points, "##0.0");
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
    return t;
}

// The body, font and centre tags stay open around all later sections; platinumPageRun closes them
// after the last one.
Html pageHeading(Session& s, const GameRecord& g, const PlatinumLine& line, const PlatinumGameNames& n) {
    const SeasonDb& db = s.season;
    Html text = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + kFont +
                "<CENTER><H3>Zembra Platinum Page</H3><TABLE WIDTH=90% BORDER=0>";
    text += centredRow(teamLink(db, n.visitor) + " at " + teamLink(db, n.home));
    if (g.NeutralFlag == 1) text += centredRow("(Game is being played at a neutral site)");
    // The sign is dropped because the favourite is named: a line of -6.5 reads as the home team by
    // 6.5.
    text += centredRow(line.hasLine ? "Line:  " + teamPlace(db, line.favourite) + " by " +
                                          Html::text(plainPoints(std::fabs(line.line)))
                                    : Html("Line:  No Line"));
    text += centredRow(line.hasTotal ? "Over/Under:  " + Html::text(plainPoints(line.total))
                                     : Html("Over/Under:  No Line"));
    text += centredRow(Html::text(FN_DateCaption(db.Current_Date)));
    return text + "</TABLE><BR>";
}

Html formulaTables(const PlatinumGameNames& n, const std::vector<std::string>& visitor,
                   const std::vector<std::string>& home, const std::vector<std::string>& over,
                   const std::vector<std::string>& under) {
    // The count and the names of a row come from the same list, so they cannot disagree.
    return heading("Prediction Formulas", "90%") + kBordered +
           formulaRow(visitor.size(), " of your formulas are on " + n.visitorName, visitor) +
           formulaRow(home.size(), " of your formulas are on " + n.homeName, home) +
           formulaRow(over.size(), " of your formulas like the OVER", over) +
           formulaRow(under.size(), " of your formulas like the UNDER", under) + "</TABLE><BR>";
}

Html keyTrendsTable(const std::string& keyTrendsText) {
    const std::string plain = "BORDER=0 CELLPADDING=0 CELLSPACING=0";
    // The width is taken out first so that tables with and without it look alike before the second
    // replacement adds it to all of them. Without this step a table that already had a width would
    // end up with the attribute twice.
    std::string text = replaceAll(keyTrendsText, "WIDTH=90% " + plain, plain);
    text = replaceAll(text, plain, "WIDTH=90% BORDER=1 CELLPADDING=2 CELLSPACING=1");
    // The text is already finished markup, so it is taken over as such and not as plain text.
    return heading("Key Trends", "90%") + Html::builtMarkup(text);
}

HeadToHead headToHead(Session& s, int32_t game, const PlatinumLine& line, const PlatinumGameNames& n,
                      bool withText) {
    const SeasonDb& db = s.season;
    TrendQuery q;
    q.TeamKind = team_kind::One;
    // The query is put from the visitor's side, with the home team as the only opponent. In the
    // results, the first column of a kind therefore speaks for the visitor or the over.
    q.setTeams({n.visitor});
    q.OppKind = opp::HeadToHead;
    q.OppValue = n.home;
    q.RestMode = rest::Any;
    q.Description = std::string();
    q.DateFlags = date_flag::Range;
    // The range starts at the first position and ends at that of the current date, so the start
    // chosen for the key trends does not limit the meetings.
    q.FromIndex = 1;
    q.ToIndex = rangeEndPosition(db, db.Current_Date);
    TrendEngine e(trendEngineInputs(s));
    // The three steps build on each other: the scan collects the games, the filter narrows them
    // down and the tally fills the result table that is read below.
    e.TMS_ScanGames(q);
    e.TMS_FilterGames(q);
    e.TMS_TallyResults(q);
    const ResultCounts& t = e.resultTable();
    const SignificanceSettings& sig = e.inputs().significance;
    const int16_t all = t.allLinesIndex();

    HeadToHead h;
    // The two neighbouring columns are compared over all lines: 4 against 2 gives side 1, 2
    // against 4 side 2, and equal counts no opinion. If the game itself has no line, the side
    // stays 0 whatever the earlier meetings say.
    if (line.hasLine) h.side = t(1, all, kAgainstSpread) > t(1, all, kAgainstSpread + 1)   ? 1
                               : t(1, all, kAgainstSpread + 1) > t(1, all, kAgainstSpread) ? 2
                                                                                           : 0;
    // The total is voted on in the same way, with the over in the first column, and only when the
    // game has a total.
    if (line.hasTotal) h.total = t(1, all, kOverUnder) > t(1, all, kOverUnder + 1)   ? 1
                                 : t(1, all, kOverUnder + 1) > t(1, all, kOverUnder) ? 2
                                                                                     : 0;
    // The list of meetings walks the whole game table: not for a page
    // that is not shown.
    if (!withText) return h;

    const TrendVocabulary& v = *e.inputs().vocabulary;
    // Writes one situation as a table row; each of the three records is asked for by the first
    // column of its kind.
    const auto recordRow = [&](const Html& label, int situation, int range) {
        Html row = "<TR>" + cell(kFont, label);
        for (int column : {kStraightUp, kAgainstSpread, kOverUnder})
            row += cell(kFont, Html::text(TMS_CellRecordPadded(t, sig, situation, range, column)));
        return row + "</TR>";
    };
    Html text = heading("Head To Head Games", "95%") + kBordered + "<TR>";
    for (const Html& head : {Html("Situation"), Html("SUR"), Html("ATS"), Html("Over/Under")})
        text += cell(kFont, head);
    text += "</TR>" + recordRow(n.visitorName + " when playing " + n.homeName, 1, all) +
            recordRow("When the line was " + Html::text(v.PointRangeNames.at(static_cast<size_t>(line.range))), 1,
                      line.range) +
            recordRow("When " + n.visitorName + " was on the road", 3, all) + "</TABLE>";

    text += "<BR><TABLE WIDTH=90% BORDER=0 CELLPADDING=1 CELLSPACING=1><TR>";
    for (const char* head : {"Date", "Away", "Score", "Home", "Score", "Line", "Who Covered", "Total", "Game went"})
        text += cell(kSmall, Html::text(head));
    text += "</TR>";
    // The walk goes backwards from the entry just before the page's game, so the game itself is
    // left out and the meetings nearest to it in the table come first.
    for (int32_t k = game - 1; k >= 1; --k) {
        const GameRecord& m = db.GameTable[static_cast<size_t>(k)];
        // Both venues count, so a meeting is listed whichever of the two teams was at home.
        const bool meet = (m.Visitor == n.visitor && m.Home == n.home) || (m.Visitor == n.home && m.Home == n.visitor);
        if (meet) text += meetingRow(s, m, n.home);
    }
    h.text = text + "</TABLE><BR>";
    return h;
}

// Adds the verdict rows and the closing tag to the open table of summary. With side 0 the home
// team's name is passed along, but verdictRows returns before using it.
Html atsSummary(const MethodOpinions& opinions, const PlatinumVerdict& verdict, int16_t outcome,
                const ScoreLine& score) {
    const PlatinumGameNames& n = score.names;
    return summary("ATS Summary", opinions, n.visitorName, n.homeName) +
           verdictRows(verdict.side == 1 ? n.visitorName : n.homeName, verdict, outcome, score) + "</TABLE>";
}

Html ouSummary(const MethodOpinions& opinions, const PlatinumVerdict& verdict, int16_t outcome,
               const ScoreLine& score) {
    // The over takes the first place and the under the second, matching the order in which the
    // votes on the total were counted.
    return summary("Over/Under Summary", opinions, "the OVER", "the UNDER") +
           verdictRows(verdict.side == 1 ? Html("the OVER") : Html("the UNDER"), verdict, outcome, score) +
           "</TABLE>";
}

// The wording repeats the cases of platinumVerdict, so a change to the grading there has to be
// made here as well.
Html footnote() {
    return "<BR><TABLE WIDTH=90% BORDER=0><TR><TD>" + kFont +
           "<I>If all 3 methods agree, then Zembra recommends a Platinum Pick.  If 2 agree, and 1 has no opinion, "
           "then its a 'strong play'.   If 2 agree, and 1 is opposed, it's a 'possible play'.   Otherwise, no "
           "recommendation is made.</I></TD></TR></TABLE>";
}

}  // namespace zb
