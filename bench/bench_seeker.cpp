// The Trend Seeker's search on a copy of the sample, in wall-clock time.
//
// Heaviest: the largest search the window allows on the pro football
// sample (every after combination up to 10 games, opponents one at a
// time, combined, good/bad teams, situations, point ranges, the first date
// to the last, the lowest limits), on 1 and on 8 worker threads. The
// 8-thread run stops with an error when its list differs from the
// 1-thread list; "speedup" is the 1-thread time over the 8-thread time.
// Defaults: the window's own settings (to the current date) on all the
// machine's processors, pro football and college basketball.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "fixtures/load_fixture.h"
#include "trends/trend_dialogs.h"
#include "trends/trend_seeker.h"
#include "trends/trend_session.h"

using namespace zb;

namespace {

struct Sample {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;

    explicit Sample(Edition edition) {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }
    Session& session() { return ls->session; }
};

struct Run {
    SeekerResult result;
    double seconds = 0;
    int64_t cells = 0;
};

Run search(Session& s, const SeekerSettings& st, int threads) {
    const TrendEngineInputs in = trendEngineInputs(s);
    const SeekerSearch plan = planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
    SeekerCounters c;
    const auto start = std::chrono::steady_clock::now();
    Run r;
    r.result = runSeeker(in, plan, c, threads);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cells = c.ScannedCount;
    return r;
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

void report(benchmark::State& state, const Run& r) {
    state.SetIterationTime(r.seconds);
    state.counters["cells"] = static_cast<double>(r.cells);
    state.counters["trends"] = static_cast<double>(r.result.trends.size());
}

Sample& proFootball() {
    static Sample sample(Edition::PF);
    return sample;
}

std::optional<Run> oneThread;  // the 1-thread list the 8-thread run is checked against

void Heaviest(benchmark::State& state) {
    Sample& sample = proFootball();
    if (!sample.loaded()) return state.SkipWithError("the sample does not load");
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Run r = search(sample.session(), heaviest(sample.session()), threads);
        report(state, r);
        if (threads == 1) {
            oneThread = std::move(r);
        } else if (oneThread) {
            state.counters["speedup"] = oneThread->seconds / r.seconds;
            if (!sameLists(r.result.trends, oneThread->result.trends))
                return state.SkipWithError("the lists of 1 and 8 threads differ");
        }
    }
}

void Defaults(benchmark::State& state, Edition edition) {
    Sample sample(edition);
    if (!sample.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = sample.session();
    SeekerSettings st;
    resetSeekerSettings(st);
    st.ToEntry = static_cast<int16_t>(currentDateEntry(s.season));
    for (auto _ : state) report(state, search(s, st, 0));
}

}  // namespace

BENCHMARK(Heaviest)->Arg(1)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Defaults, pro_football, Edition::PF)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Defaults, college_basketball, Edition::CB)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
