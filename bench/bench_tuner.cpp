// The formula tuner on a copy of the sample: a run of 50 tries with a
// fixed seed (one iteration), against the back-tests alone of the 50
// formulas it tries, on the same tables, from the first 2021 date over the
// 2020 season (season to date). "tries_per_second" is the run's rate; a
// try should cost little more than the back-test of its formula. TarnwellList builds the batch
// tuner's list over 500 formula files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/formula_files.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "tuning/tarnwell.h"
#include "tuning/tuner_engine.h"
#include "tuning/tuner_worker.h"

using namespace zb;

namespace {

// Used by both the tuner run and the plain back-tests, so their times stay comparable: each covers
// 50 formulas.
constexpr int kTries = 50;

// The session works on files in the temporary folder, so the folder is declared first: members are
// destroyed in reverse order, and the session goes before its files do.
struct Bench {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;

    // Returns early when the load fails, leaving the session without a formula or a date. A caller
    // must therefore test loaded() before it uses session().
    explicit Bench(Edition edition) {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        if (!loaded()) return;
        Session& s = ls->session;
        FMS_ReadFormula(s, s.formulas.FormulaNames[1]);
        FormulaRecord& f = s.formulas.CurrentFormula;
        // Both fields are set after the formula is read, so they replace whatever its file holds.
        // The -1 is the season-to-date span, the same value backtestsOfTheTries passes as its
        // span.
        f.DataMethod = 1;
        f.AnalyzeDuration = -1;
        FMS_SetCurrentDate(s.season, s.season.SeasonTable[3].FirstDate);
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        s.ui().setStatus("");
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }
    Session& session() { return ls->session; }
};

// Builds the tables once, then runs a new engine over them in each iteration.
void tunerRun(benchmark::State& state, Edition edition) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    auto tables = std::make_shared<OwnTablesBacktest>(s);
    // The lambda holds the tables by shared pointer, so a copy of the callable works on the same
    // tables and keeps them alive.
    TunerBacktest backtest = [tables](const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& e) {
        return (*tables)(f, span, r, e);
    };
    const TunerControls controls = defaultControls(s.profile);
    TarnwellBatch limits;
    limits.TarnwellMaxTries = kTries;
    int accepted = 0;
    for (auto _ : state) {
        // Building and opening the engine stays outside the clock; only run() is timed. The engine
        // is made anew with seed 42 in each iteration, so no iteration continues from the formulas
        // of the one before.
        state.PauseTiming();
        TunerEngine e(s.profile, s.formulas.CurrentFormula, uniformFromSeed(42), s.services.clock, backtest, {});
        std::string error;
        bool cancelled = false;
        if (!e.open(error, cancelled)) return state.SkipWithError("the opening test failed");
        std::atomic<bool> stop{false};
        state.ResumeTiming();
        // The controls callback returns the same defaults whenever it is asked, and nothing here
        // sets stop, so the try limit is what bounds the run. The last callback adds 1 for an
        // accepted try.
        e.run([&] { return controls; }, stop, limits, [&](const TunerTry& t) { accepted += t.accepted; });
    }
    // kIsRate divides the total by the measured time: 3 iterations count as 150 tries.
    state.counters["tries_per_second"] = benchmark::Counter(
        static_cast<double>(kTries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The sum runs over all iterations, so it is divided to give the accepted tries of one run.
    state.counters["accepted"] = accepted / static_cast<double>(state.iterations());
}

// The back-tests alone of the 50 formulas such a run tries, one after
// another on the same tables: what the run costs beyond them is the tuner's.
void backtestsOfTheTries(benchmark::State& state, Edition edition) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    auto tables = std::make_shared<OwnTablesBacktest>(s);
    TunerEngine e(s.profile, s.formulas.CurrentFormula, uniformFromSeed(42), s.services.clock,
                  [tables](const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error) {
                      return (*tables)(f, span, r, error);
                  },
                  {});
    std::string error;
    bool cancelled = false;
    if (!e.open(error, cancelled)) return state.SkipWithError("the opening test failed");
    const TunerControls controls = defaultControls(s.profile);
    std::vector<FormulaRecord> tried;
    // The formulas are generated before the timed loop, so only their back-tests are measured.
    // Each generate() replaces TunerTestFormula, which is why it is copied straight after the
    // call.
    for (int i = 0; i < kTries; ++i) {
        e.generate(controls);
        tried.push_back(e.TunerTestFormula);
    }
    for (auto _ : state) {
        for (const FormulaRecord& f : tried) {
            BacktestResult r;
            if (!(*tables)(f, -1, r, error)) return state.SkipWithError("the back-test failed");
            benchmark::DoNotOptimize(r);
        }
    }
}

void tarnwellList(benchmark::State& state) {
    test::FormulaFixture fx(Edition::PF);
    Session& s = fx.session;
    for (int i = 0; i < 500; ++i) {
        FormulaRecord& f = s.formulas.CurrentFormula;
        // Starts each formula from an empty record, so the result fields of the previous one don't
        // carry over.
        f = FormulaRecord();
        f.Name = "FORMULA " + std::to_string(i);
        f.DataMethod = 1;
        f.Weights[1] = 100;
        f.Weights[34] = 1;  // spread multiplier and betting window
        f.Weights[35] = 1;
        f.Weights[36] = 10;
        // Two formulas in three get a stored result: 333 of the 500, as the 167 multiples of 3
        // stay without one. For i = 20 the record is {0, 3, 7, 1}.
        if (i % 3) {
            f.AnalyzeDate = "10/01/2021";
            f.ResultATS = {0, i % 17, i % 13, 1};
        }
        std::string name = f.Name;
        FMS_WriteFormula(s, name);
    }
    FMS_ListFormulas(s);
    for (auto _ : state) {
        // The shelf is read inside the loop, so the time covers reading the formulas as well as
        // picking the available ones.
        const FormulaShelf shelf = readFormulaShelf(s);
        benchmark::DoNotOptimize(tarnwellAvailable(shelf, 100, {}, 1.1f));
    }
    state.counters["formulas"] = s.formulas.FormulaCount;
}

}  // namespace

// The fixed count of 3 keeps the library from repeating these long runs until its minimum time is
// reached.
BENCHMARK_CAPTURE(tunerRun, CollegeBasketball, Edition::CB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(backtestsOfTheTries, CollegeBasketball, Edition::CB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(tunerRun, ProFootball, Edition::PF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(backtestsOfTheTries, ProFootball, Edition::PF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(tarnwellList)->Unit(benchmark::kMillisecond);
