#pragma once
// The view-state comment at the head of every report page: which view the
// page shows and under which formula, date, subjects and database method.
// Back, Forward and Refresh read it from the page reached and redraw that
// view from the current data.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "output/view_subjects.h"
#include "season/database_method.h"

namespace zb {

struct Session;

// The values a comment records.
struct ViewStateRecord {
    std::string FormulaName;
    ViewId CurrentView = view::None;
    int16_t CurrentDate = 0;
    ViewSubjects subjects;  // all but the Platinum page's game
    DatabaseMethod method;
};

// The eight CR LF lines of the comment for the current moment.
std::string main_view_header(const Session& s);

// The comment text of a record. In the formula name "%", ">" and line
// ends are written as "%" and two hex digits, so no name can end the
// comment or a line early.
std::string viewStateText(const ViewStateRecord& r);

// The values of the first comment of a page's text; nothing when the
// comment is missing, cut short or holds a value that does not read as a
// whole number of its width.
std::optional<ViewStateRecord> parseViewState(const std::string& pageText);

// The file path of a page address as the browser reports it: a "file:"
// address (slashes before the path kept, "%20" as a blank, no anchor) or a
// plain path.
std::string pagePathOfAddress(const std::string& address);

// Restores the values recorded in a report page of HtmlDir: all of them,
// or none when the page is not one of the program's report pages or its
// comment cannot be read. A page of another formula loads that formula
// whole; when it cannot be read the current formula stays as it is.
bool main_load_view_header(Session& s, const std::string& address);

}  // namespace zb
