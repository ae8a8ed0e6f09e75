// The schedule editor's Save of the sample's current pro football season:
// the five files read again under the save lock, the editor's changes
// (none here) applied, and the stats file, lines file and three user line
// files encoded and written as one commit (temporaries, commit record,
// renames, folder flushes); alone, and while another program saves it
// back to back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "entry/line_set_editor.h"
#include "entry/schedule_copy.h"
#include "entry/score_grid.h"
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

// OK of the score grid on a date of the college basketball sample with
// every row typed in: the season read again under the save lock, the
// rows' games found and their scores put in, the stats file written, then
// the team database rebuilt.
static void BM_EnterScoresSaveCollegeBasketballSample(benchmark::State& state) {
    test::SampleSession sample{Edition::CB, {2021, 12, 4, 12, 0, 0}};
    Session& s = sample.ls.session;
    std::vector<ScoreRow> rows = scoreRows(s);
    if (sample.ls.result != LoadResult::Loaded || rows.empty()) {
        state.SkipWithError("the sample's date has no games");
        return;
    }
    for (auto _ : state) {
        for (ScoreRow& r : rows) {
            EnterScores_CheckCell(r, score_column::VisitorScore, "70");
            EnterScores_CheckCell(r, score_column::HomeScore, "71");
        }
        if (!EnterScores_Save(s, rows)) state.SkipWithError("the save failed");
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_EnterScoresSaveCollegeBasketballSample)->Unit(benchmark::kMillisecond);

// Save of the line-set editor on a date of the pro football sample with a
// total typed in each user set: each user line file read again under the
// save lock and written.
static void BM_LineSetSaveProFootballSample(benchmark::State& state) {
    test::SampleSession sample{Edition::PF, {2021, 11, 1, 12, 0, 0}};
    Session& s = sample.ls.session;
    LineSetEditor& e = s.entry.lineSets;
    TabLines_Open(s, e);
    if (sample.ls.result != LoadResult::Loaded || e.rows[2].empty()) {
        state.SkipWithError("the sample's date has no games");
        return;
    }
    for (auto _ : state) {
        for (int16_t set = 2; set <= 4; ++set) TabLines_CheckCell(e, set, 0, line_column::OverUnder, "44.5");
        if (!TabLines_Save(s, e)) state.SkipWithError("the save failed");
    }
    state.counters["rows"] = static_cast<double>(e.rows[2].size());
}
BENCHMARK(BM_LineSetSaveProFootballSample)->Unit(benchmark::kMillisecond);
