/*
 * Builds the HTML pages that set the current formula's predictions beside the line or the total
 * for the games of one date. Both entry points hide the view, get the game numbers from
 * gamesOfDate, predict each game with PMS_PredictGame and append one table row per game. A blank
 * row and a results row fed by Tally close the table, and show puts the text in the page buffer
 * and brings the view back. A row must fill as many columns as pageHead was given headings, so
 * spans and filler cells change together with the headings.
 */
#include "views/predict_pages.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "formulas/prediction.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
// A non-breaking space instead of an empty text gives a blank cell some content, so the bordered
// table still draws it as a cell.
const Html kNothing = "&nbsp;";
const Html kExcluded = "Current formula filter excludes this game.";

// Won, lost and tied (or pushed) of one kind of result.
struct Tally {
    std::array<int16_t, 4> n{};
    void count(int16_t result) {
        // The result itself is the index into n. Anything outside Won..Push, such as the None of
        // an undecided game, leaves the tally unchanged, so callers may pass each result without
        // testing it first.
        if (result >= grade::Won && result <= grade::Push) ++n[static_cast<size_t>(result)];
    }
    Html text() const { return Html::text(FN_RecordText(n[grade::Won], n[grade::Lost], n[grade::Push])); }
};

Html cell(const Html& text) {
    return "<TD>" + kFont + text + "</TD>";
}
// The empty cell of a result not (yet) decided.
Html noResult() {
    return "<TD>&nbsp;</TD>";
}
Html boldCell(const Html& text) {
    return "<TD><B>" + kFont + text + "</B></TD>";
}
Html recommended(const Html& text) {
    return "<TD>" + kFont + "<FONT COLOR=\"Green\"><B>" + text + "</B></TD>";
}

Html resultText(int16_t result) { return Html::text(gradeText(result)); }

Html resultCell(int16_t result) {
    return result == grade::None ? noResult() : cell(resultText(result));
}

Html neutralMark(const GameRecord& g) {
    return g.NeutralFlag == 1 ? Html(" (neutral site)") : Html();
}

// The detailed prediction and the Platinum page of a predicted game.
Html detailsCell(int32_t game, float margin) {
    // The test is made on the formatted text, so a margin that FN_SpreadText shows as "NL" gets a
    // blank cell and no links.
    if (FN_SpreadText(margin) == "NL") return cell(kNothing);
    const Html index = Html::number(game);
    // Both links end in the game's position in GameTable, not in its place on the page, so they do
    // not depend on the row order.
    return "<TD>" + kFont + "<A HREF=\"ZBPOPUP-DETAILED_PREDICTION-" + index + "\">Details</A>" +
           " <A HREF=\"VUVEDA-MODE_PLATINUM_PAGE-" + index + "\">Platinum</A></TD>";
}

// Returns the page with its table still open after the heading row; the caller appends the rows
// and the closing tags.
Html pageHead(const Html& title, std::initializer_list<Html> heads) {
    Html page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0><CENTER>") + kFont + "<H3>" +
                title + "</H3>" + kFont + "<TABLE BORDER=1 CELLPADDING=3 CELLSPACING=0 WIDTH=\"98%\">" + "<TR>";
    for (const Html& head : heads) page += "<TD ALIGN=\"LEFT\">" + kFont + "<B>" + head + "</B></TD>";
    return page + "</TR>";
}

Html emptyRow(int columns) {
    Html row = "<TR>";
    for (int c = 0; c < columns; ++c) row += cell(kNothing);
    return row + "</TR>";
}

// The date's games in rotation order, leaving out those without two teams;
// nullopt when the date has none at all.
std::optional<std::vector<int32_t>> gamesOfDate(Session& s) {
    const SeasonDb& db = s.season;
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(db, s.sort, s.settings.Default_Lines, count, first);
    if (count == 0) return std::nullopt;
    std::vector<int32_t> games;
    for (int16_t i = 1; i <= count; ++i) {
        // SortIndex counts from 1 within the date's block of games, which starts at first: with
        // first = 120 and a SortIndex of 3 the game is 120 + 3 - 1 = 122. The numbers are copied
        // out here, so the pages no longer depend on the shared sort buffers while they predict.
        const int32_t g = first + s.sort.SortIndex[static_cast<size_t>(i)] - 1;
        const GameRecord& game = db.GameTable.at(static_cast<size_t>(g));
        if (game.Visitor != 0 && game.Home != 0) games.push_back(g);
    }
    // This can be an empty list when no game of the date has both teams. That differs from
    // nullopt: the page is still written, with only the blank and results rows.
    return games;
}

void show(Session& s, const Html& page) {
    // The order matters: the page text replaces the buffer after the default page has been set up
    // and before the view is shown, so the prediction page is what the buffer holds at that
    // moment.
    PI_ShowDefaultPage(s);
    s.output.page.buffer.replace(page);
    PI_ShowView(s);
}

// The line's favourite and underdog and the line: a pick or a visitor
// favoured by the line puts the visitor first, the home team otherwise
// (also without a line).
Html lineCells(const Session& s, const GameRecord& g) {
    // Lines are stored in tenths, negative when the home team is favoured: -35 becomes -3.5 and
    // lists the home team first by 3.5, while 70 lists the visitor first by 7. A missing line is
    // recognised after the division, by its size being kNoPrediction.
    const float line = g.Line.at(static_cast<size_t>(s.settings.Default_Lines)) / 10.0f;
    const Html visitor = teamPlace(s.season, g.Visitor);
    const Html home = "at " + teamPlace(s.season, g.Home) + neutralMark(g);
    const bool visitorFavoured = line >= 0 && std::fabs(line) != kNoPrediction;
    return cell(visitorFavoured ? visitor : home) + cell(Html::text(FN_SpreadText(std::fabs(line)))) +
           cell(visitorFavoured ? home : visitor);
}

Html prefixAtHome(const GameRecord& g, int16_t team) {
    return team == g.Home ? Html("at ") : Html();
}

}  // namespace

Html predictPageTitle(const Session& s, const Html& name) {
    if (s.profile.edition != Edition::PF) return name;
    return name + " (Week " + Html::number(s.season.CurrentWeek) + ")";
}

// Sides are judged twice, straight up and against the spread, and each judgement has its own tally
// and result column.
void MD_PredictSides(Session& s) {
    PI_HideView(s);
    const std::optional<std::vector<int32_t>> games = gamesOfDate(s);
    if (!games) {
        // The view is already hidden here, so the switch to no view takes the place of showing a
        // page. The hourglass is put out by hand on this exit and on the normal one, as this
        // method holds no WaitCursor.
        MD_Switch(s, view::None);
        s.ui().setHourglass(false);
        return;
    }
    const SeasonDb& db = s.season;
    Html page = pageHead(predictPageTitle(s, "Predict Sides"),
                         {"Zembra Favorite", "By", "Zembra Underdog", "Line Favorite", "By", "Line Underdog",
                          "Recommended", "Score", "Result SUR", "Result ATS", "Details"});
    Tally straightUp, spread;
    for (int32_t index : *games) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(index)];
        const GamePrediction p = PMS_PredictGame(s, index, s.formulas.CurrentFormula.Situation);
        // A winner of 0 marks a game the formula's filter leaves out. Its row still fills 11
        // columns: 3 spanned by the message, 3 line cells and 5 blanks. The continue keeps it out
        // of both tallies.
        if (p.winner == 0) {
            page += "<TR><TD COLSPAN=3>" + kFont + kExcluded + "</TD>" + lineCells(s, g);
            for (int c = 0; c < 5; ++c) page += cell(kNothing);
            page += "</TR>";
            continue;
        }
        straightUp.count(p.straightUpResult);
        spread.count(p.sideResult);
        page += "<TR>" + cell(teamLink(db, p.winner, prefixAtHome(g, p.winner))) +
                cell(Html::text(FN_SpreadText(p.margin))) + cell(teamLink(db, p.loser, prefixAtHome(g, p.loser))) +
                lineCells(s, g) + (p.sidePick != 0 ? recommended(teamPlace(db, p.sidePick)) : cell(kNothing)) +
                cell(Html::text(FN_ScorePairText(p.winnerPoints, p.loserPoints))) + resultCell(p.straightUpResult) +
                resultCell(p.sideResult) + detailsCell(index, p.margin) + "</TR>";
    }
    page += emptyRow(11) + "<TR>" + boldCell("Results");
    // The label and 7 empty cells fill columns 1 to 8, which puts the two records under "Result
    // SUR" and "Result ATS" in columns 9 and 10; one more cell closes "Details".
    for (int c = 0; c < 7; ++c) page += noResult();
    page += boldCell(straightUp.text()) + boldCell(spread.text()) + noResult() + "</TR>";
    page += "</TABLE></FONT></BODY></HTML>";
    s.ui().setHourglass(false);
    show(s, page);
}

void MD_PredictTotals(Session& s) {
    PI_HideView(s);
    WaitCursor wait(s.ui());
    const std::optional<std::vector<int32_t>> games = gamesOfDate(s);
    if (!games) {
        MD_Switch(s, view::None);
        return;
    }
    const SeasonDb& db = s.season;
    const size_t set = static_cast<size_t>(s.settings.Default_Lines);
    Html page = pageHead(predictPageTitle(s, "Predict Totals"), {"Visitor Team", "Home Team", "Over Under Line", "Predicted Total",
                                                      "Recommend", "Actual Total", "Result", "Details"});
    Tally totals;
    for (int32_t index : *games) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(index)];
        const GamePrediction p = PMS_PredictGame(s, index, s.formulas.CurrentFormula.Situation);
        // Totals are stored in tenths, so 455 is shown as 45.5. The cell is built before the
        // filter test because both kinds of row use it.
        const Html lineCell = cell(Html::text(FN_TotalText(g.Total.at(set) / 10.0f)));
        // Index 1 is the points of a side, so a 24 to 17 game gives 41; a game not yet played
        // shows dashes.
        const Html actual =
            g.played() ? Html::text(formatNumber(g.VisitorStats[1] + g.HomeStats[1], "###0")) : Html("----");
        page += "<TR>" + cell(teamLink(db, g.Visitor));
        // For an excluded game the message spans the predicted total and the recommendation, but
        // the line and the actual total are still shown: 3 cells, a span of 2 and 3 more cells
        // make the 8 columns.
        if (p.winner == 0) {
            page += cell(teamLink(db, g.Home)) + lineCell + "<TD COLSPAN=2>" + kFont + kExcluded + "</TD>" +
                    cell(actual) + cell(kNothing) + cell(kNothing) + "</TR>";
            continue;
        }
        totals.count(p.totalResult);
        const Html pick = p.totalPick == kOver    ? recommended("Over")
                          : p.totalPick == kUnder ? recommended("Under")
                                                  : cell(kNothing);
        // The predicted total comes from s.formulas and not from p, so this cell has to be built
        // in the same pass as the PMS_PredictGame call, before the next game is predicted.
        page += cell(teamLink(db, g.Home) + neutralMark(g)) + lineCell +
                cell(Html::text(FN_TotalText(s.formulas.PredictedTotal[3]))) + pick + cell(actual) +
                (p.totalResult == grade::None ? cell(kNothing) : cell(resultText(p.totalResult))) +
                detailsCell(index, p.margin) + "</TR>";
    }
    page += emptyRow(8) + "<TR>" + boldCell("Results");
    // The label and 5 empty cells bring the record to column 7, "Result".
    for (int c = 0; c < 5; ++c) page += noResult();
    page += boldCell(totals.text()) + noResult() + "</TR>";
    page += "</TABLE></FONT></BODY></HTML>";
    show(s, page);
}

}  // namespace zb
