#pragma once
// The trend option settings (frmSig, "Trend Option Settings"): how a record
// is judged significant and what makes a team good or bad. The choice of
// method and sigma takes effect while the window is open; the good/bad
// values only on OK.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;
struct Settings;

// The seven sigma entries: "1 sigma", "1.5 sigma", ... "4 sigma".
std::vector<std::string> sigmaEntries();

// What the window shows when it becomes active; the sigma choice is made
// at once (method 1 always means 2 sigma).
struct TrendOptionsView {
    bool defaultMethod = true;  // "Zembra default method (2 sigma)"
    bool sigmaEnabled = false;
    int sigmaEntry = 2;
    std::string badPct, goodPct, games;
};
TrendOptionsView activateTrendOptions(Settings& settings);

// The option buttons and the sigma list while the window is open.
void chooseDefaultMethod(Settings& settings);
void chooseSigmaMethod(Settings& settings);
void chooseSigma(Settings& settings, int entry);

// OK: each box that holds a number inside its range is taken (a games
// number rounded, halves to even, and the recent form worked out again);
// anything else is left as it was, without a word.
void acceptTrendOptions(Session& s, const std::string& badPct, const std::string& goodPct, const std::string& games);

}  // namespace zb
