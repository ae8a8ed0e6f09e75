// The schedule editor's Save of the sample's current pro football season:
// the five files read again under the save lock, the editor's changes
// (none here) applied, and the stats file, lines file and three user line
// files encoded and written as one commit (temporaries, commit record,
// renames, folder flushes); alone, and while another program saves it
// back to back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "entry/schedule_copy.h"
#include "fixtures/back_to_back_saver.h"
#include "fixtures/load_fixture.h"

using namespace zb;

namespace {

// A copy of the sample, loaded, and its current season read as the
// schedule editor reads it; false (and the benchmark skipped) when it
// cannot be.
struct SampleSeason {
    test::SampleSession sample{Edition::PF, {2021, 11, 1, 12, 0, 0}};
    Session& s = sample.ls.session;
    ScheduleCopy copy;

    bool read(benchmark::State& state) {
        if (sample.ls.result == LoadResult::Loaded &&
            readScheduleCopy(s.season, s.profile, s.ui(), s.season.Current_Year, copy))
            return true;
        state.SkipWithError("the sample's season cannot be read");
        return false;
    }
};

}  // namespace

static void BM_ScheduleCommitProFootballSample(benchmark::State& state) {
    SampleSeason season;
    if (!season.read(state)) return;
    Session& s = season.s;
    ScheduleCopy& copy = season.copy;
    for (auto _ : state) {
        if (!saveScheduleEdits(s, copy)) state.SkipWithError("the save failed");
    }
    state.counters["games"] = copy.count();
    state.counters["files"] = 5;
}
BENCHMARK(BM_ScheduleCommitProFootballSample)->Unit(benchmark::kMillisecond);

// The same Save while another copy of the program saves the season back
// to back: each of this program's saves waits its turn behind at most the
// save under way, so a save costs about two. "longest_ms" is the longest
// single save of the run.
static void BM_ScheduleCommitBehindABackToBackSaver(benchmark::State& state) {
    SampleSeason season;
    if (!season.read(state)) return;
    Session& s = season.s;
    ScheduleCopy& copy = season.copy;
    test::BackToBackSaver saver([&](int) { return saveScheduleCopy(s.season, s.profile, s.ui(), copy); });
    std::chrono::steady_clock::duration longest{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!saveScheduleEdits(s, copy)) state.SkipWithError("the save failed");
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
    }
    if (!saver.stop()) state.SkipWithError("the other program's save failed");
    state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["files"] = 5;
}
BENCHMARK(BM_ScheduleCommitBehindABackToBackSaver)->Unit(benchmark::kMillisecond);
