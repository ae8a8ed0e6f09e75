#pragma once
// Page files: every report page is written to HtmlDir + "html" + N + ".htm"
// with its view-state comment in front; the "Please wait..." page is
// DataDir + "html.htm". Pages are the program's own: only files of this
// shape in HtmlDir count as report pages when they are read back.

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

struct SeasonDb;

std::string reportPagePath(const SeasonDb& db, int32_t number);
std::string pleaseWaitPagePath(const SeasonDb& db);

// "html" + decimal digits + ".htm", without regard to case.
bool isReportPageName(std::string_view name);
// A report page of this program: such a name directly in HtmlDir.
bool isReportPage(const SeasonDb& db, const std::string& path);
// A file inside the folder (or below it).
bool isInsideFolder(const std::string& path, const std::string& folder);

// Writes a page file as a whole, creating HtmlDir when it is missing;
// raises the path error when the file cannot be written.
void writePageFile(const std::string& path, std::string_view content);

// Deletes the "Please wait..." page (every "html*.htm" of DataDir) and the
// report pages of HtmlDir, ignoring every failure. Run at start and at
// exit, so no run shows or reads back the pages of another.
void FMS_DeleteTempPages(const SeasonDb& db);

}  // namespace zb
