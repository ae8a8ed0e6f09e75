#pragma once
// The members of a consensus report as a run sees them, and the member
// loop every report shares. A run works on its own copy of the list the
// group editor confirmed: blank entries dropped, each name looked up
// exactly in FormulaNames, each file read once (through the formula
// cache), the visiting order (by database method, then value, so members
// of one setting share a team database build) worked out at its start.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formulas/consensus_data.h"
#include "formulas/formula_record.h"
#include "session/shared_rebuilds.h"

namespace zb {

struct Session;

enum class MemberState { Ready, NotFound, Unreadable };

struct RunMember {
    std::string name;
    MemberState state = MemberState::NotFound;
    FormulaRecord formula;  // when Ready
};

struct RunMembers {
    std::vector<RunMember> members;  // in list order: the report's member columns
    std::vector<size_t> visitOrder;  // the Ready members, by method * 100000 + value
};

// The names of the list that are not blank, in list order.
std::vector<std::string> memberNames(const ConsensusGroup& list);

// Resolves the names: a name not in FormulaNames is never opened; an
// unreadable file is reported the first time it is read in this program.
RunMembers resolveMembers(Session& s, const std::vector<std::string>& names);

// What a member column shows for a member that takes no part: "Not Found"
// or "Unreadable"; empty for a Ready one.
std::string memberStateText(MemberState state);

// Each member in turn as CurrentFormula with its team database built, and
// at the end the current formula put back (the record in memory, not its
// file) with its own database method applied. A member or current formula
// without a method of its own (0) runs on the database definition in
// force when the loop began. When the run moved the date, the current
// formula's database is built in full on the date put back. Leaving without finish()
// (an error) puts the date, the current formula and that definition back
// and rebuilds in full.
// What a member whose rolling or balanced average cannot be built does:
// end the run with the error, or cast no vote (the run warning once).
enum class FailedWindow { EndsRun, NoVote, NoVoteWarnOnce };

// What the loops of one run over several games share: the team database
// builds, and whether the run has warned of a database it could not build.
struct LoopShare {
    explicit LoopShare(bool shareRebuilds = true) : rebuilds(shareRebuilds) {}
    SharedRebuilds rebuilds;
    bool warned = false;
};

class MemberLoop {
public:
    MemberLoop(Session& s, FailedWindow failed, bool shareRebuilds = true);
    MemberLoop(Session& s, FailedWindow failed, LoopShare& share);
    ~MemberLoop();
    MemberLoop(const MemberLoop&) = delete;
    MemberLoop& operator=(const MemberLoop&) = delete;

    // While the line shifter gives neutral sites no home advantage, every
    // member predicts with home advantage 0 (its record in the run stays
    // as read).
    // False when the member's database could not be built: it casts no
    // vote.
    bool enter(const RunMember& m);
    // Back to the date the loop began on, when it moved.
    void restoreDate();
    void finish();

    const SharedRebuilds& rebuilds() const { return rebuilds_; }

private:
    // Runs a build; false when it was a window that could not be built and
    // the run goes on without it.
    bool built(const std::function<void()>& build);

    Session& s_;
    FailedWindow failed_;
    LoopShare own_;
    bool& warned_;
    SharedRebuilds& rebuilds_;
    int16_t date_;
    FormulaRecord current_;
    DatabaseRequest start_;
    bool finished_ = false;
};

}  // namespace zb
