#pragma once
// Rebuilds of the team database that a run over several formulas can
// share. A build depends only on its inputs: the date, the database method
// with its bookkeeping, the first date of the selection, the line set, the
// shift of the current date's lines and totals and the formula inputs the
// edition's build reads. Formulas that agree on all of these, one after
// another, need one build between them; the tables it leaves are the same.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "season/database_method.h"

namespace zb {

struct Session;

struct TeamDbBuildKey {
    int16_t date = 0;
    DatabaseMethod def;
    int16_t rangeStart = 0;
    int16_t lineSet = 0;
    int16_t lineShift = 0, totalShift = 0;
    bool hasFormula = false;
    std::vector<double> weights;  // the formula parameters the edition's build reads

    bool operator==(const TeamDbBuildKey& o) const;
};

TeamDbBuildKey teamDbBuildKey(const Session& s);

// The database method of the current formula as FMD_Data_Def and its
// caption, without building anything; method 0 changes neither.
void FMS_SetDataMethod(Session& s);

// What a database method asks for, as a run keeps it to give formulas
// without a method of their own the one in force when it began.
struct DatabaseRequest {
    int32_t Request_Method = 0;
    int32_t Number_Of_Games = 0;
    int16_t RangeStartDate = 0;
    std::string caption;
};
DatabaseRequest databaseRequest(const Session& s);
// Puts the request back; the bookkeeping of the last build stays as it is.
void restoreDatabaseRequest(Session& s, const DatabaseRequest& r);

// The rebuilds of one run. Each applyDataMethod stands for the forced
// rebuild of FMS_ApplyDataMethod, skipped when the key is that of the
// run's last build.
class SharedRebuilds {
public:
    // With `shareEqual` false every call rebuilds (the plain form, kept as
    // the reference the shared one is measured against).
    explicit SharedRebuilds(bool shareEqual = true) : shareEqual_(shareEqual) {}

    void applyDataMethod(Session& s, int16_t view);
    // Rebuilds under FMD_Data_Def as it stands.
    void rebuild(Session& s, int16_t view);
    // The builds done so far.
    int32_t count() const { return count_; }
    // The next call builds whatever its key.
    void forget() { last_.reset(); }

private:
    bool shareEqual_;
    std::optional<TeamDbBuildKey> last_;
    int32_t count_ = 0;
};

}  // namespace zb
