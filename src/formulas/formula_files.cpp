#include "formulas/formula_files.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/held_messages.h"
#include "season/numeric.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

// The lines of a formula file read by position, as the reader expects them.
class LineCursor {
public:
    explicit LineCursor(const std::string& text) : lines_(splitLines(text)) {
        // Blank lines after the last value do not count.
        while (!lines_.empty() && trim(lines_.back()).empty()) lines_.pop_back();
    }
    bool atEnd() const { return pos_ >= lines_.size(); }
    const std::string& peek() const { return lines_[pos_]; }
    const std::string& next() {
        if (atEnd()) throw ZbError(err::InputPastEnd);
        return lines_[pos_++];
    }
    void skip() { next(); }
    double number() {
        double v = 0;
        if (!parseDouble(next(), v)) throw ZbError(err::TypeMismatch);
        return v;
    }
    int16_t int16() { return roundEven<int16_t>(number()); }
    int32_t int32() { return roundEven<int32_t>(number()); }

private:
    std::vector<std::string> lines_;
    size_t pos_ = 0;
};

bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// Numbers as the file has always printed them: a blank in front of a value
// that is not negative, one blank after.
std::string printed(double v) { return standardTextDouble(v) + " "; }

// A value must stay on its line: line breaks in a comment become "\".
std::string oneLine(const std::string& s) {
    std::string t = replaceAll(s, "\r\n", "\\");
    for (char& c : t)
        if (c == '\r' || c == '\n') c = '\\';
    return t;
}

// Situation values in file order.
constexpr int kSituationOrder[6] = {5, 2, 0, 4, 3, 1};

std::string fileDateText(const std::string& path) {
    std::error_code ec;
    auto ft = std::filesystem::last_write_time(path, ec);
    if (ec) throw ZbError(err::FileNotFound);
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(ft));
    std::tm tm{};
    localtime_r(&t, &tm);
    return shortDateText(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string formulaFileName(const EditionProfile& profile, const std::string& name) {
    return name + "." + profile.FormulaExt;
}

// Old pro football files kept home advantage, spread multiplier and the
// betting window at 29..32; they show by an empty multiplier and window.
void upgradeOldProFootballPositions(FormulaRecord& f, const EditionProfile& p, bool& rewrite) {
    if (p.edition != Edition::PF) return;
    auto& w = f.Weights;
    if (w[p.SpreadMultiplierParam] != 0 || w[p.LowerWindowParam] != 0 || w[p.UpperWindowParam] != 0) return;
    for (int i = 0; i < 4; ++i) {
        w[33 + i] = w[29 + i];
        w[29 + i] = 0;
    }
    rewrite = true;
}

std::string readFailedText(const std::string& name, const std::string& path) {
    return "An error occurred while reading formula file:  " + name +
           "\r\n\r\nThis file appears to be damaged.  Delete the formula or modify\r\n"
           "it to prevent the error from occurring again.\r\n\r\n" +
           path + "\r\n\r\n";
}

std::string writeFailedText(const std::string& name) {
    return "An error occurred while writing formula file:  " + name + "\r\n\r\n";
}

void fileMessage(platform::Ui& ui, const Session& s, const std::string& text) {
    ui.msgBox(text, platform::mb::Exclamation, s.profile.FileManagerTitle);
}

std::string todayText(const Session& s) {
    const platform::CivilTime today = s.services.clock.today();
    return shortDateText(today.year, today.month, today.day);
}

// The whole record under `name`, falling back once to "FORMERR"; its
// messages go to `ui`. The caller holds the folder's lock.
bool writeWhole(Session& s, platform::Ui& ui, std::string& name) {
    FormulaRecord& f = s.formulas.CurrentFormula;
    const std::string text = formulaFileText(f, todayText(s));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (FMS_ValidFormulaName(name)) {
            const std::string path = formulaFilePath(s.season.DataDir, s.profile, name);
            s.formulaFiles.forget(path);
            if (writeFileAtomic(path, text)) return true;
        }
        fileMessage(ui, s, writeFailedText(name));
        name = kFormErrName;
        f.Name = kFormErrName;
    }
    return false;
}

// Does `work` under the data folder's lock; when another program's save
// held it all the wait, says that nothing was written to `name`.
bool underDataLock(Session& s, platform::Ui& ui, const std::string& name,
                   const std::function<bool(platform::Ui&)>& work) {
    const std::string& dir = s.season.DataDir;
    if (const std::optional<bool> done = underSaveLock(dir, ui, work)) return *done;
    fileMessage(ui, s, writeFailedText(name) + anotherProgramSavingText(dir));
    return false;
}

}  // namespace

std::string formulaGoneText(const std::string& name) {
    return "The formula " + name +
           " is no longer in the data folder: another program deleted or renamed it.  Nothing was written.";
}

FormulaRecord failedFormulaRead(const std::string& name) {
    FormulaRecord f;
    f.Name = name;
    f.Comment = f.LastModified = "Error";
    f.ReadFailed = true;
    return f;
}

std::string shortDateText(int year, int month, int day) {
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

bool FMS_ValidFormulaName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFormulaNameLength || trim(name).empty()) return false;
    if (name.front() == '.' || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string formulaFilePath(const std::string& dataDir, const EditionProfile& profile, const std::string& name) {
    std::string file = formulaFileName(profile, name);
    std::string existing = findFileNoCase(dataDir, file);
    return existing.empty() ? joinPath(dataDir, upper(file)) : existing;
}

bool formulaFileExists(const std::string& dataDir, const EditionProfile& profile, const std::string& name) {
    return !findFileNoCase(dataDir, formulaFileName(profile, name)).empty();
}

std::string formulaFileText(const FormulaRecord& f, const std::string& dateText) {
    std::vector<std::string> l;
    l.push_back("Analyze Date:");
    l.push_back(oneLine(f.AnalyzeDate));
    l.push_back("Analyze Duration:");
    l.push_back(printed(f.AnalyzeDuration));
    const std::pair<const char*, const std::array<int32_t, 4>*> results[3] = {
        {"Analyze SUR:", &f.ResultSU}, {"Analyze ATS:", &f.ResultATS}, {"Analyze OU:", &f.ResultOU}};
    for (const auto& [label, r] : results) {
        l.push_back(label);
        for (int i = 1; i <= 3; ++i) l.push_back(printed((*r)[i]));
    }
    l.push_back("Data Method:");
    l.push_back(printed(f.DataMethod));
    l.push_back("Data Value:");
    l.push_back(printed(f.DataValue));
    l.push_back("Comment:");
    l.push_back(oneLine(f.Comment));
    l.push_back("Date:");
    l.push_back(dateText);
    l.push_back("Signature:");
    l.push_back(formulaSignature(f));
    l.push_back("Parms:");
    for (int i = 1; i <= kFormulaWeights; ++i) l.push_back(printed(f.Weights[i]));
    l.push_back("Situation:");
    for (int i : kSituationOrder) l.push_back(printed(f.Situation[i]));
    return joinCrLf(l);
}

void parseFormulaText(const std::string& text, const EditionProfile& profile, FormulaRecord& f, bool& rewrite) {
    LineCursor in(text);
    rewrite = false;
    const bool current = contains(in.next(), "Analyze Date");
    if (current) {
        f.AnalyzeDate = in.next();
        in.skip();
        f.AnalyzeDuration = in.int32();
        if (f.AnalyzeDuration == 0) {
            f.AnalyzeDuration = -1;
            rewrite = true;
        }
        for (auto* r : {&f.ResultSU, &f.ResultATS, &f.ResultOU}) {
            in.skip();
            for (int i = 1; i <= 3; ++i) (*r)[i] = in.int32();
        }
        in.skip();
    } else {
        // The older layout: its first line is the "Data Method:" label.
        f.AnalyzeDuration = -1;
        f.AnalyzeDate.clear();
        f.ResultSU = f.ResultATS = f.ResultOU = {};
        rewrite = true;
    }
    f.DataMethod = in.int16();
    if (f.DataMethod == 0) {
        f.DataMethod = 1;
        rewrite = true;
    }
    in.skip();
    f.DataValue = in.int16();
    in.skip();
    f.Comment = in.next();
    in.skip();
    in.skip();  // the date of writing: the file's own date is shown instead
    if (current) {
        in.skip();  // the signature is never verified on reading
        in.skip();
    }
    in.skip();  // "Parms:"

    f.Weights = {};
    // Weights run to the end of the file, to 45 of them, or to a situation
    // block that follows fewer than 45.
    for (int i = 1; i <= kFormulaWeights && !in.atEnd() && !contains(in.peek(), "Situation"); ++i)
        f.Weights[i] = in.number();
    upgradeOldProFootballPositions(f, profile, rewrite);

    f.Situation = EmptySituation;
    if (in.atEnd()) {
        rewrite = true;
    } else if (contains(in.next(), "Situation")) {
        for (int i : kSituationOrder) f.Situation[i] = in.int16();
    } else {
        rewrite = true;
    }
}

namespace {

// Reads the file at `found` (empty: none) into CurrentFormula named
// `name`, and gives the text read. A file that cannot be read is reported
// under `shown` and leaves the marked record: none then.
std::optional<std::string> readIntoCurrent(Session& s, const std::string& found, const std::string& name,
                                           const std::string& shown, bool& rewrite) {
    FormulaRecord f;
    std::optional<std::string> text;
    try {
        if (!found.empty()) text = readFile(found);
        if (!text) throw ZbError(err::FileNotFound);
        parseFormulaText(*text, s.profile, f, rewrite);
        f.Name = name;
        f.LastModified = fileDateText(found);
    } catch (const std::exception&) {
        fileMessage(s.ui(), s, readFailedText(name, shown));
        s.formulas.CurrentFormula = failedFormulaRead(name);
        return std::nullopt;
    }
    s.formulas.CurrentFormula = f;
    return text;
}

}  // namespace

bool FMS_ReadFormula(Session& s, const std::string& name) {
    const std::string path = joinPath(s.season.DataDir, formulaFileName(s.profile, name));
    const std::string found = FMS_ValidFormulaName(name) ? resolveNoCase(path) : std::string();
    bool rewrite = false;
    const std::optional<std::string> text = readIntoCurrent(s, found, name, path, rewrite);
    if (!text) return false;
    if (rewrite) {
        // The upgrade rewrites the file only as it was read: a file another
        // program wrote since (upgraded, or changed) is its own. When it is
        // not upgraded now, the next read does it.
        underSaveLock(s.season.DataDir, s.ui(), [&](platform::Ui& ui) {
            if (readFile(found) != text) return false;
            std::string same = name;
            return writeWhole(s, ui, same);
        });
    }
    return true;
}

bool FMS_ReadFormulaFile(Session& s, const std::string& path, const std::string& name) {
    bool rewrite = false;
    return readIntoCurrent(s, path, name, path, rewrite).has_value();
}

bool FMS_WriteFormula(Session& s, std::string& name) {
    FormulaRecord& f = s.formulas.CurrentFormula;
    if (f.ReadFailed && iequals(f.Name, name)) return false;
    return underDataLock(s, s.ui(), name, [&](platform::Ui& ui) { return writeWhole(s, ui, name); });
}

bool updateFormulaFile(Session& s, platform::Ui& shown, const std::string& name, const FormulaChange& change,
                       FormulaRecord* written) {
    if (!FMS_ValidFormulaName(name)) {
        fileMessage(shown, s, writeFailedText(name));
        return false;
    }
    return underDataLock(s, shown, name, [&](platform::Ui& ui) {
        const std::string dir = s.season.DataDir;
        const std::string found = findFileNoCase(dir, formulaFileName(s.profile, name));
        if (found.empty()) {
            fileMessage(ui, s, formulaGoneText(name));
            return false;
        }
        FormulaRecord f;
        try {
            const std::optional<std::string> text = readFile(found);
            if (!text) throw ZbError(err::FileNotFound);
            bool rewrite = false;
            parseFormulaText(*text, s.profile, f, rewrite);
        } catch (const std::exception&) {
            fileMessage(ui, s, readFailedText(name, found));
            return false;
        }
        f.Name = name;
        if (const std::optional<std::string> refusal = change(f)) {
            fileMessage(ui, s, *refusal);
            return false;
        }
        const std::string dateText = todayText(s);
        s.formulaFiles.forget(found);
        if (!writeFileAtomic(found, formulaFileText(f, dateText))) {
            fileMessage(ui, s, writeFailedText(name));
            return false;
        }
        f.LastModified = dateText;
        if (written) *written = f;
        return true;
    });
}

FormulaCreate createFormulaFile(Session& s, platform::Ui& shown, const FormulaRecord& f,
                                const std::string& existsText) {
    if (!FMS_ValidFormulaName(f.Name)) {
        fileMessage(shown, s, writeFailedText(f.Name));
        return FormulaCreate::Failed;
    }
    bool exists = false;
    const bool written = underDataLock(s, shown, f.Name, [&](platform::Ui& ui) {
        if (formulaFileExists(s.season.DataDir, s.profile, f.Name)) {
            exists = true;
            ui.msgBox(existsText, platform::mb::Exclamation, "Zembra");
            return false;
        }
        const std::string path = formulaFilePath(s.season.DataDir, s.profile, f.Name);
        s.formulaFiles.forget(path);
        if (writeFileAtomic(path, formulaFileText(f, todayText(s)))) return true;
        fileMessage(ui, s, writeFailedText(f.Name));
        return false;
    });
    return written ? FormulaCreate::Written : exists ? FormulaCreate::Exists : FormulaCreate::Failed;
}

int16_t FMS_CountFiles(const std::string& pattern) {
    try {
        return to16(static_cast<long long>(listFiles(folderOf(pattern), fileNameOf(pattern)).size()));
    } catch (const std::exception&) {
        return 0;
    }
}

void FMS_ListFiles(const std::string& pattern, std::vector<std::string>& list, int16_t& count) {
    std::vector<std::string> names = listFiles(folderOf(pattern), fileNameOf(pattern));
    count = to16(static_cast<long long>(names.size()));
    if (list.size() < names.size() + 1) list.resize(names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i) list[i + 1] = upper(names[i]);
}

void FMS_SortNames(std::vector<std::string>& list, int16_t count) { UT_SortStrings(list, count); }

void FMS_ListFormulas(Session& s) {
    const std::string& dir = s.season.DataDir;
    FormulaState& st = s.formulas;
    // The formula wizard keeps its scratch formula in a folder of its own;
    // one an older release left in the data folder is no formula either.
    const bool wizardLeftover = s.profile.edition == Edition::PF;
    std::string pattern = joinPath(dir, "*." + s.profile.FormulaExt);
    st.FormulaCount = FMS_CountFiles(pattern);
    if (st.FormulaCount == 0) return;
    st.FormulaNames.assign(static_cast<size_t>(st.FormulaCount) + 2, std::string());
    int16_t count = 0;
    FMS_ListFiles(pattern, st.FormulaNames, count);
    FMS_SortNames(st.FormulaNames, count);
    // Names that could not be read back as formulas are left out.
    size_t cut = s.profile.FormulaExt.size() + 1;
    int16_t kept = 0;
    for (int16_t i = 1; i <= count; ++i) {
        std::string n = st.FormulaNames[i].substr(0, st.FormulaNames[i].size() - cut);
        if (FMS_ValidFormulaName(n) && !(wizardLeftover && n == "MARVANE")) st.FormulaNames[++kept] = n;
    }
    st.FormulaCount = kept;
    st.FormulaNames.resize(static_cast<size_t>(kept) + 2);
}

}  // namespace zb
