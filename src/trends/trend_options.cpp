/*
 * Backs the trend option window by reading and writing the session's Settings directly. Activation
 * normalises the stored sigma and builds the texts shown, the choose functions write at once, and
 * accepting parses the boxes. A list entry i stands for 1 + i / 2 sigma throughout.
 */
#include "trends/trend_options.h"

#include <algorithm>

#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {
constexpr int kSigmaEntries = 7;
constexpr int kTwoSigma = 2;
}  // namespace

std::vector<std::string> sigmaEntries() {
    std::vector<std::string> e;
    for (int i = 0; i < kSigmaEntries; ++i) e.push_back(generalText(1 + 0.5 * i) + " sigma");
    return e;
}

void chooseSigma(Settings& t, int entry) {
    t.SigTestStd = 1 + entry / 2.0;
}

void chooseDefaultMethod(Settings& t) {
    t.SigTestMethod = 1;
    chooseSigma(t, kTwoSigma);
}

void chooseSigmaMethod(Settings& t) {
    t.SigTestMethod = 2;
}

TrendOptionsView activateTrendOptions(Settings& t) {
    TrendOptionsView v;
    // A sigma off the list (an edited settings file) takes the nearest entry.
    const double entry = std::clamp((t.SigTestStd - 1) * 2, 0.0, kSigmaEntries - 1.0);
    // A stored 2.6 gives 3.2, so entry 3, and chooseSigma then writes 2.5 back to the settings.
    v.sigmaEntry = roundEven<int>(entry);
    chooseSigma(t, v.sigmaEntry);
    v.defaultMethod = t.SigTestMethod == 1;
    v.sigmaEnabled = !v.defaultMethod;
    // Method 1 overrides whatever sigma was stored, so this must follow the rounding above.
    if (v.defaultMethod) {
        v.sigmaEntry = kTwoSigma;
        chooseSigma(t, kTwoSigma);
    }
    v.badPct = formatNumber(t.GoodBad_badpct, "0.000");
    v.goodPct = formatNumber(t.GoodBad_goodpct, "0.000");
    v.games = std::to_string(t.GoodBad_ngames);
    return v;
}

void acceptTrendOptions(Session& s, const std::string& badPct, const std::string& goodPct, const std::string& games) {
    Settings& t = s.settings;
    double v = 0;
    // The limits are exclusive: 0 and 0.5 are both refused.
    if (parseDouble(badPct, v) && v > 0 && v < 0.5) t.GoodBad_badpct = static_cast<float>(v);
    if (parseDouble(goodPct, v) && v > 0.5 && v < 1) t.GoodBad_goodpct = static_cast<float>(v);
    if (parseDouble(games, v) && v > 2 && v < 99) {
        // The range is tested before rounding, so 2.5 passes and is stored as 2.
        t.GoodBad_ngames = roundEven<int16_t>(v);
        FMS_MarkRecentFormStale(s.season);
    }
    s.ui().dialog.DialogResult = 1;
}

}  // namespace zb
