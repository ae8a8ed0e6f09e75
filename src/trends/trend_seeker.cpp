#include "trends/trend_seeker.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "season/ordered_steps.h"
#include "season/season_db.h"
#include "session/session.h"
#include "trends/scan_index.h"
#include "trends/trend_files.h"
#include "trends/trend_texts.h"

namespace zb {

namespace {

constexpr int kHighestOppBit = 13;
constexpr int kNoAfterStep = 12;  // the step without an after condition
constexpr int16_t kStadiumTypes[] = {0, 2, 3, 4, 5};

// One opponent kind and one after step (an after-combination position or
// bit, with all its streak lengths) of a team query.
struct Step {
    int bit = 0;  // the opponent kind's bit
    int after = 0;
};

int queryCount(const SeekerSearch& s) {
    return static_cast<int>(s.teams.size()) + (s.goodBad ? 3 : 1);
}

bool isAllTeams(const SeekerSearch& s, int query) { return query == static_cast<int>(s.teams.size()) + 1; }

bool isGroup(const SeekerSearch& s, int query) { return query > static_cast<int>(s.teams.size()); }

// The steps of a pass for one team query, in their order; the all-teams
// query never tries "Head To Head".
std::vector<Step> passSteps(const SeekerSearch& s, const SeekerPass& pass, bool allTeams) {
    std::vector<Step> steps;
    for (int bit = 0; bit <= kHighestOppBit; ++bit) {
        const int32_t kind = 1 << bit;
        if (!(pass.OppMask & kind) || (kind == opp::HeadToHead && allTeams)) continue;
        if (pass.AfterMask == 9999) {
            for (int a = 0; a < static_cast<int>(s.afterCombos.size()); ++a) steps.push_back({bit, a});
        } else if (pass.AfterMask != 0) {
            for (int a = 0; a <= kNoAfterStep; ++a)
                if ((pass.AfterMask & (1 << a)) || a == kNoAfterStep) steps.push_back({bit, a});
        } else {
            steps.push_back({bit, 0});
        }
    }
    return steps;
}

// The after bits of a step and the longest streak it is tried with.
int32_t afterBits(const SeekerSearch& s, const SeekerPass& pass, const Step& step, int16_t& longest) {
    longest = 1;
    if (pass.AfterMask == 9999) {
        if (step.after == 0) return 0;
        longest = s.gameLimit;
        return s.afterCombos[static_cast<size_t>(step.after)];
    }
    if (pass.AfterMask == 0 || step.after == kNoAfterStep) return 0;
    longest = s.gameLimit;
    return 1 << step.after;
}

// The opponents a kind is tried against by a team query; one 1 for most
// kinds.
std::vector<int16_t> opponentValues(const SeekerSearch& s, int query, int32_t kind) {
    if (kind == opp::Stadium) return {std::begin(kStadiumTypes), std::end(kStadiumTypes)};
    if (kind != opp::HeadToHead) return {1};
    std::vector<int16_t> teams;
    for (size_t i = 0; i < s.teams.size(); ++i)
        if (isGroup(s, query) || static_cast<int>(i) + 1 != query) teams.push_back(s.teams[i]);
    return teams;
}

// How many opponents a kind is tried against, as opponentValues gives them.
int64_t valueCount(const SeekerSearch& s, bool group, int32_t kind) {
    if (kind == opp::Stadium) return static_cast<int64_t>(std::size(kStadiumTypes));
    if (kind != opp::HeadToHead) return 1;
    return static_cast<int64_t>(s.teams.size()) - (group ? 0 : 1);
}

TrendQuery scanQuery(const SeekerSearch& s, int query) {
    TrendQuery q;
    const int n = static_cast<int>(s.teams.size());
    if (query <= n) {
        q.TeamKind = team_kind::One;
        q.setTeams({s.teams[static_cast<size_t>(query - 1)]});
    } else {
        q.TeamKind = query == n + 1 ? team_kind::All : query == n + 2 ? team_kind::Good : team_kind::Bad;
        q.setTeams(s.teams);
    }
    q.ConfCode = 0;
    q.AfterBits = 0;
    q.AfterStreak = 0;
    q.RestMode = rest::Any;
    q.RestLimit = 0;
    q.OppKind = opp::Any;
    q.OppValue = 0;
    q.DateFlags = s.dates.DateFlags;
    q.DateValue = s.dates.DateValue;
    q.FromIndex = s.dates.FromIndex;
    q.ToIndex = s.dates.ToIndex;
    q.MarginSU = q.MarginATS = q.MarginOU = s.margin;
    return q;
}

// The fewest decided games (wins and losses) a record needs to be
// marked: a test that marks some record of n games marks 0-n or n-0.
int32_t fewestMarked(const SignificanceSettings& sig, int32_t most) {
    for (int32_t n = 1; n <= most; ++n)
        if (TMS_IsMarked(sig, 0, n) || TMS_IsMarked(sig, n, 0)) return n;
    return most + 1;
}

// What no kept cell can lack: decided games for the mark and the units
// (which never exceed the larger count while the juice is not negative),
// and more games than the sample limit.
CountLimits keptCellLimits(const TrendEngineInputs& in, const SeekerSearch& s) {
    // No cell counts more games than every game twice, once for each team.
    const int32_t most = 2 * in.db->GameTableCount + 2;
    CountLimits l;
    l.minDecided = fewestMarked(in.significance, most);
    if (in.juiceFactor >= 0) l.minDecided = std::max<int32_t>(l.minDecided, s.unitsLimit + 1);
    l.minGames = s.sampleLimit + 1;
    return l;
}

// A scanned team query and its index, with every opponent kind and value
// of the search prepared, so that counts only read it.
struct IndexedScan {
    TrendEngine engine;
    TrendQuery scan;
    std::unique_ptr<ScanIndex> index;

    IndexedScan(const TrendEngineInputs& in, const SeekerSearch& s, int query)
        : engine(in), scan(scanQuery(s, query)) {
        engine.TMS_ScanGames(scan);
        index = std::make_unique<ScanIndex>(engine, scan, s.situations, s.pointRanges);
        int32_t kinds = 0;
        for (const SeekerPass& pass : s.passes) kinds |= pass.OppMask;
        if (isAllTeams(s, query)) kinds &= ~opp::HeadToHead;
        for (int bit = 0; bit <= kHighestOppBit; ++bit) {
            const int32_t kind = 1 << bit;
            if (!(kinds & kind)) continue;
            if (kind == opp::HeadToHead) {
                index->prepare(kind, 0);  // every opponent at once
            } else {
                for (int16_t value : opponentValues(s, query, kind)) index->prepare(kind, value);
            }
        }
    }
};

// A share of the list: consecutive steps first..last - 1 of one team
// query in one pass, whose trends go into the list together.
struct Piece {
    int pass = 0;
    int query = 0;
    size_t first = 0, last = 0;
};

// What a piece found; each written by the one worker that ran the piece,
// on a cache line of its own.
struct alignas(64) PieceResult {
    std::vector<TrendRecord> trends;
    bool done = false;
};

// A cell of one combination that became a trend.
struct FoundCell {
    int16_t streak = 0;
    int32_t value = 0;  // position in the step's opponent values
    int16_t situation = 0, range = 0, column = 0;
    int32_t wins = 0, losses = 0, pushes = 0, units = 0;
};

// One worker: its own counts and scratch over the index of the team
// query it is on, which it built itself (one team) or shares with the
// other workers (a team group).
class SeekerWorker {
public:
    SeekerWorker(const TrendEngineInputs& in, const SeekerSearch& s, const std::vector<std::vector<Step>>& steps,
                 const CountLimits& limits, int64_t flushEvery, SeekerCounters& c)
        : in_(in), s_(s), steps_(steps), limits_(limits), flushEvery_(flushEvery), c_(c) {
        visit_ = [this](int16_t streak, bool same) { visit(streak, same); };
    }
    SeekerWorker(const SeekerWorker&) = delete;
    SeekerWorker& operator=(const SeekerWorker&) = delete;
    ~SeekerWorker() { flush(); }

    // Runs the piece's steps on a scan of its team query and that scan's
    // index into `out`; false when Cancel stopped it.
    bool run(const IndexedScan& scan, const Piece& piece, std::vector<TrendRecord>& out) {
        if (&scan != on_ || piece.query != query_) {
            counter_.use(*scan.index);
            on_ = &scan;
            query_ = piece.query;
            for (Values& v : values_) v.clear();
        }
        const std::vector<Step>& steps = steps_[stepList(piece)];
        bool going = true;
        for (size_t i = piece.first; i < piece.last && going; ++i) going = runStep(scan, piece, steps[i], out);
        flush();
        return going;
    }

private:
    // Which of the step lists a piece's steps come from.
    size_t stepList(const Piece& piece) const {
        return static_cast<size_t>(piece.pass) * 2 + (isAllTeams(s_, piece.query) ? 1 : 0);
    }

    // What a team query tries a kind against, and the positions of those
    // whose games may reach the limits.
    struct Values {
        std::vector<int16_t> all;
        std::vector<int32_t> tried;
        void clear() {
            all.clear();
            tried.clear();
        }
    };
    const Values& valuesOf(const ScanIndex& index, int query, int32_t kind, int bit) {
        Values& v = values_[static_cast<size_t>(bit)];
        if (v.all.empty()) {
            v.all = opponentValues(s_, query, kind);
            for (size_t i = 0; i < v.all.size(); ++i)
                if (index.mayReach(kind, v.all[i], limits_)) v.tried.push_back(static_cast<int32_t>(i));
        }
        return v;
    }

    bool runStep(const IndexedScan& scan, const Piece& piece, const Step& step, std::vector<TrendRecord>& out) {
        const SeekerPass& pass = s_.passes[static_cast<size_t>(piece.pass)];
        int16_t longest = 1;
        const int32_t bits = afterBits(s_, pass, step, longest);
        const int32_t kind = 1 << step.bit;
        const Values& values = valuesOf(*scan.index, piece.query, kind, step.bit);
        // The repeated baseline is counted without being tested again.
        const bool skip = !pass.keepBaseline && pass.AfterMask == 0 && kind == opp::Any;
        found_.clear();
        if (!skip)
            for (int32_t v : values.tried) {
                if (c_.Cancel.load(std::memory_order_relaxed)) return false;
                value_ = v;
                longer_ = found_.size();
                counter_.countStreaks(kind, values.all[static_cast<size_t>(v)], bits, longest, limits_, visit_);
            }
        // A step's trends go by streak, then by opponent, then by cell; most
        // steps find them in that order.
        const auto before = [](const FoundCell& a, const FoundCell& b) {
            return a.streak != b.streak ? a.streak < b.streak : a.value < b.value;
        };
        if (!std::is_sorted(found_.begin(), found_.end(), before))
            std::stable_sort(found_.begin(), found_.end(), before);
        TrendQuery q = scan.scan;
        q.AfterBits = bits;
        q.OppKind = kind;
        TrendDef def;
        for (size_t i = 0; i < found_.size(); ++i) {
            const FoundCell& f = found_[i];
            if (i == 0 || f.streak != found_[i - 1].streak || f.value != found_[i - 1].value) {
                q.AfterStreak = f.streak;
                q.OppValue = values.all[static_cast<size_t>(f.value)];
                q.Description = TMS_Describe(*in_.db, *in_.vocabulary, q);
                def = TMS_PackQuery(q);
            }
            TrendRecord trend;
            trend.Def = def;
            trend.Column = f.column;
            trend.PointRange = f.range;
            trend.Situation = f.situation;
            trend.RecordText = countsRecord(in_.significance, f.wins, f.losses, f.pushes);
            trend.RecordText.resize(kTrendRecordTextLength, ' ');
            trend.Units = static_cast<float>(f.units);
            trend.Direction = f.wins > f.losses ? 1 : 0;
            out.push_back(std::move(trend));
        }
        foundCount_ += static_cast<int32_t>(found_.size());
        scanned_ += static_cast<int64_t>(values.all.size()) * s_.situations * longest;
        if (scanned_ >= flushEvery_) flush();
        return !c_.Cancel.load(std::memory_order_relaxed);
    }

    // The meter's counters take a worker's counts now and then, not at
    // every step, so that the workers seldom write to one place.
    void flush() {
        if (scanned_) c_.ScannedCount.fetch_add(scanned_, std::memory_order_relaxed);
        if (foundCount_) c_.FoundCount.fetch_add(foundCount_, std::memory_order_relaxed);
        scanned_ = 0;
        foundCount_ = 0;
    }

    // The counts of one streak length: those of the next longer one again
    // when the same games were kept, else the cells tested.
    void visit(int16_t streak, bool same) {
        const size_t begin = found_.size();
        if (same) {
            for (size_t i = longer_; i < begin; ++i) {
                FoundCell f = found_[i];
                f.streak = streak;
                found_.push_back(f);
            }
        } else {
            testCells(streak, value_);
        }
        longer_ = begin;
    }

    // The cells of the counts that become trends, in the order the window
    // tests them: by situation, spread before total, All Lines before the
    // point ranges.
    void testCells(int16_t streak, int32_t value) {
        const int16_t all = in_.vocabulary->AllLinesIndex;
        for (int situation = 1; situation <= s_.situations; ++situation)
            for (int16_t column : {kAgainstSpread, kOverUnder}) {
                const int32_t* total = counter_.cells(situation, all, column);
                // Every range counts a part of All Lines' games.
                if (total[0] + total[1] + total[2] < limits_.minGames || total[0] + total[1] < limits_.minDecided)
                    continue;
                for (int r = -1; r <= (s_.pointRanges ? all - 2 : -1); ++r) {
                    const int range = r < 0 ? all : r;
                    const int32_t* cell = r < 0 ? total : counter_.cells(situation, range, column);
                    const int32_t w = cell[0], l = cell[1], p = cell[2];
                    // A cell of W = L is never marked; the cheap limits go first.
                    if (w == l || w + l + p <= s_.sampleLimit) continue;
                    const KeptCell kept =
                        KeepTrend(w, l, p, in_.juiceFactor, s_.sampleLimit, s_.unitsLimit, s_.pctLimit);
                    if (!kept.kept || !TMS_IsMarked(in_.significance, w, l)) continue;
                    found_.push_back({streak, value, static_cast<int16_t>(situation), static_cast<int16_t>(range),
                                      column, w, l, p, kept.units});
                }
            }
    }

    const TrendEngineInputs& in_;
    const SeekerSearch& s_;
    const std::vector<std::vector<Step>>& steps_;
    const CountLimits limits_;
    const int64_t flushEvery_;
    SeekerCounters& c_;

    const IndexedScan* on_ = nullptr;
    int query_ = -1;
    StreakCounter counter_;
    std::array<Values, kHighestOppBit + 1> values_;
    std::function<void(int16_t, bool)> visit_;
    int32_t value_ = 0;
    size_t longer_ = 0;  // where the cells of the streak visited before begin
    std::vector<FoundCell> found_;
    int64_t scanned_ = 0;
    int32_t foundCount_ = 0;
};

}  // namespace

SeekerSearch planSeeker(const SeekerSettings& st, const SeasonDb& db, const TrendVocabulary& v, Edition edition) {
    SeekerSearch s;
    for (int16_t i = 1; i <= db.FMD_Class1_Count; ++i) s.teams.push_back(db.Class1Teams.at(static_cast<size_t>(i)));
    s.afterCombos = TMS_BuildAfterCombos(st.IncludeGoodBad);
    s.goodBad = st.IncludeGoodBad;
    s.gameLimit = seekerGameLimit(st);
    s.margin = seekerMargin(st);
    s.dates = seekerDateFilter(st, db, v);
    s.situations = seekerSituations(st);
    s.pointRanges = st.TestPointRanges;
    s.sampleLimit = st.SampleLimit;
    s.unitsLimit = st.UnitsLimit;
    s.pctLimit = st.PctLimit;
    const int32_t afterMask = seekerAfterMask(st), oppMask = seekerOppMask(st, edition);
    if (seekerCombined(st)) {
        s.passes.push_back({afterMask, oppMask, true});
    } else {
        if (afterMask != 0) s.passes.push_back({afterMask, opp::Any, true});
        if (st.IncludeOpponent) s.passes.push_back({0, oppMask, afterMask == 0});
    }
    return s;
}

int64_t Final_Seek_Count(const SeekerSearch& search) {
    // The single teams try each kind against the same number of opponents,
    // and so do the groups.
    const int64_t singles = static_cast<int64_t>(search.teams.size());
    const int64_t groups = queryCount(search) - singles;
    int64_t count = 0;
    for (const SeekerPass& pass : search.passes)
        for (const Step& step : passSteps(search, pass, false)) {
            int16_t longest = 1;
            afterBits(search, pass, step, longest);
            const int32_t kind = 1 << step.bit;
            // The all-teams query never tries "Head To Head".
            const int64_t tried = singles * valueCount(search, false, kind) +
                                  (groups - (kind == opp::HeadToHead ? 1 : 0)) * valueCount(search, true, kind);
            count += longest * tried;
        }
    return count * search.situations;
}

KeptCell KeepTrend(int32_t wins, int32_t losses, int32_t pushes, float juiceFactor, int16_t sampleLimit,
                   int16_t unitsLimit, double pctLimit) {
    KeptCell k;
    k.units = TMS_WholeUnits(wins, losses, juiceFactor);
    const double pct = wins + losses == 0 ? 0.0 : wins * 100.0 / (wins + losses);
    const bool pctPasses = (100 - pctLimit) > pct || pct > pctLimit;
    k.kept = wins + losses + pushes > sampleLimit && k.units > unitsLimit && pctPasses;
    return k;
}

namespace {

// How a run shares its work out. Each single team's query goes whole to
// one worker, which scans and indexes it once for all the passes; each
// team group's query, which holds every team's games, is scanned and
// indexed once and shared, and its steps are cut into pieces that any
// worker takes. The work is taken in this order: the groups' indexes
// first, so that they are ready by the time their pieces come up, then
// the single teams, then the groups' pieces, small enough that the
// workers finish together.
struct Schedule {
    std::vector<std::vector<Step>> steps;  // per pass: a team's steps, then the all-teams query's
    std::vector<Piece> pieces;             // in the order of the list
    std::vector<std::vector<size_t>> piecesOfQuery;  // 1..queries: the pieces of a single team's query
    struct Task {
        enum Kind { Index, Query, Share } kind = Query;
        int query = 0;     // Index and Query
        size_t piece = 0;  // Share
    };
    std::vector<Task> tasks;
};

Schedule schedule(const SeekerSearch& s, int threads) {
    Schedule plan;
    for (const SeekerPass& pass : s.passes) {
        plan.steps.push_back(passSteps(s, pass, false));
        plan.steps.push_back(passSteps(s, pass, true));
    }
    const int queries = queryCount(s);
    plan.piecesOfQuery.resize(static_cast<size_t>(queries) + 1);
    std::vector<size_t> shares;
    std::vector<char> sharedGroup(static_cast<size_t>(queries) + 1, 0);
    for (size_t p = 0; p < s.passes.size(); ++p)
        for (int q = 1; q <= queries; ++q) {
            const size_t steps = plan.steps[p * 2 + (isAllTeams(s, q) ? 1 : 0)].size();
            if (steps == 0) continue;
            if (!isGroup(s, q)) {
                plan.piecesOfQuery[static_cast<size_t>(q)].push_back(plan.pieces.size());
                plan.pieces.push_back({static_cast<int>(p), q, 0, steps});
                continue;
            }
            sharedGroup[static_cast<size_t>(q)] = 1;
            const size_t size = std::max<size_t>(1, steps / (16 * static_cast<size_t>(threads)));
            for (size_t first = 0; first < steps; first += size) {
                shares.push_back(plan.pieces.size());
                plan.pieces.push_back({static_cast<int>(p), q, first, std::min(steps, first + size)});
            }
        }
    using Task = Schedule::Task;
    for (int q = 1; q <= queries; ++q)
        if (sharedGroup[static_cast<size_t>(q)]) plan.tasks.push_back({Task::Index, q, 0});
    for (int q = 1; q <= queries; ++q)
        if (!plan.piecesOfQuery[static_cast<size_t>(q)].empty()) plan.tasks.push_back({Task::Query, q, 0});
    for (size_t piece : shares) plan.tasks.push_back({Task::Share, 0, piece});
    return plan;
}

}  // namespace

SeekerResult runSeeker(const TrendEngineInputs& in, const SeekerSearch& search, SeekerCounters& counters,
                       int threads) {
    threads = workerThreads(threads);
    const Schedule plan = schedule(search, threads);
    const CountLimits limits = keptCellLimits(in, search);
    // The meter moves in steps of about a 4000th of the run.
    const int64_t flushEvery = std::max<int64_t>(1, Final_Seek_Count(search) / 4096);
    std::vector<PieceResult> found(plan.pieces.size());

    // The groups' shared indexes, each built by the worker that takes its
    // task; a worker that needs one before it is built waits for it.
    const size_t firstGroup = search.teams.size() + 1;
    std::vector<std::unique_ptr<IndexedScan>> groups(static_cast<size_t>(queryCount(search)) + 1 - firstGroup);
    std::vector<char> built(groups.size(), 0);
    std::mutex buildLock;
    std::condition_variable builtOne;

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    const auto stopped = [&] { return failed.load() || counters.Cancel.load(); };
    auto work = [&] {
        try {
            SeekerWorker worker(in, search, plan.steps, limits, flushEvery, counters);
            for (size_t t = next++; t < plan.tasks.size(); t = next++) {
                const Schedule::Task& task = plan.tasks[t];
                if (stopped()) return;
                if (task.kind == Schedule::Task::Index) {
                    auto scan = std::make_unique<IndexedScan>(in, search, task.query);
                    counters.IndexBuilds.fetch_add(1, std::memory_order_relaxed);
                    std::lock_guard<std::mutex> hold(buildLock);
                    groups[static_cast<size_t>(task.query) - firstGroup] = std::move(scan);
                    built[static_cast<size_t>(task.query) - firstGroup] = 1;
                    builtOne.notify_all();
                    continue;
                }
                if (task.kind == Schedule::Task::Query) {
                    const IndexedScan scan(in, search, task.query);
                    counters.IndexBuilds.fetch_add(1, std::memory_order_relaxed);
                    for (size_t piece : plan.piecesOfQuery[static_cast<size_t>(task.query)]) {
                        if (!worker.run(scan, plan.pieces[piece], found[piece].trends)) return;
                        found[piece].done = true;
                    }
                    continue;
                }
                const Piece& piece = plan.pieces[task.piece];
                const size_t group = static_cast<size_t>(piece.query) - firstGroup;
                bool ready = false;
                {
                    // A Cancel, which nothing signals, leaves the index unbuilt.
                    std::unique_lock<std::mutex> hold(buildLock);
                    while (!built[group] && !stopped()) builtOne.wait_for(hold, std::chrono::milliseconds(10));
                    ready = built[group];
                }
                if (!ready) return;
                if (!worker.run(*groups[group], piece, found[task.piece].trends)) return;
                found[task.piece].done = true;
            }
        } catch (...) {
            {
                std::lock_guard<std::mutex> hold(errorLock);
                if (!error) error = std::current_exception();
            }
            std::lock_guard<std::mutex> hold(buildLock);
            failed = true;
            builtOne.notify_all();
        }
    };
    threads = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads), std::max<size_t>(plan.tasks.size(), 1)));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);

    // The pieces done in order, up to the end of the last whole team query.
    size_t kept = 0;
    for (size_t i = 0; i < plan.pieces.size() && found[i].done; ++i) {
        const Piece& at = plan.pieces[i];
        if (i + 1 == plan.pieces.size() || plan.pieces[i + 1].query != at.query || plan.pieces[i + 1].pass != at.pass)
            kept = i + 1;
    }
    SeekerResult result;
    result.cancelled = counters.Cancel;
    size_t count = 0;
    for (size_t i = 0; i < kept; ++i) count += found[i].trends.size();
    result.trends.reserve(count);
    for (size_t i = 0; i < kept; ++i)
        for (TrendRecord& t : found[i].trends) result.trends.push_back(std::move(t));
    counters.FoundCount = static_cast<int32_t>(result.trends.size());
    return result;
}

SeekerJob::SeekerJob(const TrendEngineInputs& in, SeekerSearch search, int threads)
    : in_(in), search_(std::move(search)) {
    thread_ = std::thread([this, threads] {
        try {
            result_ = runSeeker(in_, search_, counters_, threads);
        } catch (...) {
            error_ = std::current_exception();
        }
        finished_ = true;
    });
}

SeekerJob::~SeekerJob() {
    counters_.Cancel = true;
    if (thread_.joinable()) thread_.join();
}

SeekerResult SeekerJob::take() {
    if (thread_.joinable()) thread_.join();
    if (error_) std::rethrow_exception(error_);
    return std::move(result_);
}

TrendListData seekerList(Session& s, const std::string& title, const SeekerResult& result) {
    TrendListData list;
    list.Trends.insert(list.Trends.end(), result.trends.begin(), result.trends.end());
    if (result.trends.empty()) list.Trends.emplace_back();
    list.Title = finishedTitle(title, static_cast<int32_t>(result.trends.size()), result.cancelled);
    list.Date = trendDateValue(s.services.clock.now(), true);
    return list;
}

}  // namespace zb
