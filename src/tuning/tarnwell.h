#pragma once
// The batch tuner Tarnwell without its window: the target list and the
// order of the formulas it offers, the stop-limit lists, the limits text,
// the consensus groups it can load, and the batch that opens the tuner
// unattended for one formula after another.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formulas/formula_record.h"
#include "tuning/tuning_state.h"

namespace zb {

struct ConsensusData;
struct Session;

struct TarnwellTargetEntry {
    const char* text;
    int key;  // mode x 100 + order flag
};
inline constexpr TarnwellTargetEntry kTarnwellTargets[] = {{"Best ATS Units", 100},
                                                           {"Best Totals Units", 200},
                                                           {"Best SUR", 0},
                                                           {"Best ATS Percent", 400},
                                                           {"Best Totals Percent", 500}};

inline constexpr const char* kNoLimit = "No Limit";

// The entries of the four limit lists, "No Limit" last, and the default
// of each.
struct TarnwellLimitList {
    std::vector<std::string> entries;
    std::string defaultEntry;
};
TarnwellLimitList triesLimitList();
TarnwellLimitList minutesLimitList();
TarnwellLimitList unitsLimitList();
TarnwellLimitList percentLimitList();

// The formula files once read: FormulaNames 1..FormulaCount and the record
// of each (a record marked ReadFailed for a file that cannot be read).
struct FormulaShelf {
    std::vector<std::string> names;  // 1..n, slot 0 unused
    std::vector<FormulaRecord> records;
};
// Every formula of FormulaNames, through the parsed-formula cache: a file
// is read only when it changed since the last look. CurrentFormula is as
// before.
FormulaShelf readFormulaShelf(Session& s);

// The formulas the left list offers, by the target's key: untested ones
// first, then by the key's value (largest first when its order flag is 0,
// else smallest first), ties in list order; never "_TUNER_", a formula
// without a database method or one whose stored name is on `chosen`
// (compared without regard to case).
std::vector<std::string> tarnwellAvailable(const FormulaShelf& shelf, int key, const std::vector<std::string>& chosen,
                                           float juice);

// The limits text of a batch: "100 tries 5 minutes 60 percent ", empty when
// nothing limits the batch.
std::string tarnwellLimitsText(const TarnwellBatch& b);
// The value of a limit list's entry: its number, or `none` for "No Limit".
double limitValue(const std::string& entry, double none);

// "Consensus Group n:  name" for the twenty groups, each cut to 40
// characters.
std::vector<std::string> consensusGroupEntries(const ConsensusData& c);
// The formulas of group `group` (1..20) that FormulaNames holds, in member
// order; none for a group of fewer than two members.
std::optional<std::vector<std::string>> consensusGroupFormulas(const Session& s, int group);

// What a batch left to say at its end.
struct TarnwellOutcome {
    std::vector<std::string> unreadable;  // skipped: the file could not be read
    std::vector<std::string> unsaved;     // tuned, but the save failed
    std::vector<std::string> failed;      // the run stopped: "name: why"
};

struct TarnwellHooks {
    std::function<void(const std::string& status)> status;
    std::function<void(bool visible)> showWindow;
};

// Tunes each formula of `names` unattended, in order: reads it, shows the
// status, opens the tuner and, when the user interrupted it, asks whether
// to stop. TarnwellMode is set for the batch and cleared at its end.
TarnwellOutcome runTarnwellBatch(Session& s, const std::vector<std::string>& names, const std::string& limitsText,
                                 const TarnwellHooks& hooks);

// "Tarnwell completed.  Click OK to return to Zembra", with what the batch
// skipped or could not save.
std::string tarnwellCompletionText(const TarnwellOutcome& o);

}  // namespace zb
