#pragma once
// What the formula wizard (frmMarvane, pro football) keeps for the life of
// the program: its choices, the sample read back from the sample file, the
// chosen stats, the weights and result rows of the last regression, and the
// back end's betting-window tally. The window only shows this state; the
// step machine and the back end work on it without a window.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formulas/formula_record.h"
#include "shell/wizard_requests.h"
#include "tuning/matrix.h"

namespace zb {

inline constexpr int kWizardStats = 32;
inline constexpr int kWizardMaxPicks = 10;
inline constexpr int kWizardParams = 36;  // the 32 stats, home advantage, multiplier, the window
inline constexpr int kWindowCells = 31;   // half-point cells 0..30

// The regression sample: N games, 32 terms and one result value each.
struct WizardSample {
    int16_t N = 0;
    FloatMatrix RRX;         // rows 1..N, column s the term of stat s
    std::vector<float> RRY;  // 1..N; slot 0 unused
};

// Graded picks by their distance from the line in half points, cells
// 0..30; [cell][1] sides against the spread, [cell][2] totals.
struct WindowTally {
    using Column = std::array<std::array<int16_t, 3>, kWindowCells>;
    Column WindowWon{}, WindowLost{}, WindowPush{};
};

enum class StatMode { Automatic, Manual };
inline constexpr int16_t kSides = 1;
inline constexpr int16_t kTotals = 2;

struct WizardResultRow {
    std::string label, value;
};

// What the window gives the back end to show its work with: the three
// progress bars (1 sample, 2 stat choice, 3 betting window) and the
// " Done!" after the labels of the phases (2, 3, 4).
struct WizardDisplay {
    std::function<void(int bar, double percent)> bar;
    std::function<void(int label)> phaseDone;
};

struct WizardState {
    int16_t WizardStep = 1;       // 1..10, 7 unused
    int16_t weeksChoice = 0;      // 1..100; 0 before the first choice (17 is offered)
    int16_t WizardPickCount = 0;  // 1..10; 0 before the first choice (6 is offered)
    StatMode statMode = StatMode::Automatic;
    std::array<bool, kWizardStats + 1> checks{};  // 1..32
    int16_t checkedCount = 0;
    int16_t manualPickCount = 0;  // ticks when the user left the check page
    int16_t target = kSides;
    int16_t sampledTarget = 0;  // the target of the last collection
    std::array<std::string, kWizardParams> WizardParamNames;

    WizardSample sample;
    std::array<int16_t, kWizardMaxPicks + 1> WizardStats{};  // 1..K in choosing order, then 0
    int16_t WizardStatCount = 0;
    int16_t WizardSelectFailed = 0;
    std::array<float, kWizardStats + 1> WizardWeights{};  // 1..32, summing to 100
    std::vector<WizardResultRow> WizardResultRows;        // 0..K + 4; row 0 unused
    std::string appDir, dataDir;                          // taken at step 1
    // The folder of this program's scratch files (wizardScratchFolder());
    // the last copy of the state to go removes it with its files.
    std::shared_ptr<const std::string> scratchFolder;
    float lowerLineDiff = 0, upperLineDiff = 0;

    WindowTally tally;

    // The formula to make current again when the wizard is left with the
    // scratch formula current: the one current at opening, or the last
    // one saved (read again from its file where it can be).
    FormulaRecord returnFormula;
    bool designRunning = false;
    bool designFinished = false;  // the run of step 6 reached its end
    WizardDisplay display;
};

// Holds WizardRequest at a code while a back-end call runs and puts 0
// back on every way out.
class WizardRequestScope {
public:
    WizardRequestScope(WizardRequests& w, int16_t code) : w_(w) { w_.WizardRequest = code; }
    ~WizardRequestScope() { w_.WizardRequest = wizard::None; }
    WizardRequestScope(const WizardRequestScope&) = delete;
    WizardRequestScope& operator=(const WizardRequestScope&) = delete;

private:
    WizardRequests& w_;
};

inline void showWizardBar(const WizardState& m, int bar, double percent) {
    if (m.display.bar) m.display.bar(bar, percent);
}
inline void showWizardPhaseDone(const WizardState& m, int label) {
    if (m.display.phaseDone) m.display.phaseDone(label);
}

}  // namespace zb
