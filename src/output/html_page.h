#pragma once
// The page being built: HtmlBuffer with its HTML and HtmlCells, the table of
// the cells given to PI_HTMLCell, which printing reads back.

#include <cstdint>
#include <string>
#include <vector>

#include "output/html_text.h"

namespace zb {

struct OutputState;
struct SeasonDb;

inline constexpr char HtmlFontNormal[] = "<FONT FACE=\"Arial\" SIZE=\"2\">";
inline constexpr char HtmlFontLarge[] = "<FONT FACE=\"Arial\" SIZE=\"3\">";
inline constexpr char HtmlSmall[] = "<SMALL>";

struct HtmlCell {
    std::string CellText;  // as given, markup included
    int16_t CellAlign = 0;  // 1 left, 2 right, 3 centre, 4 column slot
    int16_t CellBold = 0;   // 1 bold, any other value normal
    int32_t CellValue = 0;
};

// The HTML of the page; only Html goes in.
class HtmlBuffer {
public:
    void append(const Html& html) { text_ += html.str(); }
    void replace(const Html& html) { text_ = html.str(); }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

struct HtmlPage {
    HtmlBuffer buffer;
    int16_t HtmlRowCount = 0;
    int16_t HtmlColumnCount = 0;
    std::vector<HtmlCell> cells;  // row-major, rows and columns from 1

    // The cell (row, column); a position outside the table raises an error.
    HtmlCell& cell(int row, int column);
    const HtmlCell& cell(int row, int column) const;
};

// A team's place name as page text, linked to its team page when the team
// is in the main list of the current season.
Html teamLink(const SeasonDb& db, int16_t team, const Html& prefix = {});
// A team's place name as page text, without a link.
Html teamPlace(const SeasonDb& db, int16_t team);

// Starts a page of R x C empty cells with the page's body tag.
void PI_BeginHTML(OutputState& out, int16_t rows, int16_t columns);

// Records the cell and appends its text: centred for align 3, bold and in
// the large font for bold 1, in the normal font otherwise.
void PI_HTMLCell(OutputState& out, const Html& text, int16_t align, int16_t bold, int32_t value, int16_t row,
                 int16_t column);

}  // namespace zb
