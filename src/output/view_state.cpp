/*
 * Writes the state of the current view as an HTML comment and later restores the session from it.
 * For writing, the session's values are gathered in a record and the record becomes text. For
 * restoring, an address becomes a path, the page is read and its comment parsed in full before the
 * session is touched. Writer and parser depend on one fixed order of values, with the formula name
 * on a line of its own before them.
 */
#include "output/view_state.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "formulas/formula_files.h"
#include "output/page_files.h"
#include "season/file_io.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr const char* kEol = "\r\n";
// View and date, then five, three and three subject values make 13; the database method follows. A
// new value has to be added in the writer, in the parser's indexes and in the width check
// together.
constexpr int kRecordedValues = 13 + DatabaseMethod::Count;

std::string encodeName(const std::string& name) {
    std::string r;
    for (char c : name) {
        // The percent sign is escaped as well, so decoding is unambiguous: "A%>" is written
        // "A%25%3E".
        if (c == '%' || c == '>' || c == '\r' || c == '\n') {
            // Room for the percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            r += hex;
        } else {
            r += c;
        }
    }
    return r;
}

std::string decodeName(const std::string& text) {
    std::string r;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters and both must be hex digits; otherwise the percent
        // sign stands for itself, so "50%" reads back as "50%".
        bool escape = text[i] == '%' && i + 2 < text.size();
        int hi = escape ? hexDigitValue(text[i + 1]) : -1;
        int lo = escape ? hexDigitValue(text[i + 2]) : -1;
        if (hi >= 0 && lo >= 0) {
            r += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            r += text[i];
        }
    }
    return r;
}

std::string joined(const std::vector<long long>& values) {
    std::string r;
    for (size_t i = 0; i < values.size(); ++i) r += (i ? "," : "") + std::to_string(values[i]);
    return r + kEol;
}

template <class Int>
bool fits(long long v) {
    return v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max();
}

// The widths of the recorded values in the order they are written.
bool valuesFit(const std::vector<long long>& v) {
    // Indexes without a bounds test: the caller makes sure that at least kRecordedValues entries
    // exist.
    for (int i = 0; i < kRecordedValues; ++i) {
        bool wide = i == 9 || i >= 13;  // SituationGame and the database method
        if (wide ? !fits<int32_t>(v[i]) : !fits<int16_t>(v[i])) return false;
    }
    return true;
}

void restoreFormula(Session& s, const std::string& name) {
    FormulaRecord& current = s.formulas.CurrentFormula;
    if (name == current.Name) return;
    if (!FMS_ValidFormulaName(name) || !existsNoCase(formulaFilePath(s.season.DataDir, s.profile, name))) return;
    // The read works on the current formula itself, so a copy is held to undo whatever a failed
    // read has changed.
    FormulaRecord kept = current;
    if (!FMS_ReadFormula(s, name)) {
        current = kept;
        return;
    }
    // Formula names count from 1, the window's selection from 0.
    for (int16_t i = 1; i <= s.formulas.FormulaCount; ++i)
        if (iequals(s.formulas.FormulaNames[i], name)) s.mainWindow().setFormulaSelected(i - 1);
}

}  // namespace

std::string viewStateText(const ViewStateRecord& r) {
    const ViewSubjects& j = r.subjects;
    std::vector<long long> method;
    for (int i = 0; i < DatabaseMethod::Count; ++i) method.push_back(r.method[i]);
    // The name must come on the line right after the opening mark, because the parser looks for it
    // there.
    return std::string("<!-- ") + kEol + encodeName(r.FormulaName) + kEol + joined({r.CurrentView, r.CurrentDate}) +
           joined({j.TeamPosition, j.TeamNumber, j.SecondListTeam, j.StatNumber, j.SpareSubject}) +
           joined({j.SituationHome, j.SituationVisitor, j.SituationGame}) +
           joined({j.FromDateIndex, j.ToDateIndex, j.StandingsKind}) + joined(method) + " -->" + kEol;
}

std::string main_view_header(const Session& s) {
    ViewStateRecord r;
    r.FormulaName = s.formulas.CurrentFormula.Name;
    r.CurrentView = s.shell.CurrentView;
    r.CurrentDate = s.season.Current_Date;
    r.subjects = s.shell.subjects;
    r.method = s.season.FMD_Data_Def;
    return viewStateText(r);
}

std::optional<ViewStateRecord> parseViewState(const std::string& pageText) {
    std::vector<std::string> lines = splitLines(pageText);
    size_t at = 0;
    while (at < lines.size() && lines[at].find("<!--") == std::string::npos) ++at;
    // Covers a page without a comment and one that ends at the opening mark: either way there is
    // no name line.
    if (at + 1 >= lines.size()) return std::nullopt;
    ViewStateRecord r;
    r.FormulaName = decodeName(lines[at + 1]);

    std::vector<long long> v;
    // Values are counted across lines, so their grouping into lines does not matter to the parser.
    // Items beyond the needed count on the last line read are ignored.
    for (size_t i = at + 2; i < lines.size() && static_cast<int>(v.size()) < kRecordedValues; ++i) {
        if (lines[i].find("-->") != std::string::npos) break;
        for (const std::string& item : split(lines[i], ',')) {
            long long n = 0;
            if (!parseLong(trim(item), n)) return std::nullopt;
            v.push_back(n);
        }
    }
    // The count is tested first, as the width check reads all the expected positions.
    if (static_cast<int>(v.size()) < kRecordedValues || !valuesFit(v)) return std::nullopt;

    ViewSubjects& j = r.subjects;
    // The width check has passed, so none of these casts can change a value.
    r.CurrentView = static_cast<int16_t>(v[0]);
    r.CurrentDate = static_cast<int16_t>(v[1]);
    j.TeamPosition = static_cast<int16_t>(v[2]);
    j.TeamNumber = static_cast<int16_t>(v[3]);
    j.SecondListTeam = static_cast<int16_t>(v[4]);
    j.StatNumber = static_cast<int16_t>(v[5]);
    j.SpareSubject = static_cast<int16_t>(v[6]);
    j.SituationHome = static_cast<int16_t>(v[7]);
    j.SituationVisitor = static_cast<int16_t>(v[8]);
    j.SituationGame = static_cast<int32_t>(v[9]);
    j.FromDateIndex = static_cast<int16_t>(v[10]);
    j.ToDateIndex = static_cast<int16_t>(v[11]);
    j.StandingsKind = static_cast<int16_t>(v[12]);
    for (int i = 0; i < DatabaseMethod::Count; ++i) r.method[i] = static_cast<int32_t>(v[13 + static_cast<size_t>(i)]);
    return r;
}

std::string pagePathOfAddress(const std::string& address) {
    size_t scheme = address.find("file:");
    if (scheme == std::string::npos) return address;
    std::string path = address.substr(scheme + 5);
    if (path.starts_with("//")) {
        size_t slash = path.find('/', 2);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    path = replaceAll(path, "%20", " ");
    size_t anchor = path.find('#');
    return anchor == std::string::npos ? path : path.substr(0, anchor);
}

// Each step that can refuse the page comes before the first assignment, so a refused page changes
// nothing. A formula that cannot be loaded does not refuse the page: the other values are still
// restored.
bool main_load_view_header(Session& s, const std::string& address) {
    std::string path = pagePathOfAddress(address);
    if (!isReportPage(s.season, path)) return false;
    std::optional<std::string> text = readFile(path);
    if (!text) return false;
    std::optional<ViewStateRecord> r = parseViewState(*text);
    if (!r) return false;

    restoreFormula(s, r->FormulaName);
    s.shell.CurrentView = r->CurrentView;
    s.season.Current_Date = r->CurrentDate;
    ViewSubjects& j = s.shell.subjects;
    // The comment does not record the Platinum game, so the parsed record holds zeros there;
    // without this copy the assignment would wipe the game chosen in this run.
    const ViewSubjects kept = j;
    j = r->subjects;
    j.PlatinumHome = kept.PlatinumHome;
    j.PlatinumVisitor = kept.PlatinumVisitor;
    j.PlatinumGame = kept.PlatinumGame;
    s.season.FMD_Data_Def = r->method;
    return true;
}

}  // namespace zb
