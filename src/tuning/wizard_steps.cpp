/*
 * Runs the wizard as a step machine and carries out the design itself. Marvane_ShowStep turns the
 * current step into a page, Marvane_Next checks and stores the page's choice before moving on, and
 * Marvane_Back follows a fixed table. The forward path is 1, 2, 3, then 5 for automatic or 4 for
 * manual choice, then 10, 6, 8, 9, and 1 again after a save. On step 6 Marvane_DesignFormula works
 * from the stored choices, and Next leaves that step only once the run has set designFinished.
 */
#include "tuning/wizard_steps.h"

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "session/session.h"
#include "tuning/wizard_formula.h"
#include "tuning/wizard_sample.h"
#include "tuning/wizard_select.h"

namespace zb {

// Stat s is entry s - 1, so the order is part of the meaning: "Won/Loss Percent" is entry 27 and
// stat 28, the one sampleTerms treats separately.
const std::array<const char*, kWizardParams> kWizardParamNames = {
    "Points Scored",      "First Downs",     "Rushing Attempts", "Rushing Yards",
    "Passing Yards",      "Return Yards",    "Pass Completions", "Passing Attempts",
    "Interceptions",      "Times Sacked",    "Sack Yards",       "Punts",
    "Punting Yards",      "Fumbles",         "Fumbles Lost",     "Penalties",
    "Penalty Yards",      "FG Attempts",     "FG Made",          "Average TOP",
    "Pts Per 100 Yds",    "Yards per Game",  "Yards per Rush",   "Yards per Pass",
    "Yards per Punt",     "Passing Percent", "FG Percent",       "Won/Loss Percent",
    "Yards per Min Poss", "Yards per Play",  "Pts per Min Poss", "Pts per Play",
    "Home Field Pts",     "Pt Spread Mult",  "Lower Line Diff",  "Upper Line Diff"};

namespace {

constexpr int16_t kDefaultWeeks = 17;
constexpr int16_t kDefaultPicks = 6;
constexpr int16_t kMaxWeeks = 100;

// A page choosing a count from a list: "1 Weeks" to "100 Weeks", the last
// choice selected (or the offer before any).
WizardPage countPage(const char* title, const char* question, int n, const char* unit, int16_t chosen,
                     int16_t offered) {
    WizardPage p;
    p.title = title;
    p.label2 = question;
    for (int i = 1; i <= n; ++i) p.list.push_back(formatNumber(i, "##") + unit);
    // The list selection counts from 0 and the choices from 1: with no choice yet and 17 offered,
    // entry 16, "17 Weeks", is selected.
    p.listSelected = (chosen > 0 ? chosen : offered) - 1;
    p.back = p.next = true;
    return p;
}

// A page of two options, the first one selected.
WizardPage optionPage(const char* title, const char* question, const char* first, const char* second) {
    WizardPage p;
    p.title = title;
    p.label3 = question;
    p.options = {first, second};
    p.back = p.next = true;
    return p;
}

// Only the step changes; the stored choices stay, so the page comes up with the last number of
// weeks selected.
DesignOutcome backToSampleSize(WizardState& m) {
    m.WizardStep = 2;
    return DesignOutcome::SampleSize;
}

// Holds the flag true for the length of a scope, so early returns and exceptions also clear it. A
// flag left set would make Marvane_Back ignore every call and keep Marvane_Next on step 6.
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

}  // namespace

void Marvane_Load(Session& s) {
    if (s.profile.edition != Edition::PF || s.season.DataDir.empty()) throw ZbError(err::InvalidCall);
    WizardState& m = s.marvane;
    for (size_t i = 0; i < kWizardParamNames.size(); ++i) m.WizardParamNames[i] = kWizardParamNames[i];
    // The ticks are cleared, but the week and pick counts of an earlier run stay and are offered
    // again.
    m.checks = {};
    m.checkedCount = 0;
    m.WizardStep = 1;
    m.designFinished = false;
    // Taken at opening, before a design run can make another formula current.
    m.returnFormula = s.formulas.CurrentFormula;
}

// Showing a page also changes state: step 1 takes the folders, step 4 clears the ticks and step 6
// clears designFinished. Call it on entering a step, not merely to redraw one.
WizardPage Marvane_ShowStep(Session& s) {
    WizardState& m = s.marvane;
    WizardPage p;
    switch (m.WizardStep) {
        case 1:
            p.label3 = "Click 'Next' to continue, or 'Exit' at any time to Quit.";
            m.appDir = s.season.AppDir;
            m.dataDir = s.season.DataDir;
            p.next = true;
            break;
        case 2:
            p = countPage("Select Sample Size", "Enter the number of weeks to use in the sample size.", kMaxWeeks,
                          " Weeks", m.weeksChoice, kDefaultWeeks);
            break;
        case 3:
            p = optionPage("Automatic or Manual Selection of Stats", "How should the stat categories be selected?",
                           "Automatic Mode (Marvane picks the stats)", "Manual Mode (You pick the stats)");
            break;
        case 4:
            p.title = "Select Stats";
            p.label2 = "Click on the statistics you would like to include in the formula.";
            p.grid = WizardPage::Grid::Checks;
            // Coming back to this page starts from no ticks; manualPickCount still holds the
            // number from the last time it was left.
            m.checks = {};
            m.checkedCount = 0;
            p.back = true;
            break;
        case 5:
            p = countPage("Automatic Stat Selection", "Enter the number of stats to select:", kWizardMaxPicks, " Stats",
                          m.WizardPickCount, kDefaultPicks);
            break;
        case 10:
            p = optionPage("Optimize for Sides or Totals", "Do you want a Sides or Totals Formula?",
                           "Sides (optimize for ATS)", "Totals (optimize for Over/Unders)");
            break;
        case 6:
            p.title = "Formula Design in Progress";
            p.label2 = "Collecting Sample Data...";
            p.label3 = "Picking Statistics...";
            p.label4 = "Performing Regression/Optimization...";
            p.progress = true;
            // An earlier run must not let Next pass before the new one has finished, and for the
            // same reason the page offers no Next button.
            m.designFinished = false;
            p.back = true;
            break;
        case 8:
            p.title = "Formula Results";
            p.label2 = "Click 'Next' to save the formula below:";
            fillWindowRows(m);
            p.grid = WizardPage::Grid::Results;
            p.rows = wizardResultGrid(m);
            p.back = p.next = true;
            break;
        case 9:
            p.title = "Save Formula to File";
            p.label3 = "Enter the name of the formula to save:";
            p.nameBox = true;
            p.back = p.next = true;
            break;
        default:
            break;
    }
    return p;
}

// Going back from 4, 5, 6, 8 or 10 leads to the choice of mode, not to the page shown before: from
// 10 it is 3, never 4 or 5. The 0 for step 1 and unknown steps means stay.
int16_t wizardBackStep(int16_t step) {
    switch (step) {
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
        case 5:
        case 6:
        case 8:
        case 10:
            return 3;
        case 9:
            return 8;
        default:
            return 0;
    }
}

void Marvane_Back(Session& s) {
    WizardState& m = s.marvane;
    // The design run calls main_do_events between its phases, so a request to go back can arrive
    // in the middle of it.
    if (m.designRunning) return;
    if (const int16_t to = wizardBackStep(m.WizardStep)) m.WizardStep = to;
}

void Marvane_Next(Session& s, const WizardChoice& c) {
    WizardState& m = s.marvane;
    switch (m.WizardStep) {
        case 1:
            m.WizardStep = 2;
            break;
        case 2:
            // Positions count from 1, so 0, meaning nothing selected, is refused and the step
            // stays as it is.
            if (c.listPosition < 1 || c.listPosition > kMaxWeeks) return;
            m.weeksChoice = static_cast<int16_t>(c.listPosition);
            // A failure left over from an earlier selection would otherwise send the next run
            // straight back to this step.
            m.WizardSelectFailed = 0;
            m.WizardStep = 3;
            break;
        case 3:
            // Any option other than 0 counts as manual; step 10 treats its second option likewise.
            m.statMode = c.option == 0 ? StatMode::Automatic : StatMode::Manual;
            m.WizardStep = m.statMode == StatMode::Automatic ? 5 : 4;
            break;
        case 4:
            if (m.checkedCount < 1) return;
            m.manualPickCount = m.checkedCount;
            m.WizardStep = 10;
            break;
        case 5:
            if (c.listPosition < 1 || c.listPosition > kWizardMaxPicks) return;
            m.WizardPickCount = static_cast<int16_t>(c.listPosition);
            m.WizardStep = 10;
            break;
        case 10:
            m.target = c.option == 0 ? kSides : kTotals;
            m.WizardStep = 6;
            break;
        case 6:
            if (m.designFinished && !m.designRunning) m.WizardStep = 8;
            break;
        case 8:
            m.WizardStep = 9;
            break;
        case 9:
            // A save that returns false leaves the wizard on the name page, so another name can be
            // tried.
            if (Marvane_SaveFormula(s, c.name)) m.WizardStep = 1;
            break;
        default:
            break;
    }
}

bool Marvane_ToggleCheck(WizardState& m, int stat) {
    if (stat < 1 || stat > kWizardStats) return false;
    bool& tick = m.checks[static_cast<size_t>(stat)];
    // With ten ticks set, an eleventh is refused, but a set one can still be cleared, which brings
    // the count to 9. The count is kept equal to the number of ticks.
    if (!tick && m.checkedCount >= kWizardMaxPicks) return false;
    tick = !tick;
    m.checkedCount = static_cast<int16_t>(m.checkedCount + (tick ? 1 : -1));
    return true;
}

void MV_SetZembraParameters(Session& s) {
    WizardRequests& w = s.wizard;
    w.WizardWindowParams[0] = 0;
    w.WizardWindowParams[1] = wizard::ParameterReset;
    w.WizardWindowParams[2] = 0;
    // The request code is still set on return; the scope that Marvane_DesignFormula opens right
    // after the call is what puts it back.
    w.WizardRequest = wizard::ParameterReset;
}

DesignOutcome Marvane_DesignFormula(Session& s) {
    WizardState& m = s.marvane;
    WizardRequests& w = s.wizard;
    Running running(m.designRunning);
    m.designFinished = false;
    MV_SetZembraParameters(s);
    // Covers the early returns below, so the request code goes back to None whichever way the run
    // ends.
    WizardRequestScope reset(w, wizard::ParameterReset);
    w.WizardTarget = m.target;
    w.WizardSampleWeeks = m.weeksChoice;
    // The sample file is reused while both weeks and target match the last collection. Going from
    // 17 weeks of sides to 17 weeks of totals collects again, since terms and results both depend
    // on the target.
    if (w.WizardSampleWeeks != w.WizardSampledWeeks || m.target != m.sampledTarget) {
        int16_t result = 0;
        {
            WizardRequestScope request(w, wizard::SampleData);
            MV_GetSampleData(s, w.WizardSampleWeeks, result);
        }
        if (result != 0) {
            s.ui().msgBox("The sample data is incomplete!  Please check your database.", platform::mb::OkOnly,
                          "Zembra");
            return DesignOutcome::Close;
        }
        // Recorded only after success, so a failed collection is not mistaken for a usable one on
        // the next run.
        w.WizardSampledWeeks = w.WizardSampleWeeks;
        m.sampledTarget = m.target;
    }
    // Needed when the sample was reused: the inner scope that would have cleared the reset code
    // did not run then.
    w.WizardRequest = wizard::None;
    // The file is read even when it was just written, so fresh and reused samples take the same
    // path.
    if (!Marvane_ReadSampleFile(s)) return backToSampleSize(m);
    showWizardBar(m, 1, 100);
    showWizardPhaseDone(m, 2);
    main_do_events(s.ui());

    if (m.statMode == StatMode::Automatic) {
        Marvane_SelectStats(s, m.WizardPickCount);
        m.WizardStatCount = m.WizardPickCount;
    } else {
        m.WizardStats = {};
        int16_t k = 0;
        for (int stat = 1; stat <= kWizardStats; ++stat) {
            // Ticks on 3, 7 and 20 fill slots 1 to 3 in that order and give a count of 3. The
            // bound on k keeps the write inside the ten usable slots.
            if (m.checks[static_cast<size_t>(stat)] && k < kWizardMaxPicks)
                m.WizardStats[static_cast<size_t>(++k)] = static_cast<int16_t>(stat);
            showWizardBar(m, 2, stat * 100.0 / kWizardStats);
        }
        m.WizardStatCount = k;
    }
    showWizardPhaseDone(m, 3);
    if (m.WizardSelectFailed) {
        // Cleared before leaving, so that the next run is judged by its own selection.
        m.WizardSelectFailed = 0;
        return backToSampleSize(m);
    }
    // The betting window is searched only if the formula was built; a failure of either returns to
    // the sample size.
    if (!Marvane_BuildFormula(s) || !Marvane_FindBettingWindow(s)) return backToSampleSize(m);
    showWizardPhaseDone(m, 4);
    // Set as the last act of a complete run, because it is what opens the way to the results page.
    m.designFinished = true;
    return DesignOutcome::Finished;
}

}  // namespace zb
