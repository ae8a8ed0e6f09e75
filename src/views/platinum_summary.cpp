/*
 * Turns the Platinum verdicts of a date's games into a page of recommendations, results and
 * records, or into a grid of such records over many past dates. Each game's page run leaves its
 * verdicts in PlatinumResult, and the row made from them counts decided results into
 * PlatinumTally. The grid repeats this per date in tally mode: the first date runs on the calling
 * thread and, with more than one thread, the rest run on workers with their own session copies.
 * Their tallies are then added in date order on the calling thread. Each summary run clears
 * PlatinumTally, so it must be read before the next.
 */
#include "views/platinum_summary.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <new>
#include <utility>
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
#include "season/ordered_steps.h"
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

// Results are 1 won, 2 lost and 3 push; any other number reads as dashes.
Html resultText(int16_t result) {
    return result == 1 ? Html("WON") : result == 2 ? Html("LOST") : result == 3 ? Html("PUSH") : Html("---");
}

// The recommendation and result cells of one kind, counting a decided
// result into its table.
Html verdictCells(const Html& recommendation, int16_t grade, int16_t result, PlatinumCounts& counts) {
    // A class outside 1 to 3 counts nothing, whatever the result, and never reaches the arrays it
    // would index. Otherwise the class picks the row and the result the column: a lost class 2
    // play adds one to counts[2][2].
    if (grade < 1 || grade > 3) return "<TD>" + kFont + "No recommendation</TD><TD>" + kFont + "---</TD>";
    if (result >= 1 && result <= 3) ++counts[static_cast<size_t>(grade)][static_cast<size_t>(result)];
    const bool blue = grade == platinum_class::Pick;
    const Html open = blue ? kBlueBold : kFont, close = blue ? Html("</B></FONT>") : Html();
    return "<TD>" + open + recommendation + " is a " + Html::text(kClassLabels[grade]) + close + "</TD><TD>" + open +
           resultText(result) + close + "</TD>";
}

// Each class gives a label and then won-lost-push: 5 wins, 3 losses and 1 push read 5-3-1.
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
    // SortIndex starts at 1 and holds positions counted from 1 within the date: with the first
    // game at 40, position 3 is game 42.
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
        // The page run has no game argument and finds its game through the session, so the
        // subjects must be set before it.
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
    // Row 1 is the totals and the dates start at row 2, so the last row written is dates + 1: 5
    // dates fill rows 1 to 6 of 7.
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

// One date summarised in tally mode on `s`: its tallies are PlatinumTally.
void summariseDate(Session& s, int16_t date, bool plain, int32_t* rebuilds) {
    // The date is set before the database is adjusted to it, and both come before the run, which
    // lists the current date's games.
    FMS_SetCurrentDate(s.season, date);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    platinumSummaryRun(s, -1, plain, rebuilds);
}

// What a worker's session shows: nothing. Its messages are kept for the
// window's thread to show after the run.
class WorkerUi final : public platform::Ui {
public:
    int msgBox(const std::string& text, int, const std::string&) override {
        messages.push_back(text);
        return 1;  // OK
    }
    void doEvents() override {}
    void setStatus(const std::string&) override {}
    void showMeter(const std::string&) override {}
    void setMeter(const std::string&, int) override {}
    void hideMeter() override {}
    void setHourglass(bool) override {}
    // Questions get a fixed answer at once, so that a worker does not stop to wait for a user.
    int yesNo(const std::string&, const std::string&) override { return 0; }
    int yesNoCancel(const std::string&, const std::array<std::string, 3>&) override { return 3; }
    int getInput(const std::string&, const std::string&) override { return 0; }
    int selectFromList(const std::string&, const std::vector<std::string>&) override { return 0; }
    void showNotice(Notice, bool) override {}
    void postTask(std::function<void()>) override {}
    void endProgram() override {}

    std::vector<std::string> messages;
};

// A worker's own copy of the session, which shows nothing.
struct WorkerSession {
    // The copy is handed the original's clock, http and protect services; only the user interface
    // is its own.
    explicit WorkerSession(const Session& s)
        : session(s.profile.edition, platform::Services{ui, s.services.clock, s.services.http, s.services.protect}) {
        Session& w = session;
        w.profile = s.profile;
        w.season = s.season;
        w.sort = s.sort;
        w.formulas = s.formulas;
        w.formulaFiles = s.formulaFiles;
        w.settings = s.settings;
        w.fonts = s.fonts;
        w.consensus = s.consensus;
        w.shell = s.shell;
        w.wizard = s.wizard;
        w.views = s.views;
        w.trends = s.trends;
    }
    // Declared before the session, which is built with it and must be destroyed before it.
    WorkerUi ui;
    Session session;
};

// What a worker made of one date.
struct DateRun {
    enum class State { NotRun, Done, Failed };
    State state = State::NotRun;
    PlatinumTallies tally;
    int32_t rebuilds = 0;
    std::vector<std::string> messages;  // those its summary would have shown
    std::exception_ptr error;
    size_t worker = 0;
};

// The dates after the first on worker threads, each worker on its own copy
// of the session, taking the dates in order. A date is summarised whole: a
// cancel ends the run after the dates in progress.
class DateRuns {
public:
    // Date 0 is the caller's, so the steps start at 1 and there are no more workers than steps: 3
    // dates and 8 threads give 2 workers. The session and the date list are held by reference and
    // must outlive this object.
    DateRuns(const Session& s, const std::vector<int16_t>& dates, bool plain, int threads)
        : session_(s), dates_(dates), plain_(plain), runs_(dates.size()),
          sessions_(static_cast<size_t>(std::max(1, std::min<int>(threads, static_cast<int>(dates.size()) - 1)))),
          steps_(1, static_cast<int32_t>(dates.size()) - 1) {
        steps_.start(
            static_cast<int>(sessions_.size()), [this](int i) { return copy(i); },
            [this](int i, int32_t j) { return run(static_cast<size_t>(i), static_cast<size_t>(j)); });
    }

    bool wait(std::chrono::milliseconds time) { return steps_.wait(time); }
    int32_t done() const { return steps_.done(); }
    void cancel() { steps_.cancel(); }
    // Once every worker has ended: date j at j (the first is not theirs).
    const std::vector<DateRun>& runs() const { return runs_; }
    // What the worker of date j left, as one thread leaves it after that date.
    const Session& sessionOf(size_t j) const { return sessions_[runs_[j].worker]->session; }

private:
    // Always true: a worker without its copy fails the dates it takes.
    bool copy(int i) {
        try {
            // This reads the caller's session, which must stay unchanged until the workers have
            // their copies.
            sessions_[static_cast<size_t>(i)] = std::make_unique<WorkerSession>(session_);
        } catch (...) {
        }
        return true;
    }

    OrderedSteps::Outcome run(size_t worker, size_t j) {
        // runs_ has its full size from the start and a date belongs to one worker, so workers
        // write to separate entries.
        DateRun& run = runs_[j];
        run.worker = worker;
        WorkerSession* own = sessions_[worker].get();
        try {
            if (!own) throw std::bad_alloc();
            summariseDate(own->session, dates_[j], plain_, &run.rebuilds);
            // Copied out now, because the worker's next date clears PlatinumTally.
            run.tally = own->session.views.PlatinumTally;
            run.state = DateRun::State::Done;
        } catch (...) {
            run.error = std::current_exception();
            run.state = DateRun::State::Failed;
        }
        // Taken after a failure too, and exchanged for an empty list so that the next date starts
        // without them.
        if (own) run.messages = std::exchange(own->ui.messages, {});
        return run.state == DateRun::State::Done ? OrderedSteps::Outcome::Done : OrderedSteps::Outcome::Failed;
    }

    const Session& session_;
    const std::vector<int16_t>& dates_;
    const bool plain_;
    std::vector<DateRun> runs_;
    std::vector<std::unique_ptr<WorkerSession>> sessions_;
    OrderedSteps steps_;  // last: its workers end first
};

void analyze(Session& s, int16_t count, bool plain, int32_t* rebuilds) {
    SeasonDb& db = s.season;
    BusyFlag busy(s.shell.AnalysisBusy);
    PI_HideView(s);
    const BacktestRange range = backtestRange(db, count);
    const int32_t dates = range.start < 1 ? 0 : std::max(0, range.count);
    setUpGrid(s, dates);
    // The dates from the most recent back, as far as the date index goes.
    std::vector<int16_t> list;
    // DateIndex starts at 1, so the list can be shorter than dates: start 3 with 5 dates gives
    // indexes 3, 2 and 1.
    for (int32_t j = 1, p = range.start; j <= dates && p >= 1; ++j, --p)
        list.push_back(static_cast<int16_t>(db.DateIndex[static_cast<size_t>(p)].Date));
    PlatinumTallies totals;
    const auto keep = [&](size_t j, const PlatinumTallies& t) {
        add(totals.ats, t.ats);
        add(totals.ou, t.ou);
        fillRow(s, static_cast<int16_t>(j + 2), FN_DayTitleL(list[j]), t);
    };
    // The plain form reads every file for every game: on one thread.
    const int threads = plain ? 1 : workerThreads(s.views.AnalysisThreads);
    std::vector<std::string> messages;
    std::exception_ptr failure;
    {
        MeterLoop meter(s.ui(), "Analyzing Platinum Picks...");
        // The first date on the window's thread, which reads the formula
        // files (reporting those it cannot read) for the workers.
        bool goOn = true;
        size_t j = 0;
        // With one thread this loop takes the whole list; with more it stops after date 0 and
        // leaves j at 1. A date is kept before the meter is asked, so a cancel still counts the
        // date just finished.
        for (; j < list.size() && goOn && (j == 0 || threads == 1); ++j) {
            summariseDate(s, list[j], plain, rebuilds);
            keep(j, s.views.PlatinumTally);
            goOn = meter.step(static_cast<long long>(j) + 1, dates);
        }
        if (goOn && j < list.size()) {
            // Comes before the workers start, since they copy the session with what this leaves in
            // it.
            platinumReadFormulas(s);
            DateRuns runs(s, list, plain, threads);
            while (!runs.wait(OrderedSteps::kPoll))
                if (!meter.step(1 + runs.done(), dates)) runs.cancel();
            meter.step(1 + runs.done(), dates);
            size_t last = 0;
            // Taken in list order, not in order of finishing, so the failure rethrown is that of
            // the earliest failed date. Its messages are kept, but its tally is not.
            for (size_t k = 1; k < list.size() && !failure; ++k) {
                const DateRun& run = runs.runs()[k];
                if (run.state == DateRun::State::NotRun) break;
                messages.insert(messages.end(), run.messages.begin(), run.messages.end());
                if (run.state == DateRun::State::Failed) {
                    failure = run.error;
                    break;
                }
                keep(k, run.tally);
                if (rebuilds) *rebuilds += run.rebuilds;
                last = k;
            }
            // What the page and the summary leave behind is that of the
            // last date summarised, as on one thread.
            if (!failure && last > 0) {
                // With no failure, `last` is the latest date taken, so its worker's session has
                // not moved on to another one. If `last` is 0 no worker date was kept, and the
                // session stays as the first date left it.
                const Session& w = runs.sessionOf(last);
                s.views.PlatinumTally = w.views.PlatinumTally;
                s.views.PlatinumResult = w.views.PlatinumResult;
                s.shell.subjects = w.shell.subjects;
                s.trends = w.trends;
                s.sort = w.sort;
            }
        }
    }
    // Comes before the rethrow, so that the messages are shown even when a date failed.
    showEachOnce(s, messages);
    if (failure) std::rethrow_exception(failure);
    fillRow(s, 1, "ALL DATES", totals);
}

}  // namespace

Html platinumSummaryRow(const SeasonDb& db, int32_t game, int16_t lineSet, const PlatinumResultBlock& r,
                        PlatinumTallies& tally) {
    const GameRecord& g = db.GameTable.at(static_cast<size_t>(game));
    Html row = "<TR><TD>" + kFont + "<A HREF=\"VUVEDA-MODE_PLATINUM_PAGE-" + Html::number(game) + "\">" +
               Html::text(platinumGameText(db, g, lineSet)) + "</A></TD>";
    const int16_t team = r[platinum::AtsTeam];
    // The class holds only for a team playing in this game; 0 or another team's number gives class
    // 0, which reads as no recommendation and is not counted.
    const bool ours = team != 0 && (team == g.Visitor || team == g.Home);
    row += verdictCells(ours ? teamPlace(db, team) : Html(), ours ? r[platinum::AtsClass] : int16_t{0},
                        r[platinum::AtsResult], tally.ats);
    const int16_t side = r[platinum::OuSide];
    const int16_t ouClass = side == 1 || side == 2 ? r[platinum::OuClass] : int16_t{0};
    // Any side but 1 is named the under, but unless it is 2 the class is 0 and the name is not
    // used.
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
    // Lines are in tenths, and the whole-number division makes 990 to 999, of either sign, mean no
    // line. The total is then left out too.
    if (std::abs(line / 10) == 99) return visitor + " at " + home + " (NL)";
    const std::string ou = ", OU " + (total == 0 ? std::string("NL") : plainPoints(total / 10.0f));
    if (line == 0) return visitor + " PK at " + home + ou;
    // The sign is turned to the visitor's side: a stored -35 becomes 3.5 for the visitor.
    float visitorLine = -line / 10.0f;
    std::string signedLine = FN_SignedTenths(visitorLine);
    signedLine.erase(std::remove(signedLine.begin(), signedLine.end(), ' '), signedLine.end());
    return visitor + " " + signedLine + " at " + home + ou;
}

void MD_PlatinumSummary(Session& s, int16_t mode) { platinumSummaryRun(s, mode, false, nullptr); }

void MD_AnalyzePlatinum(Session& s, int16_t count) { platinumAnalysisRun(s, count, false, nullptr); }

void platinumSummaryRun(Session& s, int16_t mode, bool plain, int32_t* rebuilds) {
    const FormulaCacheRun files(s.formulaFiles);
    // The rows only add to the tally, so the counts of an earlier run must go first.
    s.views.PlatinumTally = {};
    if (mode != 0) {
        summaryPage(s, plain, rebuilds);
        return;
    }
    WaitCursor wait(s.ui());
    PI_HideView(s);
    PI_BeginHTML(s.output, 2, 1);
    // Built whole before it goes into the buffer, so an exception on the way puts no half-built
    // summary there.
    const Html page = summaryPage(s, plain, rebuilds);
    s.output.page.buffer.replace(page);
    PI_ShowView(s);
}

void platinumAnalysisRun(Session& s, int16_t count, bool plain, int32_t* rebuilds) {
    // Input let through during a run could start another; analyze holds the flag that stops it
    // here.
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
            // Kept rather than reported here, so that the state is put back and the wait cursor
            // ends before the failure is shown.
            error = currentErrorInfo();
        }
        kept.putBack(s);
        // Put back after success and failure alike; only these three settings are taken from the
        // copy.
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
