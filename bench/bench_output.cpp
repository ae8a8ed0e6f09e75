// The report output's hot paths: a heading click on a 10,000-row grid
// (a percentage column, whose keys are read from the cell texts at every
// comparison, and a text column), and the conversion of a 2 MB page for
// the clipboard (HTML2Text) and for the view export (PI_HTMLToText, then
// the page table). Items are rows sorted or bytes converted.
#include <benchmark/benchmark.h>

#include <random>

#include "fixtures/shell_fixtures.h"
#include "output/clipboard_text.h"
#include "output/grid_events.h"
#include "output/grid_protocol.h"
#include "output/page_table.h"

using namespace zb;

namespace {

constexpr int16_t kRows = 10000;

void fillGrid(Session& s) {
    std::mt19937 rng(3);
    PI_InitGrid(s, kRows, 3, 0, true);
    GridData& g = s.output.grid.data;
    for (int32_t r = 1; r <= kRows; ++r) {
        const unsigned won = rng() % 17, lost = 16 - won;
        g.at(r, 1) = "Team " + std::to_string(rng() % 100000);
        g.at(r, 2) = std::to_string(won) + "-" + std::to_string(lost) + "-0";
        g.at(r, 3) = std::to_string(won * 100 / 16) + "." + std::to_string(rng() % 10) + "%";
    }
    s.output.GridColumnKind = {0, sortkind::Text, sortkind::Record, sortkind::Percent};
    s.shell.CurrentView = 10;
}

void sortColumn(benchmark::State& state, int16_t column) {
    test::ShellFixture f;
    fillGrid(f.session);
    const GridData unsorted = f.session.output.grid.data;
    for (auto _ : state) {
        state.PauseTiming();
        f.session.output.grid.data = unsorted;
        state.ResumeTiming();
        PI_SortByColumn(f.session, column);
        benchmark::DoNotOptimize(f.session.output.grid.data.at(1, 1).data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortGridByPercentage(benchmark::State& state) { sortColumn(state, 2); }
void BM_SortGridByText(benchmark::State& state) { sortColumn(state, 0); }

// About 2 MB of a grid-like page: table rows with entities and breaks.
std::string bigPage() {
    std::string page = "<!-- view 10 -->\r\n<HTML><BODY><H2>Records</H2><TABLE>\r\n";
    for (int r = 0; page.size() < 2'000'000; ++r)
        page += "<TR><TD>Team&nbsp;" + std::to_string(r) + "<TD ALIGN=right>10-6-0<TD>55.6%<BR>*</TD></TR>\r\n";
    return page + "</TABLE></BODY></HTML>\r\n";
}

void BM_Html2Text(benchmark::State& state) {
    const std::string page = bigPage();
    for (auto _ : state) benchmark::DoNotOptimize(HTML2Text(page));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}

void BM_PageTable(benchmark::State& state) {
    const std::string page = bigPage();
    for (auto _ : state) benchmark::DoNotOptimize(pageTableOf(page));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}

}  // namespace

BENCHMARK(BM_SortGridByPercentage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGridByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Html2Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTable)->Unit(benchmark::kMillisecond);
