#pragma once
// The formula wizard's steps: what each page shows, where Next (after
// storing the page's choice) and Back lead, the check list of the manual
// mode, and the design run of step 6 (sample, stat choice, regression,
// betting window). The window draws the pages and hands in the choices.
//
//   step  page                                    Next                 Back
//   1     welcome                                 2
//   2     sample size in weeks                    3                    1
//   3     automatic or manual stats               5 (auto), 4 (manual) 2
//   4     tick 1 to 10 stats                      10                   3
//   5     number of stats to pick                 10                   3
//   10    sides or totals                         6                    3
//   6     the design run                          8                    3
//   8     the results                             9                    3
//   9     name and save                           1 (saved), else 9    8

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tuning/wizard_state.h"

namespace zb {

struct Session;

extern const std::array<const char*, kWizardParams> kWizardParamNames;

struct WizardPage {
    enum class Grid { None, Checks, Results };
    std::string title;  // empty: the frame keeps the caption it has
    std::string label2, label3, label4;
    std::vector<std::string> list;
    int listSelected = -1;               // row from 0
    std::array<std::string, 2> options;  // empty: no options; the first is selected
    Grid grid = Grid::None;
    std::vector<WizardResultRow> rows;  // the results grid
    bool nameBox = false;
    bool progress = false;  // the three bars, at 0
    bool back = false, next = false;
};

// The window's load: the parameter names, no stat ticked, step 1, and the
// current formula as the one to return to. Throws when the program is not
// set up for the wizard (not pro football, no data folder).
void Marvane_Load(Session& s);

// The page of WizardStep, with what showing it does: step 1 takes the
// folders, step 4 clears the ticks, step 8 adds the window found.
WizardPage Marvane_ShowStep(Session& s);

// The step Back leads to; 0 where there is no way back.
int16_t wizardBackStep(int16_t step);

struct WizardChoice {
    int listPosition = 0;  // 1-based entry of the list
    int option = 0;        // 0 the first option
    std::string name;      // the formula name typed
};
// Stores the page's choice and moves on; on step 9 the save, which stays
// at 9 when refused. Does nothing where Next is not offered.
void Marvane_Next(Session& s, const WizardChoice& choice);
void Marvane_Back(Session& s);

// Ticks or unticks a stat; an eleventh tick is refused (false).
bool Marvane_ToggleCheck(WizardState& m, int stat);

// The parameters reset before a design run.
void MV_SetZembraParameters(Session& s);

enum class DesignOutcome {
    Finished,    // the results are ready: Next leads to them
    SampleSize,  // a step failed after its message: the wizard is at step 2
    Close,       // no sample could be collected: the wizard closes
};
DesignOutcome Marvane_DesignFormula(Session& s);

}  // namespace zb
