/*
 * Ranks the week's games by how strongly the current formula favours its pick and builds a table
 * in which the strongest of n games is worth n points and the weakest 1. Each game is predicted
 * twice: first with the formula's own betting window for its sort key, then with the window
 * widened for its row. The current date moves before the first prediction. A busy flag covers the
 * whole build, because pending input is let through on the way.
 */
#include "views/pool_picks.h"

#include <cmath>
#include <vector>

#include "formulas/prediction.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/season_load.h"
#include "season/sorting.h"
#include "season/team_lists.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/view_dispatch.h"
#include "views/predict_pages.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;

Html cell(const Html& text) { return "<TD>" + kFont + text + "</TD>"; }

// The page widens the formula's betting window so that every game with a
// line gets a side; the window is the formula's own again on every way out.
class WideWindow {
public:
    // Both indexes are checked by at() before either weight is changed. weights_ refers into
    // CurrentFormula, so the formula must not be replaced while the window is open: the old limits
    // would be written into the new one.
    explicit WideWindow(Session& s)
        : weights_(s.formulas.CurrentFormula.Weights),
          lower_(static_cast<size_t>(s.profile.LowerWindowParam)),
          upper_(static_cast<size_t>(s.profile.UpperWindowParam)),
          keptLower_(weights_.at(lower_)),
          keptUpper_(weights_.at(upper_)) {
        weights_[lower_] = 0;
        weights_[upper_] = 1000;
    }
    ~WideWindow() {
        weights_[lower_] = keptLower_;
        weights_[upper_] = keptUpper_;
    }
    // A copy going away would put the limits back while the original still needs them wide.
    WideWindow(const WideWindow&) = delete;
    WideWindow& operator=(const WideWindow&) = delete;

private:
    decltype(FormulaRecord::Weights)& weights_;
    size_t lower_, upper_;
    double keptLower_, keptUpper_;
};

// The week's first game date becomes the current date for good, as if the
// user had chosen it; the date selector shows it without a redraw.
void moveToDate(Session& s, int16_t date) {
    SeasonDb& db = s.season;
    FMS_SetCurrentDate(db, date);
    FMS_BuildTeamLists(db, s.profile, db.Current_Year);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    UT_ShowStatus(s.ui(), "", s.shell.CurrentView, db.FMD_Database);
    // The selector's position is one below the date index: date 5 of the index is position 4.
    s.mainWindow().setDateSelected(FMS_DateIndexOf(db, db.Current_Date) - 1);
    main_do_events(s.ui());
}

// The strongest favourite first: the margin after the home advantage and
// before rounding, in tenths; a game without a prediction keys 0, after
// every predicted game.
float sortKey(Session& s, int32_t game) {
    // The prediction must run first, since PredictedMargin[2] is read after it. A margin of 6.53
    // for either team keys -65, so larger margins sort earlier.
    const GamePrediction p = PMS_PredictGame(s, game, EmptySituation);
    if (p.margin == kNoPrediction || p.winner == 0) return 0;
    return static_cast<float>(roundEven(-std::fabs(double{s.formulas.PredictedMargin[2]}) * 10));
}

Html atHome(const GameRecord& g, int16_t team) { return team == g.Home ? Html("at ") : Html(); }

const char* gradeWord(int16_t result) {
    switch (result) {
        case grade::Won: return "WON";
        case grade::Lost: return "LOST";
        case grade::Push: return "PUSH";
        default: return "";
    }
}

// The formula's favourite against the game's line (the home team's
// handicap in points): the visitor covers by beating it, the home team by
// beating its negation.
int16_t favouriteAgainstLine(const GameRecord& g, const GamePrediction& p, float line) {
    if (std::fabs(line) == kNoPrediction || p.sideResult == grade::None) return grade::None;
    const int m = p.winnerPoints - p.loserPoints;
    // With a line of 3.5, a visitor picked and winning by 7 covers; with -3, a home pick winning
    // by 3 pushes. m is negative when the pick lost: a visitor losing by 3 still covers a line of
    // -3.5.
    const float by = p.winner == g.Visitor ? line : -line;
    return m > by ? grade::Won : m == by ? grade::Push : grade::Lost;
}

Html pickRow(Session& s, int32_t game, int16_t value, int32_t& total) {
    const SeasonDb& db = s.season;
    const GameRecord& g = db.GameTable.at(static_cast<size_t>(game));
    const GamePrediction p = PMS_PredictGame(s, game, EmptySituation);
    const Html pick = Html::text(formatNumber(value, "00"));
    Html row = "<TR>" + cell(Html::text(FN_DayTitle(g.Date))) + cell(teamLink(db, p.winner, atHome(g, p.winner)));
    row += cell(Html::text(p.margin != kNoPrediction ? formatNumber(p.margin, "##0.0") : std::string("NL")));
    row += cell(teamLink(db, p.loser, atHome(g, p.loser))) + cell(pick);
    // The value is earned only when the game was played and the pick won by at least one point; a
    // tie adds nothing.
    if (g.played() && p.winnerPoints - p.loserPoints >= 1) {
        row += cell(pick);
        total += value;
    } else {
        row += "<TD>--</TD>";
    }
    const Html score = Html::text(FN_ScorePairText(p.winnerPoints, p.loserPoints));
    row += cell(score);
    row += p.straightUpResult == grade::None ? cell(score + "&nbsp;") : cell(Html::text(gradeWord(p.straightUpResult)));
    const float line = g.Line.at(static_cast<size_t>(s.settings.Default_Lines)) / 10.0f;
    // The stored line is in tenths and a positive one favours the visitor: -35 names the home team
    // with 3.5. A line of 0 names the visitor.
    const Html favoured = line >= 0 ? teamPlace(db, g.Visitor) : "at " + teamPlace(db, g.Home);
    row += cell(favoured + " -" + Html::text(FN_SpreadText(std::fabs(line))) + "&nbsp;");
    const int16_t ats = favouriteAgainstLine(g, p, line);
    row += cell(ats == grade::None ? Html("--- ") : Html::text(std::string(gradeWord(ats)) + " "));
    return row + "</TR>";
}

}  // namespace

void MD_PoolPicks(Session& s) {
    ViewsState& views = s.views;
    if (views.PoolPicksBusy) return;
    BusyFlag busy(views.PoolPicksBusy);
    WaitCursor wait(s.ui());
    PI_HideView(s);
    SeasonDb& db = s.season;
    const int16_t n = s.profile.gamesForDate(db, db.Current_Date);
    // Leaves before moveToDate, so without games the current date stays and games.front() is not
    // reached.
    if (n <= 0) {
        MD_Switch(s, view::None);
        return;
    }
    // WeekGames is read from entry 1. The games are copied before moveToDate rebuilds the team
    // lists.
    const std::vector<int32_t> games(db.WeekGames.begin() + 1, db.WeekGames.begin() + 1 + n);
    moveToDate(s, db.GameTable.at(static_cast<size_t>(games.front())).Date);

    Html page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0><CENTER>") + kFont + "<H3>" +
                predictPageTitle(s, "Pool Picks") + "</H3>" + kFont +
                "<TABLE BORDER=1 CELLPADDING=3 CELLSPACING=0 WIDTH=100%><TR>";
    for (const Html& head : {Html("Date"), Html("Zembra Favorite"), Html("By"), Html("Zembra Underdog"),
                            Html("Pick Value"), Html("Total"), Html("Score"), Html("Result SUR"), Html("Line"),
                            Html("Result ATS")})
        page += "<TD ALIGN=\"LEFT\">" + kFont + "<B>" + head + "</B></TD>";
    page += "</TR>";

    SortBuffers& b = s.sort;
    b.resize(games.size());
    for (int16_t k = 1; k <= n; ++k) {
        b.SortValues[static_cast<size_t>(k)] = sortKey(s, games[static_cast<size_t>(k - 1)]);
        b.SortIndex[static_cast<size_t>(k)] = games[static_cast<size_t>(k - 1)];
    }
    UT_SortValuesWithIndex(b, n);
    // Copied out of the session's shared sort buffers before the rows run their predictions.
    const std::vector<int32_t> order(b.SortIndex.begin() + 1, b.SortIndex.end());

    int32_t won = 0;
    {
        WideWindow window(s);
        // With 16 games the first row is worth 16 and the last 1. The formula has its own window
        // again when this block ends, before the page is shown.
        for (int16_t i = 1; i <= n; ++i)
            page += pickRow(s, order[static_cast<size_t>(i - 1)], static_cast<int16_t>(n - i + 1), won);
    }
    page += "</TABLE><P>Total = " + Html::text(formatNumber(won, "###")) + "</P></BODY></HTML>";
    PI_ShowDefaultPage(s);
    s.output.page.buffer.replace(page);
    PI_ShowView(s);
}

}  // namespace zb
