#pragma once
// What the Situation Analysis and Key Trends dialogs show: the games of the
// current date in rotation order, and the positions of their date boxes
// (a box's entry k is DateTexts entry k + 1).

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;
struct SeasonDb;

struct SituationGameRow {
    int32_t game = 0;           // GameTable index
    std::string visitor, home;  // "Place Nickname", "at Place Nickname"
};
std::vector<SituationGameRow> situationGameRows(Session& s);

// The row of the game last analysed when it is on the list, else the
// first row.
int situationStartRow(const std::vector<SituationGameRow>& rows, int32_t lastGame);

// frmSituation serves the Situation Analysis (mode 0) and the Platinum page.
inline constexpr int32_t kSituationMode = 0;
std::string situationCaption(int32_t dialogMode);
std::string gamesScheduledText(const SeasonDb& db);
inline constexpr char kKeyTrendsPrompt[] = "Select the date range to scan for key trends. ";
inline constexpr int32_t kSituationHelp = 200;

// The "To:" box's entry for the current date; 0 when it is the first date
// or not listed.
int currentDateEntry(const SeasonDb& db);

}  // namespace zb
