/*
 * Turns a list of formula names into members that a report can run, then steps the session through
 * them one at a time. memberNames feeds resolveMembers, which copies each record and works out the
 * visiting order; MemberLoop then makes one record at a time the current formula and has its
 * database built. The loop works on shared session state (date, current formula, database
 * request), so a run has to end in finish(), or the destructor puts that state back.
 */
#include "consensus/consensus_run.h"

#include "formulas/formula_cache.h"
#include "season/edition_profile.h"
#include "season/season_load.h"
#include "season/sorting.h"
#include "season/team_database.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

std::vector<std::string> memberNames(const ConsensusGroup& list) {
    std::vector<std::string> names;
    // Entry 0 is passed over: the list counts from 1.
    for (size_t i = 1; i < list.size(); ++i)
        if (!trim(list[i].Name).empty()) names.push_back(list[i].Name);
    return names;
}

RunMembers resolveMembers(Session& s, const std::vector<std::string>& names) {
    RunMembers run;
    for (const std::string& name : names) {
        RunMember m;
        m.name = name;
        if (s.formulas.positionOf(name) != 0) {
            if (const FormulaRecord* f = FMS_CachedFormula(s, name)) {
                m.formula = *f;
                // The member goes by the name in the list, whatever name the record itself holds.
                m.formula.Name = name;
                m.state = MemberState::Ready;
            } else {
                m.state = MemberState::Unreadable;
            }
        }
        run.members.push_back(std::move(m));
    }
    // Positions in run.members of the Ready members, packed together so the sort sees entries 1 to
    // n without gaps.
    std::vector<size_t> ready;
    for (size_t i = 0; i < run.members.size(); ++i)
        if (run.members[i].state == MemberState::Ready) ready.push_back(i);
    const int32_t n = static_cast<int32_t>(ready.size());
    SortBuffers& b = s.sort;
    b.resize(static_cast<size_t>(n));
    for (int32_t k = 1; k <= n; ++k) {
        const FormulaRecord& f = run.members[ready[static_cast<size_t>(k - 1)]].formula;
        // Method 2 with value 10 gives 200010 and method 3 with value 5 gives 300005, so members
        // group by method as long as values stay below 100000.
        b.SortValues[static_cast<size_t>(k)] = static_cast<float>(f.DataMethod * 100000 + f.DataValue);
        b.SortIndex[static_cast<size_t>(k)] = k;
    }
    UT_SortValuesWithIndex(b, n);
    for (int32_t k = 1; k <= n; ++k)
        run.visitOrder.push_back(ready[static_cast<size_t>(b.SortIndex[static_cast<size_t>(k)] - 1)]);
    return run;
}

std::string memberStateText(MemberState state) {
    switch (state) {
        case MemberState::NotFound:
            return "Not Found";
        case MemberState::Unreadable:
            return "Unreadable";
        default:
            return {};
    }
}

// warned_ and rebuilds_ refer into own_, so own_ has to stay declared before them in the class.
MemberLoop::MemberLoop(Session& s, FailedWindow failed, bool shareRebuilds)
    : s_(s),
      failed_(failed),
      own_(shareRebuilds),
      warned_(own_.warned),
      rebuilds_(own_.rebuilds),
      date_(s.season.Current_Date),
      current_(s.formulas.CurrentFormula),
      start_(databaseRequest(s)) {}

// Here the references point into the caller's share, which must outlive this loop because the
// destructor may still rebuild through it.
MemberLoop::MemberLoop(Session& s, FailedWindow failed, LoopShare& share)
    : s_(s),
      failed_(failed),
      own_(false),
      warned_(share.warned),
      rebuilds_(share.rebuilds),
      date_(s.season.Current_Date),
      current_(s.formulas.CurrentFormula),
      start_(databaseRequest(s)) {}

// Does nothing after a completed finish(). Otherwise the rebuild comes last, once date, formula
// and request are back; an exception must not leave a destructor, hence the catch.
MemberLoop::~MemberLoop() {
    if (finished_) return;
    try {
        restoreDate();
        s_.formulas.CurrentFormula = current_;
        restoreDatabaseRequest(s_, start_);
        rebuilds_.rebuild(s_);
    } catch (...) {
        s_.season.FMD_Data_Def.Current_Method = 0;  // the next build starts from nothing
    }
}

bool MemberLoop::enter(const RunMember& m) {
    SeasonDb& db = s_.season;
    FormulaRecord& f = s_.formulas.CurrentFormula;
    f = m.formula;
    // The working copy: every model then predicts without home advantage.
    if (db.LineShifter.NeutralZeroHomeAdv) f.Weights[static_cast<size_t>(s_.profile.HomeAdvantageParam)] = 0;
    // The request may still be the one an earlier member set, so a member without its own method
    // first gets back the one from the start.
    if (f.DataMethod == 0) restoreDatabaseRequest(s_, start_);
    return built([&] { rebuilds_.applyDataMethod(s_); });
}

// Only a failure while method 3 or 4 is requested can turn into false, and only if failed_ allows
// it; any other error goes on to the caller. With a LoopShare, warned_ spans several loops, so the
// message appears once for them all.
bool MemberLoop::built(const std::function<void()>& build) {
    SeasonDb& db = s_.season;
    try {
        build();
    } catch (...) {
        const int32_t method = db.FMD_Data_Def.Request_Method;
        if ((method != 3 && method != 4) || failed_ == FailedWindow::EndsRun) throw;
        clearFailedWindow(db);
        if (failed_ == FailedWindow::NoVoteWarnOnce && !warned_) {
            warned_ = true;
            s_.ui().msgBox(averageNotLoadedMessage(method), platform::mb::Exclamation, "Zembra");
        }
        return false;
    }
    return true;
}

void MemberLoop::restoreDate() {
    if (s_.season.Current_Date != date_) FMS_SetCurrentDate(s_.season, date_);
}

void MemberLoop::finish() {
    // Taken before restoreDate(), which makes the two dates equal.
    const bool moved = s_.season.Current_Date != date_;
    restoreDate();
    s_.formulas.CurrentFormula = current_;
    if (current_.DataMethod == 0) restoreDatabaseRequest(s_, start_);
    built([&] {
        if (moved) {
            setDataMethod(s_.season, current_);
            rebuilds_.rebuild(s_);
        } else {
            rebuilds_.applyDataMethod(s_);
        }
    });
    // Reached only if no error got out of built(); after one, the destructor still does the
    // restoring.
    finished_ = true;
}

}  // namespace zb
