// The Formulas page over 200 formula files of the pro football sample's
// kind, tested and not: a first drawing reads every file, later drawings
// only those that changed (one iteration is one drawing, page written).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "fixtures/load_fixture.h"
#include "formulas/formula_files.h"
#include "shell/view_dispatch.h"
#include "views/formula_list.h"

using namespace zb;

namespace {

constexpr int kFormulas = 200;

void FormulasPage(benchmark::State& state, bool changedEachTime) {
    test::TempFolder copy;
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                          std::filesystem::copy_options::recursive);
    test::LoadedSession ls(Edition::PF, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
    if (ls.result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = ls.session;
    const FormulaRecord active = s.formulas.CurrentFormula;
    for (int i = 1; i <= kFormulas; ++i) {
        FormulaRecord f = active;
        f.Name = "FORMULA " + std::to_string(i);
        f.Comment = "One of many\\formulas";
        if (i % 3 != 0) {
            f.AnalyzeDate = "11/01/2021";
            f.ResultSU = {0, i % 17, 9, 0};
            f.ResultATS = {0, i % 13, 7, 1};
            f.ResultOU = {0, i % 11, 8, 2};
        }
        s.formulas.CurrentFormula = f;
        std::string name = f.Name;
        if (!FMS_WriteFormula(s, name)) return state.SkipWithError("a formula cannot be written");
    }
    s.formulas.CurrentFormula = active;
    FMS_ListFormulas(s);
    MD_Switch(s, view::FormulaList);
    int16_t key = 1, order = 0;
    int64_t drawings = 0;
    const int32_t before = s.formulaFiles.reads;
    for (auto _ : state) {
        if (changedEachTime) s.formulaFiles.files.clear();
        MD_FormulaList(s, key, order);
        ++drawings;
    }
    state.counters["files"] = s.formulas.FormulaCount;
    state.counters["reads_per_drawing"] =
        static_cast<double>(s.formulaFiles.reads - before) / static_cast<double>(drawings);
}

}  // namespace

// Every file read again at each drawing, as after a change to all of them.
BENCHMARK_CAPTURE(FormulasPage, every_file_read, true)->Unit(benchmark::kMillisecond);
// The files unchanged since the last drawing.
BENCHMARK_CAPTURE(FormulasPage, unchanged_files, false)->Unit(benchmark::kMillisecond);
