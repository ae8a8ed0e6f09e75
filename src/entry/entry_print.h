#pragma once
// What an entry window hands to the print command: its grid's cell texts
// and its columns, measured as the window sizes them.

#include <string>
#include <vector>

#include "output/grid_data.h"
#include "output/print_job.h"

namespace zb {

struct Session;

// A grid to print: the rows' texts as cells 1..rows by 1..captions.
struct EntryPrintout {
    std::vector<GridColumn> columns;
    GridData data;
    PrintSource source() {
        PrintSource p;
        p.columns = &columns;
        p.data = &data;
        return p;
    }
};

// Each column as wide, in the screen grid font, as `margin` plus the
// widest of its caption and its cells.
EntryPrintout entryPrintout(const Session& s, const std::vector<std::string>& captions,
                            const std::vector<std::vector<std::string>>& rows, const std::string& margin);

}  // namespace zb
