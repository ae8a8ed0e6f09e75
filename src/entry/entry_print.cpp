/*
 * Copies a window's grid texts into a printable table and measures each column in the same pass.
 */
#include "entry/entry_print.h"

#include <algorithm>

#include "output/grid_protocol.h"
#include "session/session.h"

namespace zb {

EntryPrintout entryPrintout(const Session& s, const std::vector<std::string>& captions,
                            const std::vector<std::vector<std::string>>& rows, const std::string& margin) {
    const FontEntry& font = s.fonts[kScreenGridFont];
    const auto columns = static_cast<int32_t>(captions.size());
    EntryPrintout p;
    p.data.reset(static_cast<int32_t>(rows.size()), columns);
    for (int32_t c = 1; c <= columns; ++c) {
        const std::string& caption = captions[static_cast<size_t>(c - 1)];
        // Starting from the caption keeps the heading's width even when there are no rows.
        float widest = PI_TextWidth(s, font, caption);
        for (int32_t r = 1; r <= p.data.rows(); ++r) {
            const std::vector<std::string>& row = rows[static_cast<size_t>(r - 1)];
            // A row shorter than the captions leaves its remaining cells unfilled; cells beyond
            // the captions are ignored.
            if (static_cast<size_t>(c) > row.size()) continue;
            p.data.at(r, c) = row[static_cast<size_t>(c - 1)];
            widest = std::max(widest, PI_TextWidth(s, font, p.data.at(r, c)));
        }
        // The margin is a sample text, such as "00", measured in the same font.
        p.columns.push_back(GridColumn{caption, widest + PI_TextWidth(s, font, margin)});
    }
    return p;
}

}  // namespace zb
