#pragma once
// The Team History query dialog as plain state: which option of each group
// is chosen, which after-condition boxes are on, and each list with its
// entries, selection and visibility. The procedures below keep it and the
// team history query equal in both directions: activation sets the form
// from the query, and every change the user makes is read back into the
// query at once. The window only shows this state and reports clicks.
//
// A list whose selection is none (the query's value is not among its
// entries) leaves the query's value as it is when read back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;

struct FormList {
    std::vector<std::string> items;
    std::vector<int32_t> itemData;
    int32_t listIndex = -1;  // -1: nothing selected
    bool visible = false;
    bool enabled = true;
    // Changes whenever the entries are replaced, so a window refills its
    // control only then.
    int32_t revision = 0;

    void fill(std::vector<std::string> texts, std::vector<int32_t> data);
    int32_t count() const { return static_cast<int32_t>(items.size()); }
    // Selects entry i, or nothing when i is not an entry.
    void select(int32_t i) { listIndex = i >= 0 && i < count() ? i : -1; }
    // Selects the first entry whose item data is `data`; false (and
    // nothing selected) when there is none.
    bool selectData(int32_t data);
    bool hasSelection() const { return listIndex >= 0 && listIndex < count(); }
    int32_t selectedData() const { return itemData[static_cast<size_t>(listIndex)]; }
};

// The after-condition boxes by their bit number in AfterBits.
inline constexpr int kAfterBoxes = 12;
// The box paired with a box: the two are never on together.
int afterPartner(int bit);

inline constexpr int kTeamOptions = 5;
inline constexpr int kOpponentOptions = 14;
inline constexpr int kStadiumOption = 13;

// Team options, opponent options 8, 9, 10 and 13, date and filter options
// by their index in the dialog.
namespace tab_option {
inline constexpr int ATeam = 0, AConference = 1, AllTeams = 2, BadTeams = 3, GoodTeams = 4;
inline constexpr int VsTeam = 8, VsConference = 9, ExactLine = 10;
inline constexpr int FromTo = 0, Database = 1, Season = 2;
inline constexpr int AllGames = 0, Month = 1, Weekday = 2, Early = 3, Late = 4;
}  // namespace tab_option

struct TabTrendsForm {
    bool stadiumOffered = false;  // the pro football edition only
    int tab = 0;                  // the tab on show
    std::string display;          // the description above the tabs

    // "History of": option -1 when none is chosen.
    int teamOption = -1;
    std::array<std::string, kTeamOptions> teamCaptions;
    FormList ComboTeam, ComboConf;

    // "After Conditions" and "Days Rest".
    std::array<bool, kAfterBoxes> afterBoxes{};
    FormList ComboAfterPts, ComboAfterAtsPts, ComboAfterOUPts, ComboAfter;
    int restOption = 0;
    FormList ComboAfterDaysRest;

    // "Opponent Type".
    int opponentOption = -1;
    FormList ComboMatchup, ComboOppConf, ComboExactLine, ComboStadium;

    // "Date Range" and "Filter Games".
    int dateOption = 0;
    int filterOption = 0;
    std::string databaseCaption;
    FormList Combo1, Combo2, Combo3, Combo4, Combo5, Combo6;
};

// Fills the lists that stay for the whole load (dates, seasons, opponent
// teams, the fixed lists) and selects the first date and the current date.
void TabTrends_Load(Session& s, TabTrendsForm& f);
// Sets every control from the team history query and reads the dialog
// back into it; the end of its date range becomes the current date.
void TabTrends_Activate(Session& s, TabTrendsForm& f);
// Reads every control into the query and shows its description.
void TabTrends_ReadQuery(Session& s, TabTrendsForm& f);
// Clears the teams, conditions, opponent, rest and date filter of the
// query and shows it again.
void TabTrends_Reset(Session& s, TabTrendsForm& f);
// OK: DialogResult 1 and the query's description becomes the one shown.
void TabTrends_OK(Session& s, TabTrendsForm& f);
// Cancel and the close box: DialogResult 0; the query keeps every change.
void TabTrends_Cancel(Session& s, TabTrendsForm& f);

// What the user does; each reads the dialog back afterwards.
void TabTrends_TeamOptionClick(Session& s, TabTrendsForm& f, int option);
void TabTrends_OpponentOptionClick(Session& s, TabTrendsForm& f, int option);
void TabTrends_DateOptionClick(Session& s, TabTrendsForm& f, int option);
void TabTrends_FilterOptionClick(Session& s, TabTrendsForm& f, int option);
void TabTrends_RestOptionClick(Session& s, TabTrendsForm& f, int option);
// A box turned on turns its partner off; turned off, the partner stays.
void TabTrends_PairCheckClick(Session& s, TabTrendsForm& f, int bit, bool on);
// Entry `entry` of one of the form's lists was chosen.
void TabTrends_ListClick(Session& s, TabTrendsForm& f, FormList& list, int32_t entry);

inline constexpr int32_t kTabTrendsHelp = 1200;

}  // namespace zb
