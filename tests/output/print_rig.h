#pragma once
// The shell fixture with the test printer installed, the date selector on
// the second date and helpers to build what a window hands to the print
// command.

#include <memory>
#include <string>
#include <vector>

#include "fixtures/recording_printer.h"
#include "fixtures/shell_fixtures.h"
#include "output/html_page.h"
#include "output/print_command.h"

namespace zb::test {

// Letter paper in portrait, as the print command lays it out.
inline constexpr double kL = 1000, kT = 1000, kR = 11040, kB = 13840;
// The recording window measures "o" of the screen grid font (8 points) as
// 80 twips and the printer grid font (10 points) as 100: a column prints
// 1.25 times as wide as it shows.
inline constexpr double kGridLine = 240;

struct PrintRig : ShellFixture {
    explicit PrintRig(Edition edition = Edition::PF) : ShellFixture(edition) {
        session.output.windows.printer = printer;
        window.dateItems = {" 09/30/2021", " 10/07/2021"};
        window.dateSelected = 1;
        PI_BeginHTML(session.output, 1, 1);
        PI_HTMLCell(session.output, "Points Scored", 3, 1, 0, 1, 1);
    }

    // A grid of the captions, every column `width` twips on screen, with
    // rows whose values are "r<row>c<column>".
    void makeGrid(const std::vector<std::string>& captions, double width, int32_t rows) {
        columns.clear();
        for (const auto& c : captions) columns.push_back(GridColumn{c, width});
        data.reset(rows, static_cast<int32_t>(captions.size()));
        for (int32_t r = 1; r <= rows; ++r)
            for (int32_t c = 1; c <= static_cast<int32_t>(captions.size()); ++c)
                data.at(r, c) = "r" + std::to_string(r) + "c" + std::to_string(c);
    }
    PrintSource gridSource() {
        PrintSource source;
        source.columns = &columns;
        source.data = &data;
        return source;
    }
    // Prints `kind` quietly and hands back what reached the paper.
    const PrintRecord& print(int16_t kind, PrintSource source) {
        session.output.print.PrintKind = kind;
        PI_Print(session, 1, source);
        return printer->record;
    }
    const PrintRecord& printGrid(int16_t kind = print_kind::StatGrid) { return print(kind, gridSource()); }

    std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>();
    std::vector<GridColumn> columns;
    GridData data;
};

}  // namespace zb::test
