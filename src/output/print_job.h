#pragma once
// What a printout is made from and the state of one running printout: the
// kind, the source the calling window hands over, the page limits, and the
// printer's current position on paper or the print file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/grid_data.h"
#include "output/print_file.h"
#include "output/print_surface.h"

namespace zb {

struct Session;

// The FontSettings entries of printed output.
inline constexpr int kPrinterTitlesFont = 3;
inline constexpr int kPrinterNormalFont = 4;
inline constexpr int kPrinterGridFont = 5;
inline constexpr int kPrinterHeaderFont = 6;

// What the print command prints (PrintKind).
namespace print_kind {
inline constexpr int16_t MainGrid = 0;
inline constexpr int16_t PowerChart = 1;
inline constexpr int16_t StatChart = 2;
inline constexpr int16_t EnterLines = 3;
inline constexpr int16_t EnterScores = 4;
inline constexpr int16_t EditFormula = 5;
inline constexpr int16_t StatGrid = 7;
inline constexpr int16_t EditGame = 8;
inline constexpr int16_t TabLines = 30;  // plus the tab shown, 0..3
inline constexpr int16_t History = 40;
inline constexpr int16_t TrendWatch = 50;
}  // namespace print_kind

// Kept between printouts; each print command sets them again.
struct PrintState {
    int16_t PrintKind = 0;
    int16_t PrintToFile = 0;  // -1 into the print file
    int16_t PageNumber = 0;
};

// A trend list as its window shows it: the same columns for every group.
struct PrintListGroup {
    std::string Title;
    std::vector<std::vector<std::string>> Rows;  // the texts of each row, by column
};

struct PrintList {
    std::vector<std::string> Headings;
    std::vector<PrintListGroup> Groups;
    int32_t ShownGroup = 0;  // from 0
};

// The formula editor's database method and comments, printed after its grid.
struct FormulaPrintDetails {
    // The caption of the chosen database method with its number of games or
    // date, as the editor shows it ("Rolling Average, 05").
    std::string Database;
    std::string Comments;
    std::string LastModified;
};

// What the calling window hands to the print command.
struct PrintSource {
    // The grid being printed: its columns as the window shows them and the
    // data array behind it.
    const std::vector<GridColumn>* columns = nullptr;
    const GridData* data = nullptr;
    PrintList* list = nullptr;       // the trend lists; printing moves the group shown
    const PrintPicture* picture = nullptr;  // the chart of print kinds 1 and 2
    std::string Caption;             // the window's caption (data-entry windows, formula editor)
    std::string HistoryHeading;      // the History Viewer's heading panel
    FormulaPrintDetails formula;
};

struct PageLimits {
    float L = 0, T = 0, R = 0, B = 0;
};

// One printout on its way.
struct PrintJob {
    PrintJob(Session& session, PrintSurface* paper, PageLimits limits, PrintSource& source)
        : s(session), paper(paper), limits(limits), source(source) {}

    Session& s;
    PrintSurface* paper;  // null: into the print file
    PageLimits limits;
    PrintSource& source;
    PrintFile file;
    // The printer's current position (paper only).
    double x = 0, y = 0;
    int lineDots = 3;

    bool toFile() const { return paper == nullptr; }
    PrintSurface& surface();
    // Prints the text at the current position in the current font. With
    // endLine the position moves to the left edge, one line down;
    // otherwise it stays on the line, after the text.
    void print(const std::string& text, bool endLine = true);
    // A text at a position; the current position does not move.
    void printAt(double atX, double atY, const std::string& text);
    // A line; the current position moves to its end.
    void line(double x1, double y1, double x2, double y2);
};

}  // namespace zb
