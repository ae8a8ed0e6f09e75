#include "trends/trend_seeker.h"

#include <algorithm>
#include <exception>
#include <functional>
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

// One team query's tests for one opponent kind and one after step (all
// its streak lengths): the unit the workers share out.
struct Step {
    int pass = 0;
    int query = 0;  // 1..teams: one team; then all teams, good, bad teams
    int bit = 0;    // the opponent kind's bit
    int after = 0;  // the after step (an after-combination position or bit)
};

int queryCount(const SeekerSearch& s) {
    return static_cast<int>(s.teams.size()) + (s.goodBad ? 3 : 1);
}

bool isAllTeams(const SeekerSearch& s, int query) { return query == static_cast<int>(s.teams.size()) + 1; }

bool isGroup(const SeekerSearch& s, int query) { return query > static_cast<int>(s.teams.size()); }

// Every step of the search, in its order.
void forEachStep(const SeekerSearch& s, const std::function<void(const Step&)>& visit) {
    for (size_t p = 0; p < s.passes.size(); ++p) {
        const SeekerPass& pass = s.passes[p];
        for (int q = 1; q <= queryCount(s); ++q)
            for (int bit = 0; bit <= kHighestOppBit; ++bit) {
                const int32_t kind = 1 << bit;
                if (!(pass.OppMask & kind) || (kind == opp::HeadToHead && isAllTeams(s, q))) continue;
                Step step{static_cast<int>(p), q, bit, 0};
                if (pass.AfterMask == 9999) {
                    for (step.after = 0; step.after < static_cast<int>(s.afterCombos.size()); ++step.after) visit(step);
                } else if (pass.AfterMask != 0) {
                    for (step.after = 0; step.after <= kNoAfterStep; ++step.after)
                        if ((pass.AfterMask & (1 << step.after)) || step.after == kNoAfterStep) visit(step);
                } else {
                    visit(step);
                }
            }
    }
}

// The after bits of a step and the longest streak it is tried with.
int32_t afterBits(const SeekerSearch& s, const Step& step, int16_t& longest) {
    const int32_t mask = s.passes[static_cast<size_t>(step.pass)].AfterMask;
    longest = 1;
    if (mask == 9999) {
        if (step.after == 0) return 0;
        longest = s.gameLimit;
        return s.afterCombos[static_cast<size_t>(step.after)];
    }
    if (mask == 0 || step.after == kNoAfterStep) return 0;
    longest = s.gameLimit;
    return 1 << step.after;
}

// The opponents a step's kind is tried against; one 1 for most kinds.
std::vector<int16_t> opponentValues(const SeekerSearch& s, const Step& step) {
    const int32_t kind = 1 << step.bit;
    if (kind == opp::Stadium) return {std::begin(kStadiumTypes), std::end(kStadiumTypes)};
    if (kind != opp::HeadToHead) return {1};
    std::vector<int16_t> teams;
    for (size_t i = 0; i < s.teams.size(); ++i)
        if (isGroup(s, step.query) || static_cast<int>(i) + 1 != step.query) teams.push_back(s.teams[i]);
    return teams;
}

int64_t stepTests(const SeekerSearch& s, const Step& step) {
    int16_t longest = 1;
    afterBits(s, step, longest);
    return longest * static_cast<int64_t>(opponentValues(s, step).size());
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

// A cell of one combination that became a trend.
struct FoundCell {
    int16_t streak = 0;
    int32_t value = 0;  // position in the step's opponent values
    int16_t situation = 0, range = 0, column = 0;
    int32_t wins = 0, losses = 0, pushes = 0, units = 0;
};

// One worker: its own engine, the scan of the team query it is on and
// that scan's index.
class SeekerWorker {
public:
    SeekerWorker(const TrendEngineInputs& in, const SeekerSearch& s, SeekerCounters& c)
        : in_(in), s_(s), c_(c), engine_(in), limits_(keptCellLimits(in, s)) {}

    // Runs a step into `out`; false when Cancel stopped it.
    bool run(const Step& step, std::vector<TrendRecord>& out) {
        if (step.query != scanned_) {
            index_.reset();
            scan_ = scanQuery(s_, step.query);
            engine_.TMS_ScanGames(scan_);
            index_ = std::make_unique<ScanIndex>(engine_, scan_, s_.situations, s_.pointRanges);
            prepare(step.query);
            counter_.use(*index_);
            c_.IndexBuilds.fetch_add(1, std::memory_order_relaxed);
            scanned_ = step.query;
        }
        const SeekerPass& pass = s_.passes[static_cast<size_t>(step.pass)];
        int16_t longest = 1;
        const int32_t bits = afterBits(s_, step, longest);
        const std::vector<int16_t> values = opponentValues(s_, step);
        // The repeated baseline is counted without being tested again.
        const bool skip = !pass.keepBaseline && pass.AfterMask == 0 && (1 << step.bit) == opp::Any;
        const int32_t kind = 1 << step.bit;
        found_.clear();
        size_t v = 0;
        size_t longer = 0;  // where the cells of the streak visited before begin
        const std::function<void(int16_t, bool)> visit = [&](int16_t streak, bool same) {
            const size_t begin = found_.size();
            if (same) {
                for (size_t i = longer; i < begin; ++i) {
                    FoundCell f = found_[i];
                    f.streak = streak;
                    found_.push_back(f);
                }
            } else {
                testCells(streak, static_cast<int32_t>(v));
            }
            longer = begin;
        };
        for (v = 0; v < values.size() && !skip; ++v) {
            if (c_.Cancel.load(std::memory_order_relaxed)) return false;
            longer = found_.size();
            counter_.countStreaks(kind, values[v], bits, longest, limits_, visit);
        }
        // A step's trends go by streak, then by opponent, then by cell.
        std::stable_sort(found_.begin(), found_.end(), [](const FoundCell& a, const FoundCell& b) {
            return a.streak != b.streak ? a.streak < b.streak : a.value < b.value;
        });
        TrendQuery q = scan_;
        q.AfterBits = bits;
        q.OppKind = kind;
        TrendDef def;
        for (size_t i = 0; i < found_.size(); ++i) {
            const FoundCell& f = found_[i];
            if (i == 0 || f.streak != found_[i - 1].streak || f.value != found_[i - 1].value) {
                q.AfterStreak = f.streak;
                q.OppValue = values[static_cast<size_t>(f.value)];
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
        c_.FoundCount.fetch_add(static_cast<int32_t>(found_.size()), std::memory_order_relaxed);
        c_.ScannedCount.fetch_add(static_cast<int64_t>(values.size()) * s_.situations * longest,
                                  std::memory_order_relaxed);
        return !c_.Cancel.load(std::memory_order_relaxed);
    }

private:
    // Every opponent kind and value of the search found ahead in the
    // index of a team query.
    void prepare(int query) {
        int32_t kinds = 0;
        for (const SeekerPass& pass : s_.passes) kinds |= pass.OppMask;
        for (int bit = 0; bit <= kHighestOppBit; ++bit) {
            const int32_t kind = 1 << bit;
            if (!(kinds & kind)) continue;
            if (kind == opp::HeadToHead) {
                index_->prepare(kind, 0);  // every opponent at once
            } else {
                for (int16_t value : opponentValues(s_, Step{0, query, bit, 0})) index_->prepare(kind, value);
            }
        }
    }

    // The cells of the index's counts that become trends, in the order
    // the window tests them: by situation, spread before total, All Lines
    // before the point ranges.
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
    SeekerCounters& c_;
    TrendEngine engine_;
    CountLimits limits_;
    TrendQuery scan_;
    int scanned_ = 0;
    std::unique_ptr<ScanIndex> index_;
    StreakCounter counter_;
    std::vector<FoundCell> found_;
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
    int64_t count = 0;
    forEachStep(search, [&](const Step& step) { count += stepTests(search, step); });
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

SeekerResult runSeeker(const TrendEngineInputs& in, const SeekerSearch& search, SeekerCounters& counters,
                       int threads) {
    std::vector<Step> steps;
    forEachStep(search, [&](const Step& step) { steps.push_back(step); });
    std::vector<std::vector<TrendRecord>> found(steps.size());
    std::vector<char> done(steps.size(), 0);  // each written by the one worker that ran the step

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    auto work = [&] {
        try {
            SeekerWorker worker(in, search, counters);
            for (size_t i = next++; i < steps.size(); i = next++) {
                if (failed || counters.Cancel) return;
                if (!worker.run(steps[i], found[i])) return;
                done[i] = 1;
            }
        } catch (...) {
            std::lock_guard<std::mutex> hold(errorLock);
            if (!error) error = std::current_exception();
            failed = true;
        }
    };
    threads = workerThreads(threads);
    threads = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads), std::max<size_t>(steps.size(), 1)));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);

    // The steps done in order, up to the end of the last whole team query.
    size_t kept = 0;
    for (size_t i = 0; i < steps.size() && done[i]; ++i)
        if (i + 1 == steps.size() || steps[i + 1].query != steps[i].query || steps[i + 1].pass != steps[i].pass)
            kept = i + 1;
    SeekerResult result;
    result.cancelled = counters.Cancel;
    for (size_t i = 0; i < kept; ++i)
        for (TrendRecord& t : found[i]) result.trends.push_back(std::move(t));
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
