#include "views/platinum_summary.h"

#include <algorithm>
#include <vector>

#include "consensus/consensus_run.h"
#include "formulas/backtest.h"
#include "formulas/formula_cache.h"
#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/progress.h"
#include "season/season_load.h"
#include "season/sorting.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/analysis_cells.h"
#include "views/platinum_page.h"
#include "views/platinum_parts.h"
#include "views/ranked_recipe.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
const Html kBlueBold = "<FONT COLOR=\"Blue\" FACE=\"Arial\" SIZE=\"2\"><B>";
const char* const kClassLabels[4] = {"", "Platinum Play", "Strong Play", "Possible Play"};

Html resultText(int16_t result) {
    return result == 1 ? Html("WON") : result == 2 ? Html("LOST") : result == 3 ? Html("PUSH") : Html("---");
}

// The recommendation and result cells of one kind, counting a decided
// result into its table.
Html verdictCells(const Html& recommendation, int16_t grade, int16_t result, PlatinumCounts& counts) {
    if (grade < 1 || grade > 3) return "<TD>" + kFont + "No recommendation</TD><TD>" + kFont + "---</TD>";
    if (result >= 1 && result <= 3) ++counts[static_cast<size_t>(grade)][static_cast<size_t>(result)];
    const bool blue = grade == platinum_class::Pick;
    const Html open = blue ? kBlueBold : kFont, close = blue ? Html("</B></FONT>") : Html();
    return "<TD>" + open + recommendation + " is a " + Html::text(kClassLabels[grade]) + close + "</TD><TD>" + open +
           resultText(result) + close + "</TD>";
}

Html recordLines(const char* kind, const PlatinumCounts& t) {
    Html text;
    for (int16_t c = 1; c <= 3; ++c) {
        const std::array<int32_t, 4>& r = t[static_cast<size_t>(c)];
        text += Html::text(std::string(kind) + " Record on " + kClassLabels[c] + "s") + "<BR>" +
                Html::text(std::to_string(r[1]) + "-" + std::to_string(r[2]) + "-" + std::to_string(r[3])) + "<BR>";
    }
    return text;
}

std::vector<int32_t> gamesOfDate(Session& s) {
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(s.season, s.sort, s.settings.Default_Lines, count, first);
    std::vector<int32_t> games;
    for (int16_t k = 1; k <= count; ++k) games.push_back(first + s.sort.SortIndex[static_cast<size_t>(k)] - 1);
    return games;
}

Html summaryPage(Session& s, bool plain, int32_t* rebuilds) {
    SeasonDb& db = s.season;
    PlatinumTallies& tally = s.views.PlatinumTally;
    Html page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + kFont +
                "<CENTER><H3>Zembra Platinum Pick Summary</H3><TABLE BORDER=0><TR><TD ALIGN=CENTER>" + kFont +
                Html::text(FN_DateCaption(db.Current_Date)) + "</TD></TR></TABLE><BR>" +
                "<TABLE WIDTH=90% BORDER=1 CELLPADDING=2 CELLSPACING=1><TR>";
    for (const char* head : {"Game", "ATS Recommendation", "ATS Result", "OU Recommendation", "OU Result"})
        page += "<TD><B>" + kFont + Html::text(head) + "</B></TD>";
    page += "</TR>";
    // The games of one date share their team database builds.
    LoopShare share;
    for (int32_t game : gamesOfDate(s)) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
        ViewSubjects& j = s.shell.subjects;
        j.PlatinumGame = game;
        j.PlatinumVisitor = g.Visitor;
        j.PlatinumHome = g.Home;
        platinumPageRun(s, true, &share, plain);
        page += platinumSummaryRow(db, game, s.settings.Default_Lines, s.views.PlatinumResult, tally);
    }
    if (rebuilds) *rebuilds += share.rebuilds.count();
    return page + "</TABLE><BR>" + platinumRecordLines(tally) + "</CENTER></FONT></BODY></HTML>";
}

constexpr RankedColumn kColumns[] = {
    {"Date", 0, 20, 0},         {"Platinum ATS", 33, 12, 0}, {"Strong ATS", 33, 8, 0}, {"Possible ATS", 33, 12, 0},
    {"Platinum OU", 33, 8, 0},  {"Strong OU", 1, 8, 0},      {"Possible OU", 33, 12, 0},
};

void setUpGrid(Session& s, int32_t dates) {
    PI_InitGrid(s, static_cast<int16_t>(dates + 2), 7, 0, true);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, "Analyze Platinum Picks", 3, 1, 0, 1, 1);
    setGridColumns(s, kColumns);
}

std::string recordCell(const std::array<int32_t, 4>& r) { return FN_RecordPctText(r[1], r[2], r[3]); }

void fillRow(Session& s, int16_t row, const std::string& first, const PlatinumTallies& t) {
    PI_SetCell(s, row, 1, first);
    for (int16_t c = 1; c <= 3; ++c) {
        PI_SetCell(s, row, static_cast<int16_t>(1 + c), recordCell(t.ats[static_cast<size_t>(c)]));
        PI_SetCell(s, row, static_cast<int16_t>(4 + c), recordCell(t.ou[static_cast<size_t>(c)]));
    }
}

void add(PlatinumCounts& into, const PlatinumCounts& more) {
    for (size_t c = 1; c <= 3; ++c)
        for (size_t r = 1; r <= 3; ++r) into[c][r] += more[c][r];
}

void analyze(Session& s, int16_t count, bool plain, int32_t* rebuilds) {
    SeasonDb& db = s.season;
    BusyFlag busy(s.shell.AnalysisBusy);
    PI_HideView(s);
    const BacktestRange range = backtestRange(db, count);
    const int32_t dates = range.start < 1 ? 0 : std::max(0, range.count);
    setUpGrid(s, dates);
    PlatinumTallies totals;
    {
        MeterLoop meter(s.ui(), "Analyzing Platinum Picks...");
        int32_t p = range.start;
        for (int32_t j = 1; j <= dates && p >= 1; ++j, --p) {
            const int16_t date = static_cast<int16_t>(db.DateIndex[static_cast<size_t>(p)].Date);
            FMS_SetCurrentDate(db, date);
            FMS_AdjustDatabase(s, s.shell.CurrentView);
            platinumSummaryRun(s, -1, plain, rebuilds);
            add(totals.ats, s.views.PlatinumTally.ats);
            add(totals.ou, s.views.PlatinumTally.ou);
            fillRow(s, static_cast<int16_t>(j + 1), FN_DayTitleL(date), s.views.PlatinumTally);
            if (!meter.step(j, dates)) break;
        }
    }
    fillRow(s, 1, "ALL DATES", totals);
}

}  // namespace

Html platinumSummaryRow(const SeasonDb& db, int32_t game, int16_t lineSet, const PlatinumResultBlock& r,
                        PlatinumTallies& tally) {
    const GameRecord& g = db.GameTable.at(static_cast<size_t>(game));
    Html row = "<TR><TD>" + kFont + "<A HREF=\"VUVEDA-MODE_PLATINUM_PAGE-" + Html::number(game) + "\">" +
               Html::text(platinumGameText(db, g, lineSet)) + "</A></TD>";
    const int16_t team = r[platinum::AtsTeam];
    const bool ours = team != 0 && (team == g.Visitor || team == g.Home);
    row += verdictCells(ours ? teamPlace(db, team) : Html(), ours ? r[platinum::AtsClass] : int16_t{0},
                        r[platinum::AtsResult], tally.ats);
    const int16_t side = r[platinum::OuSide];
    const int16_t ouClass = side == 1 || side == 2 ? r[platinum::OuClass] : int16_t{0};
    row += verdictCells(side == 1 ? Html("The OVER") : Html("The UNDER"), ouClass, r[platinum::OuResult], tally.ou);
    return row + "</TR>";
}

Html platinumRecordLines(const PlatinumTallies& tally) {
    return recordLines("ATS", tally.ats) + recordLines("OU", tally.ou);
}

std::string platinumGameText(const SeasonDb& db, const GameRecord& g, int16_t lineSet) {
    const size_t set = static_cast<size_t>(lineSet);
    const std::string visitor = db.TeamTable.at(static_cast<size_t>(g.Visitor)).Place;
    const std::string home = db.TeamTable.at(static_cast<size_t>(g.Home)).Place;
    const int16_t line = g.Line.at(set), total = g.Total.at(set);
    if (std::abs(line / 10) == 99) return visitor + " at " + home + " (NL)";
    const std::string ou = ", OU " + (total == 0 ? std::string("NL") : plainPoints(total / 10.0f));
    if (line == 0) return visitor + " PK at " + home + ou;
    float visitorLine = -line / 10.0f;
    std::string signedLine = FN_SignedTenths(visitorLine);
    signedLine.erase(std::remove(signedLine.begin(), signedLine.end(), ' '), signedLine.end());
    return visitor + " " + signedLine + " at " + home + ou;
}

void MD_PlatinumSummary(Session& s, int16_t mode) { platinumSummaryRun(s, mode, false, nullptr); }

void MD_AnalyzePlatinum(Session& s, int16_t count) { platinumAnalysisRun(s, count, false, nullptr); }

void platinumSummaryRun(Session& s, int16_t mode, bool plain, int32_t* rebuilds) {
    const FormulaCacheRun files(s.formulaFiles);
    s.views.PlatinumTally = {};
    if (mode != 0) {
        summaryPage(s, plain, rebuilds);
        return;
    }
    WaitCursor wait(s.ui());
    PI_HideView(s);
    PI_BeginHTML(s.output, 2, 1);
    const Html page = summaryPage(s, plain, rebuilds);
    s.output.page.buffer.replace(page);
    PI_ShowView(s);
}

void platinumAnalysisRun(Session& s, int16_t count, bool plain, int32_t* rebuilds) {
    if (s.shell.AnalysisBusy != 0) return;
    // Each formula file is looked at once for all the dates.
    const FormulaCacheRun files(s.formulaFiles);
    const AnalysisKeeper kept(s);
    const Settings significance = s.settings;
    ErrorInfo error;
    bool ok = false;
    {
        WaitCursor wait(s.ui());
        try {
            analyze(s, count, plain, rebuilds);
            ok = true;
        } catch (...) {
            error = currentErrorInfo();
        }
        kept.putBack(s);
        s.settings.SigTestMethod = significance.SigTestMethod;
        s.settings.SigTestStd = significance.SigTestStd;
        s.settings.SigTestMin = significance.SigTestMin;
        main_do_events(s.ui());
    }
    if (!ok) return reportAnalysisFailure(s, error, "MD_AnalyzePlatinum");
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, "Analyze Platinum Picks", 3, 1, 0, 1, 1);
    UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
    PI_ShowView(s);
}

}  // namespace zb
