#pragma once
// The formula editor's model (frmEditFormula): what it shows of
// CurrentFormula, how its database boxes act, and what Save and Save As
// put back into CurrentFormula. The window only binds its controls to a
// FormulaEditorState; writing the file is the caller's.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct EditionProfile;
struct SeasonDb;
struct Session;

inline constexpr int16_t kEditorMaxGames = 30;
inline constexpr size_t kMaxCommentLength = 240;
// The stat weights that must add up to 100 in pro football.
inline constexpr int kSummedWeights = 32;
inline constexpr const char* kWeightSumMessage = "Total Percentage must be 100% before saving";

// The lists of the editor, filled at every showing so that the dates of a
// reload appear.
struct FormulaEditorLists {
    std::vector<std::string> games;        // "1 Games" .. "30 Games": entry k is k + 1 games
    std::vector<std::string> dates;        // every date of the date index, newest first
    std::vector<int16_t> dateDays;         // their day numbers
    std::vector<std::string> testMethods;  // "Season To Date", then "Last N Dates" for N = 1..DateCount
};
FormulaEditorLists editorLists(const SeasonDb& db);

// The month, day of week, underdog and game type lists of the situation
// filter; a position 0 means any.
const std::array<std::vector<std::string>, 4>& situationLists();

// The captions of the database boxes, by method 1..4 (slot 0 empty).
const std::array<const char*, 5>& databaseBoxCaptions();

// The four database boxes act as one choice that the user may also clear.
struct DatabaseChoice {
    enum class List { None, Games, Dates };
    int16_t method = 1;      // the method of the box ticked last
    bool ticked = true;      // whether that box is still ticked
    int16_t remembered = 0;  // DataValue as the editor opened (1 once it fell outside 1..30)
    int gamesEntry = 0;      // the selected entries of the games and date lists
    int dateEntry = 0;
    List shown = List::None;

    // A click on the box of `m`: `on` when it became ticked.
    void click(int16_t m, bool on, const std::vector<int16_t>& dateDays);
};

struct FormulaEditorState {
    std::string title;
    std::vector<std::string> names;   // parameter names, 1..FormulaParamCount
    std::vector<std::string> values;  // their value texts
    std::string comments;             // with CR LF line breaks
    std::string lastModified;
    DatabaseChoice database;
    bool exclude = false;             // from the Platinum picks
    int testEntry = 0;                // entry of the test method list
    bool filterOn = false;
    std::array<int, 4> situation{};   // entries of the four situation lists
    bool saveAsEnabled = true;
};

// Fills the editor from CurrentFormula and FormulaEditMode.
FormulaEditorState EditFormula_Fill(const Session& s, const FormulaEditorLists& lists);

// A value cell's text as it is stored: the number at the start of the text
// (0 when there is none) formatted "##0.0##".
std::string EditFormula_NormalizeValue(const std::string& text);

// The value a parameter keeps when the editor saves its cell untouched.
double EditFormula_UntouchedValue(double weight);

// The sum, in single precision, of the value cells 1..32.
float editorWeightSum(const FormulaEditorState& e);
// The caption above the grid: the sum in pro football, which alone checks
// it; "Formula Parameters" in the other editions.
std::string EditFormula_ShowWeightSum(const EditionProfile& profile, const FormulaEditorState& e);
// Whether the weights may be saved: in pro football the sum lies within
// 0.1 of 100.
bool weightSumAccepted(const EditionProfile& profile, float sum);

// The stored comment ("\" for a line break) in the editor, and back.
std::string commentForEditor(const std::string& stored);
std::string commentForRecord(const std::string& edited);
// What the comments box keeps of a text typed or pasted into it: no "\"
// (it would read back as a line break) and at most 240 characters.
std::string acceptedComment(const std::string& edited);

// Save: false (with the message) when the weights do not add up;
// otherwise CurrentFormula takes the editor's values and is marked
// untested.
bool EditFormula_Save(Session& s, const FormulaEditorState& e, const FormulaEditorLists& lists);
// Save As: the values as Save takes them, the stored test results
// cleared, then a new name asked for. False while the editor stays open
// (sum refused, name cancelled or refused); CurrentFormula keeps the
// values after the sum check passed.
bool EditFormula_SaveAs(Session& s, const FormulaEditorState& e, const FormulaEditorLists& lists);

// The ticked database for the printout: the box's caption, with ", " and
// the selected games or date entry for methods 2 to 4.
std::string editorDatabaseText(const FormulaEditorState& e, const FormulaEditorLists& lists);

// What the editor's Print button prints, as the editor shows it.
struct FormulaPrintout {
    std::string title;
    std::vector<std::array<std::string, 2>> parameters;  // name and value text per row
    std::string database;                                // "Default Data Base:  " follows it on paper
    std::string comments;
    std::string lastModified;
};
FormulaPrintout formulaPrintout(const FormulaEditorState& e, const FormulaEditorLists& lists);

}  // namespace zb
