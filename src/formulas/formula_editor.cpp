/*
 * Copies the formula held in CurrentFormula into a plain editor state and puts the edited state
 * back on Save or Save As; writing the file is left to the caller. List selections travel as
 * positions, so the lists that filled a state must also be the ones used to save or print it. Both
 * save paths check the weight sum first, and a refused sum leaves CurrentFormula unchanged.
 * Parameter names, values and weights all count from 1, with slot 0 as a placeholder.
 */
#include "formulas/formula_editor.h"

#include <algorithm>
#include <cmath>

#include "formulas/formula_files.h"
#include "season/edition_profile.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int16_t kSeasonToDate = 1;
constexpr int16_t kRolling = 2;
constexpr int16_t kFixedDate = 3;
constexpr int16_t kBalanced = 4;

bool usesGames(int16_t method) { return method == kRolling || method == kBalanced; }

// Days are matched exactly: a day that has left the date index selects entry 0 instead of its
// nearest neighbour.
int dateEntryOf(const std::vector<int16_t>& days, int32_t day) {
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i] == day) return static_cast<int>(i);
    return 0;  // the newest date
}

// An entry the lists have; stored positions beyond a list show its first entry.
int listEntry(int32_t position, size_t count) {
    return position >= 0 && static_cast<size_t>(position) < count ? static_cast<int>(position) : 0;
}

// Entry n of the test list means the last n dates, so a positive duration is its own position.
// With 5 dates there are 6 entries, and a stored 9 becomes 5. The list must not be empty, or
// entries - 1 would wrap around; editorLists puts in at least "Season To Date".
int testEntryOf(int32_t duration, size_t entries) {
    if (duration <= 0) return 0;
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(duration), entries - 1));
}

bool saveableSum(Session& s, const FormulaEditorState& e) {
    if (weightSumAccepted(s.profile, editorWeightSum(e))) return true;
    s.ui().msgBox(kWeightSumMessage, platform::mb::Exclamation, "Zembra");
    return false;
}

// Save's steps shared with Save As: the weights from the grid, the exclude
// box, the comment, the date, the database, the test method and the
// situation filter.
void takeValues(Session& s, const FormulaEditorState& e, const FormulaEditorLists& lists) {
    FormulaRecord& f = s.formulas.CurrentFormula;
    const EditionProfile& p = s.profile;
    for (int i = 1; i <= p.FormulaParamCount && static_cast<size_t>(i) < e.values.size(); ++i)
        f.Weights[static_cast<size_t>(i)] = valPrefix(e.values[static_cast<size_t>(i)]);
    // Written after the grid loop, so the box decides even if this parameter also has a cell in
    // the grid.
    f.Weights[static_cast<size_t>(p.PlatinumExcludeParam)] = e.exclude ? 1.0 : 0.0;
    f.Comment = commentForRecord(e.comments);
    const platform::CivilTime today = s.services.clock.today();
    f.LastModified = shortDateText(today.year, today.month, today.day);

    const DatabaseChoice& d = e.database;
    // The method of the box ticked last is stored whether or not it is still ticked. DataValue
    // then depends on it: a count of games (entry 4 gives 5), a day number, or 0 for season to
    // date. A date entry beyond the list, as with no dates at all, falls back to the remembered
    // value.
    f.DataMethod = d.method;
    if (usesGames(d.method))
        f.DataValue = static_cast<int16_t>(d.gamesEntry + 1);
    else if (d.method == kFixedDate)
        f.DataValue = static_cast<size_t>(d.dateEntry) < lists.dateDays.size()
                          ? lists.dateDays[static_cast<size_t>(d.dateEntry)]
                          : d.remembered;
    else
        f.DataValue = 0;
    // Season to date is stored as -1, because the file reader treats a duration of 0 as something
    // to upgrade and turns it into -1 itself.
    f.AnalyzeDuration = e.testEntry == 0 ? -1 : e.testEntry;
    f.Situation[0] = e.filterOn ? 1 : 0;
    for (size_t k = 0; k < e.situation.size(); ++k) f.Situation[k + 1] = static_cast<int16_t>(e.situation[k]);
    // An empty analyze date marks the formula as untested, since an earlier test ran on the values
    // just replaced.
    f.AnalyzeDate.clear();
    // The user has replaced what a damaged file left; it may be written now.
    f.ReadFailed = false;
}

// The new name for Save As, or a refusal shown to the user.
bool acceptedNewName(Session& s, const std::string& name) {
    const bool fileName = FMS_ValidFormulaName(name);
    // The folder is searched just for names already known to be valid, as the name becomes part of
    // a path here.
    if (fileName && formulaFileExists(s.season.DataDir, s.profile, name)) {
        s.ui().msgBox("Formula already exists.", platform::mb::Exclamation, "Zembra");
        return false;
    }
    // FMS_ValidFormulaName lets a single inner dot through, so a name such as "A.B" has to be
    // refused here.
    if (!fileName || name.find('.') != std::string::npos || name.size() > 255) {
        s.ui().msgBox(kInvalidFormulaNameMessage, platform::mb::Exclamation, "Zembra");
        return false;
    }
    return true;
}

}  // namespace

FormulaEditorLists editorLists(const SeasonDb& db) {
    FormulaEditorLists l;
    for (int n = 1; n <= kEditorMaxGames; ++n) l.games.push_back(formatNumber(n, "#0") + " Games");
    // Walks the index from its last slot down to 1, filling both lists in step so that one entry
    // number fits the text and the day.
    for (int16_t k = db.DateCount; k >= 1; --k) {
        int32_t day = db.DateIndex[static_cast<size_t>(k)].Date;
        l.dates.push_back(FN_DateTextL(day));
        l.dateDays.push_back(static_cast<int16_t>(day));
    }
    l.testMethods.push_back("Season To Date");
    for (int n = 1; n <= db.DateCount; ++n) l.testMethods.push_back("Last " + formatNumber(n, "#0") + " Dates");
    return l;
}

const std::array<std::vector<std::string>, 4>& situationLists() {
    // The position in a list is the value stored in Situation, so reordering or inserting entries
    // would change what saved formulas mean.
    static const std::array<std::vector<std::string>, 4> lists = {{
        {"Any Month", "January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"},
        {"Any Day of Week", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Any Underdog", "When Home is Dog", "When Away is Dog"},
        {"Any Game Type", "Division", "Conference", "Non Conference", "Postseason"},
    }};
    return lists;
}

const std::array<const char*, 5>& databaseBoxCaptions() {
    static const std::array<const char*, 5> captions = {"", "Season To Date", "Rolling Average", "Fixed At Date",
                                                        "Balanced Average"};
    return captions;
}

void DatabaseChoice::click(int16_t m, bool on, const std::vector<int16_t>& dateDays) {
    if (!on) {
        // An untick from a box that is no longer the current method is ignored, so it cannot clear
        // the choice that replaced it.
        if (m == method) ticked = false;
        return;
    }
    method = m;
    ticked = true;
    if (usesGames(m)) {
        // The entry is worked out from the remembered value at each tick, not from the last
        // selection: 5 selects entry 4, while 45 lies outside the list and becomes 1, entry 0.
        if (remembered < 1 || remembered > kEditorMaxGames) remembered = 1;
        gamesEntry = remembered - 1;
        shown = List::Games;
    } else if (m == kFixedDate) {
        dateEntry = dateEntryOf(dateDays, remembered);
        shown = List::Dates;
    } else {
        shown = List::None;
    }
}

FormulaEditorState EditFormula_Fill(const Session& s, const FormulaEditorLists& lists) {
    const FormulaRecord& f = s.formulas.CurrentFormula;
    const EditionProfile& p = s.profile;
    FormulaEditorState e;
    e.title = "Edit Formula:  " + f.Name;
    e.comments = commentForEditor(f.Comment);
    e.names.assign(1, std::string());
    e.values.assign(1, std::string());
    for (int i = 1; i <= p.FormulaParamCount; ++i) {
        e.names.push_back(p.FormulaParamNames[static_cast<size_t>(i)]);
        // At most three decimals survive: a weight of 12.3457 shows as 12.346, and saving the
        // untouched cell stores that.
        e.values.push_back(formatNumber(f.Weights[static_cast<size_t>(i)], "##0.0##"));
    }
    e.filterOn = f.Situation[0] == 1;
    for (size_t k = 0; k < e.situation.size(); ++k)
        e.situation[k] = listEntry(f.Situation[k + 1], situationLists()[k].size());
    e.lastModified = f.LastModified;
    // Must be set before the click below, which derives the selected entry from it. A method
    // outside 1..4, such as the 0 of a failed read, opens as season to date.
    e.database.remembered = f.DataValue;
    e.database.click(f.DataMethod >= 1 && f.DataMethod <= 4 ? f.DataMethod : kSeasonToDate, true, lists.dateDays);
    e.exclude = f.Weights[static_cast<size_t>(p.PlatinumExcludeParam)] != 0;
    e.saveAsEnabled = s.formulas.FormulaEditMode != kCreateFormula;
    e.testEntry = testEntryOf(f.AnalyzeDuration, lists.testMethods.size());
    return e;
}

// Takes the same way as a cell that Fill formats and a save parses, so the result equals what
// would be stored.
double EditFormula_UntouchedValue(double weight) {
    return valPrefix(formatNumber(weight, "##0.0##"));
}

std::string EditFormula_NormalizeValue(const std::string& text) {
    return formatNumber(valPrefix(ltrim(text)), "##0.0##");
}

float editorWeightSum(const FormulaEditorState& e) {
    float sum = 0;
    // Cells after the summed weights do not count, and a shorter grid simply adds fewer.
    for (size_t i = 1; i <= static_cast<size_t>(kSummedWeights) && i < e.values.size(); ++i)
        sum += static_cast<float>(valPrefix(e.values[i]));
    return sum;
}

std::string EditFormula_ShowWeightSum(const EditionProfile& profile, const FormulaEditorState& e) {
    if (profile.edition != Edition::PF) return "Formula Parameters";
    // The two decimals are for display; the check uses the unrounded sum, so 100.104 shows as
    // 100.10% and is still refused.
    return "Sum of Parameters = " + formatNumber(editorWeightSum(e), "###0.00") + "%";
}

bool weightSumAccepted(const EditionProfile& profile, float sum) {
    // In pro football 99.95 passes and 99.8 does not; other editions accept whatever the sum is.
    return profile.edition != Edition::PF || !(std::fabs(sum - 100.0f) > 0.1f);
}

std::string commentForEditor(const std::string& stored) { return replaceAll(stored, "\\", "\r\n"); }

std::string commentForRecord(const std::string& edited) {
    std::string out;
    for (size_t i = 0; i < edited.size(); ++i) {
        if (edited[i] == '\r') {
            out += '\\';
            // Skips the LF of a CR LF pair so that the pair yields one "\" and not two; a lone CR
            // or LF also yields one.
            if (i + 1 < edited.size() && edited[i + 1] == '\n') ++i;
        } else if (edited[i] == '\n') {
            out += '\\';
        } else {
            out += edited[i];
        }
    }
    return out;
}

std::string acceptedComment(const std::string& edited) {
    // Removed before the cut, so backslashes do not use up the limit: 245 characters with 5 of
    // them keep the other 240.
    std::string out = replaceAll(edited, "\\", "");
    if (out.size() > kMaxCommentLength) out.resize(kMaxCommentLength);
    return out;
}

bool EditFormula_Save(Session& s, const FormulaEditorState& e, const FormulaEditorLists& lists) {
    if (!saveableSum(s, e)) return false;
    takeValues(s, e, lists);
    return true;
}

bool EditFormula_SaveAs(Session& s, const FormulaEditorState& e, const FormulaEditorLists& lists) {
    if (!saveableSum(s, e)) return false;
    takeValues(s, e, lists);
    FormulaRecord& f = s.formulas.CurrentFormula;
    // Slots 1..3 hold the test results. They are cleared before the name is asked for, so they
    // stay cleared in CurrentFormula even if the user cancels.
    for (auto* r : {&f.ResultSU, &f.ResultATS, &f.ResultOU})
        for (size_t i = 1; i <= 3; ++i) (*r)[i] = 0;
    platform::Ui& ui = s.ui();
    if (ui.getInput("Enter a new name for this formula:", "") == 0) return false;
    // Trimmed and upper-cased before the checks, so the name tested is exactly the one stored.
    const std::string name = upper(trim(ui.dialog.InputText));
    if (!acceptedNewName(s, name)) return false;
    f.Name = name;
    return true;
}

std::string editorDatabaseText(const FormulaEditorState& e, const FormulaEditorLists& lists) {
    const DatabaseChoice& d = e.database;
    // The method indexes the captions directly and must lie in 0..4; EditFormula_Fill lets just
    // 1..4 through.
    std::string text = databaseBoxCaptions()[static_cast<size_t>(d.method)];
    // An entry its list does not have leaves the caption alone, for example "Fixed At Date" when
    // there are no dates.
    if (usesGames(d.method) && static_cast<size_t>(d.gamesEntry) < lists.games.size())
        text += ", " + lists.games[static_cast<size_t>(d.gamesEntry)];
    else if (d.method == kFixedDate && static_cast<size_t>(d.dateEntry) < lists.dates.size())
        text += ", " + lists.dates[static_cast<size_t>(d.dateEntry)];
    return text;
}

FormulaPrintout formulaPrintout(const FormulaEditorState& e, const FormulaEditorLists& lists) {
    FormulaPrintout p{e.title, {}, editorDatabaseText(e, lists), e.comments, e.lastModified};
    for (size_t i = 1; i < e.names.size() && i < e.values.size(); ++i) p.parameters.push_back({e.names[i], e.values[i]});
    return p;
}

}  // namespace zb
