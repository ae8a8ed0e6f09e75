// The Trend Seeker's search in wall-clock time, beside the reference (the
// engine and search as they were before the word-parallel counts, kept in
// tests/fixtures).
//
// Heaviest settings, every option of the window at its widest: "Test All
// "After" Combinations" up to the game limit of 10 games, "Test
// "Opponent" Conditions One at a Time", "Combine After and Opponent
// Conditions", "Test Good/Bad Teams", "Include Game Situations", "Include
// Point Ranges", the dates "From:" the first "To:" the last, no "Filter
// Games" option, no "Must win or cover by:" (it would hold the game limit
// at 1), and the lowest limits (sample 1 game, 1 unit, 50%).
//
// - Heaviest/<edition>/threads: on a copy of the pro football and the
//   college basketball sample; HeaviestReference/threads: the reference
//   on the pro football sample.
// - RealHeaviest/<edition>/threads and RealHeaviestReference/...: on the
//   real-size history of each edition (build the real_history target, or
//   set ZEMBRA_REAL_HISTORY to a folder make_sample_data --real-size
//   wrote). The reference of college basketball runs for minutes on 8
//   threads and far longer on one; pick runs with --benchmark_filter.
// - SideBySide/<edition>/searches and RealSideBySide/...: the floor of
//   the machine for that many workers, as many one-worker searches at
//   once (below).
// - Defaults: the window's own settings (to the current date) on all the
//   machine's processors.
//
// A run stops with an error when its list differs from the list of the
// same edition's 1-thread run or of its reference run made before it in
// the same process; "cells" counts the cells tested, "trends" the list,
// "cpu_s" the processor seconds of all the run's threads (the machine's
// load stretches the wall time, much less these), "index_builds" the
// scans the workers indexed (one per team query when none is indexed
// twice); the label is a digest of the list, the same for the same list
// in any run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "fixtures/load_fixture.h"
#include "fixtures/real_history.h"
#include "fixtures/reference_inputs.h"
#include "fixtures/reference_trend_seeker.h"
#include "trends/trend_dialogs.h"
#include "trends/trend_seeker.h"
#include "trends/trend_session.h"

using namespace zb;

namespace {

const platform::CivilTime kToday{2021, 11, 1, 12, 0, 0};

struct Run {
    std::vector<TrendRecord> trends;
    double seconds = 0;
    double cpuSeconds = 0;  // of every thread, which a busy machine does not stretch as it does the wall time
    int64_t cells = 0;
    int32_t indexBuilds = 0;
};

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Search>
Run timed(Search&& search) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = processSeconds();
    Run r;
    search(r);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = processSeconds() - cpu;
    return r;
}

Run search(Session& s, const SeekerSettings& st, int threads) {
    const TrendEngineInputs in = trendEngineInputs(s);
    const SeekerSearch plan = planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
    return timed([&](Run& r) {
        SeekerCounters c;
        r.trends = runSeeker(in, plan, c, threads).trends;
        r.cells = c.ScannedCount;
        r.indexBuilds = c.IndexBuilds;
    });
}

Run referenceSearch(Session& s, const SeekerSettings& st, int threads) {
    const reference::TrendEngineInputs in = reference::inputsOf(trendEngineInputs(s));
    const reference::SeekerSearch plan = reference::planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
    return timed([&](Run& r) {
        reference::SeekerCounters c;
        r.trends = reference::runSeeker(in, plan, c, threads).trends;
        r.cells = c.ScannedCount;
    });
}

SeekerSettings heaviest(const Session& s) {
    SeekerSettings st;
    resetSeekerSettings(st);
    st.IncludeAfter = false;
    st.IncludeAfterMultiple = true;
    st.GameLimitEntry = 9;
    st.IncludeGoodBad = true;
    st.FromEntry = 0;
    st.ToEntry = static_cast<int16_t>(s.season.DateCount - 1);
    return st;
}

bool sameLists(const std::vector<TrendRecord>& a, const std::vector<TrendRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!TRND_ConditionsEqual(a[i], b[i]) || a[i].Def.Description != b[i].Def.Description ||
            a[i].RecordText != b[i].RecordText || a[i].Units != b[i].Units || a[i].Direction != b[i].Direction)
            return false;
    return true;
}

// A digest of everything a list holds, so that lists of separate runs can
// be compared by their labels.
std::string digest(const std::vector<TrendRecord>& trends) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const std::string& bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    for (const TrendRecord& t : trends) {
        const TrendDef& d = t.Def;
        for (int v : {int{d.TeamKind}, int{d.Team}, int{d.ConfCode}, int{d.OppKind}, int{d.OppValue}, int{d.AfterBits},
                      int{d.AfterStreak}, int{d.MarginSU}, int{d.MarginATS}, int{d.MarginOU}, int{d.RestMode},
                      int{d.RestLimit}, int{d.DateFlags}, int{d.DateValue}, int{d.FromIndex}, int{d.ToIndex},
                      int{t.Column}, int{t.PointRange}, int{t.Situation}, int{t.Direction}, static_cast<int>(t.Units)})
            mix(std::to_string(v));
        mix(d.Description.value_or("(none)"));
        mix(t.RecordText);
    }
    char text[24];
    std::snprintf(text, sizeof text, "list %016llx", static_cast<unsigned long long>(h));
    return text;
}

void report(benchmark::State& state, const Run& r) {
    state.SetLabel(digest(r.trends));
    state.SetIterationTime(r.seconds);
    state.counters["cells"] = static_cast<double>(r.cells);
    state.counters["trends"] = static_cast<double>(r.trends.size());
    state.counters["cpu_s"] = r.cpuSeconds;
    if (r.indexBuilds) state.counters["index_builds"] = r.indexBuilds;
}

// One loaded copy per drive root and edition, kept for the whole run.
Session* loaded(const std::string& root, Edition edition) {
    static std::map<std::pair<std::string, Edition>, std::unique_ptr<test::CopiedSession>> sessions;
    auto& at = sessions[{root, edition}];
    if (!at) at = std::make_unique<test::CopiedSession>(edition, root, kToday);
    return at->ls.result == LoadResult::Loaded ? &at->ls.session : nullptr;
}

// The first list of each root and edition, which every later run must give.
std::map<std::pair<std::string, Edition>, std::vector<TrendRecord>> firstLists;

void heaviestOn(benchmark::State& state, const std::string& root, Edition edition, bool reference) {
    Session* s = loaded(root, edition);
    if (!s) return state.SkipWithError("the history does not load");
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Run r = reference ? referenceSearch(*s, heaviest(*s), threads) : search(*s, heaviest(*s), threads);
        report(state, r);
        auto [first, isFirst] = firstLists.try_emplace({root, edition}, r.trends);
        if (!isFirst && !sameLists(r.trends, first->second))
            return state.SkipWithError("the list differs from the first run's");
    }
}

const std::string& sampleRoot() {
    static const std::string root = std::string(ZEMBRA_SOURCE_DIR) + "/sample-data";
    return root;
}

void Heaviest(benchmark::State& state, Edition edition) { heaviestOn(state, sampleRoot(), edition, false); }
void HeaviestReference(benchmark::State& state) { heaviestOn(state, sampleRoot(), Edition::PF, true); }

void realHeaviestOn(benchmark::State& state, Edition edition, bool reference) {
    if (!test::realHistoryWritten()) return state.SkipWithError("no real-size history: build the real_history target");
    heaviestOn(state, test::realHistoryFolder(), edition, reference);
}
void RealHeaviest(benchmark::State& state, Edition edition) { realHeaviestOn(state, edition, false); }
void RealHeaviestReference(benchmark::State& state, Edition edition) { realHeaviestOn(state, edition, true); }

// The machine's floor for eight workers: eight one-worker searches at
// once, each on a thread of its own, sharing only what they read. Eight
// workers of one search cannot cost less processor time than this, nor
// finish sooner; "cpu_s" is of all eight, "cpu_s_each" of one search.
void sideBySideOn(benchmark::State& state, const std::string& root, Edition edition) {
    Session* s = loaded(root, edition);
    if (!s) return state.SkipWithError("the history does not load");
    const size_t searches = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        const TrendEngineInputs in = trendEngineInputs(*s);
        const SeekerSearch plan = planSeeker(heaviest(*s), s->season, *in.vocabulary, s->profile.edition);
        std::vector<std::vector<TrendRecord>> lists(searches);
        Run r = timed([&](Run& run) {
            std::vector<std::thread> pool;
            for (size_t i = 0; i < searches; ++i)
                pool.emplace_back([&, i] {
                    SeekerCounters c;
                    lists[i] = runSeeker(in, plan, c, 1).trends;
                    if (i == 0) run.cells = c.ScannedCount;
                });
            for (std::thread& t : pool) t.join();
        });
        r.trends = lists[0];
        report(state, r);
        state.counters["cpu_s_each"] = r.cpuSeconds / static_cast<double>(searches);
        for (const std::vector<TrendRecord>& list : lists)
            if (!sameLists(list, r.trends)) return state.SkipWithError("the searches found different lists");
    }
}
void SideBySide(benchmark::State& state, Edition edition) { sideBySideOn(state, sampleRoot(), edition); }
void RealSideBySide(benchmark::State& state, Edition edition) {
    if (!test::realHistoryWritten()) return state.SkipWithError("no real-size history: build the real_history target");
    sideBySideOn(state, test::realHistoryFolder(), edition);
}
void sideBySideRuns(benchmark::internal::Benchmark* b) {
    b->ArgName("searches")->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

// The heaviest runs: 1 and 8 threads, one search each.
void heaviestRuns(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

void Defaults(benchmark::State& state, Edition edition) {
    Session* s = loaded(sampleRoot(), edition);
    if (!s) return state.SkipWithError("the sample does not load");
    SeekerSettings st;
    resetSeekerSettings(st);
    st.ToEntry = static_cast<int16_t>(currentDateEntry(s->season));
    for (auto _ : state) report(state, search(*s, st, 0));
}

}  // namespace

BENCHMARK_CAPTURE(Heaviest, pro_football, Edition::PF)->Apply(heaviestRuns);
BENCHMARK_CAPTURE(Heaviest, college_basketball, Edition::CB)->Apply(heaviestRuns);
BENCHMARK(HeaviestReference)->Apply(heaviestRuns);
#define ZB_REAL_SEEKER(name, edition)                                \
    BENCHMARK_CAPTURE(RealHeaviest, name, edition)->Apply(heaviestRuns); \
    BENCHMARK_CAPTURE(RealHeaviestReference, name, edition)->Apply(heaviestRuns)
ZB_REAL_SEEKER(pro_football, Edition::PF);
ZB_REAL_SEEKER(college_football, Edition::CF);
ZB_REAL_SEEKER(college_basketball, Edition::CB);
ZB_REAL_SEEKER(pro_basketball, Edition::PB);
ZB_REAL_SEEKER(pro_hockey, Edition::PH);
BENCHMARK_CAPTURE(SideBySide, college_basketball, Edition::CB)->Apply(sideBySideRuns);
BENCHMARK_CAPTURE(RealSideBySide, college_basketball, Edition::CB)->Apply(sideBySideRuns);
BENCHMARK_CAPTURE(Defaults, pro_football, Edition::PF)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Defaults, college_basketball, Edition::CB)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
