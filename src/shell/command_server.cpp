/*
 * Answers request lines sent by other programs, one at a time. answerServerLine recognises the
 * form of the line and hands commands to executeServerCommand, which splits off the command word
 * and acts on the session. Results are left in the session's wizard fields: a request code with
 * its values, or a text in Text1. An answer to EXECUTE says only whether the command was taken, so
 * a client reads the text with a REQUEST line sent afterwards. Arguments are parsed in full before
 * anything is stored.
 */
#include "shell/command_server.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "formulas/formula_files.h"
#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/startup.h"

namespace zb {

namespace {

// The leading number of a text: blanks, tabs and line feeds skipped, an
// optional sign, digits with at most one ".", an optional exponent; 0 when
// there is none. Rounded halves to even; none when it does not fit 16 bits.
std::optional<int16_t> leadingNumber(const std::string& text) {
    // Text after the number is ignored: "3x" gives 3 and " -2.5e1 abc" gives -25. Halves go to the
    // even neighbour, so "2.5" gives 2 and "3.5" gives 4.
    size_t i = 0, n = text.size();
    auto digit = [&](size_t k) { return k < n && std::isdigit(static_cast<unsigned char>(text[k])); };
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (digit(i)) ++i, digits = true;
    if (i < n && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, digits = true;
    }
    // Missing digits are a zero and not a failure, so "GetSampleData1" without an argument is
    // processed with 0 weeks.
    if (!digits) return int16_t{0};
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < n && (text[e] == '+' || text[e] == '-')) ++e;
        // An exponent counts only when a digit follows; "5e" and "5e+" both read as 5.
        if (digit(e)) {
            i = e;
            while (digit(i)) ++i;
        }
    }
    // strtod sees only the characters scanned above, so forms it would accept itself, such as
    // "inf", "nan" or hexadecimal, never reach it. "1e999" does, becomes infinite and is refused
    // on the next line.
    double v = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    try {
        return roundEven<int16_t>(v);
    } catch (const ZbError&) {
        return std::nullopt;
    }
}

// Splits off the text before the first blank; `rest` keeps what follows it.
std::string firstWord(const std::string& text, std::string& rest) {
    size_t blank = text.find(' ');
    rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    return text.substr(0, blank);
}

// Each of the seven values has a blank before it, so the text starts with one: " 1 2 3 4 5 6 7".
std::string databaseText(const DatabaseMethod& d) {
    std::string out;
    for (int i = 0; i < 7; ++i) out += " " + std::to_string(d[i]);
    return out;
}

bool sampleData(Session& s, const std::string& arg, int16_t target) {
    auto weeks = leadingNumber(arg);
    if (!weeks) return false;
    s.wizard.WizardSampleWeeks = *weeks;
    s.wizard.WizardRequest = wizard::SampleData;
    s.wizard.WizardTarget = target;
    // A client that asks for Text1 straight away reads this word instead of an earlier reply.
    s.wizard.Text1 = "Wait";
    return true;
}

// The formula is read whole, or nothing changes.
bool setFormula(Session& s, const std::string& name) {
    if (!FMS_ValidFormulaName(name) || !existsNoCase(formulaFilePath(s.season.DataDir, s.profile, name)))
        return false;
    // Kept because a read that fails midway may already have changed the current formula.
    FormulaRecord kept = s.formulas.CurrentFormula;
    if (!FMS_ReadFormula(s, name)) {
        s.formulas.CurrentFormula = kept;
        return false;
    }
    s.wizard.WizardRequest = wizard::SetFormula;
    return true;
}

// The first three values end at a blank and the fourth is read from all that remains. "1 2 3"
// fails at the third value, where no blank is left. Each blank separates, so in "1  2 3" the empty
// piece counts as 0 and the values are 1, 0, 2, 3.
bool setParameters(Session& s, const std::string& arg) {
    std::array<int16_t, 4> values{};
    std::string rest = arg;
    for (int k = 0; k < 4; ++k) {
        std::string piece = rest;
        if (k < 3) {
            if (rest.find(' ') == std::string::npos) return false;  // fewer than four values
            // The copy is needed: firstWord assigns rest before it takes the word from its input,
            // so passing rest for both would cut the word from the shortened text.
            piece = firstWord(std::string(rest), rest);
        }
        auto v = leadingNumber(piece);
        if (!v) return false;
        values[static_cast<size_t>(k)] = *v;
    }
    s.wizard.WizardWindowParams = values;
    s.wizard.WizardRequest = wizard::SetParameters;
    return true;
}

}  // namespace

std::string commandServerName(const EditionProfile& p, uid_t user) {
    return "zembra-" + p.EditionCode + "-" + std::to_string(user);
}

bool executeServerCommand(Session& s, const std::string& command) {
    // Refuses even the commands that only fill Text1; a REQUEST line is still answered during an
    // analysis.
    if (s.shell.AnalysisBusy) return false;
    std::string arg;
    std::string word = firstWord(command, arg);
    WizardRequests& w = s.wizard;
    if (iequals(word, "GetSampleData1")) return sampleData(s, arg, 1);
    if (iequals(word, "GetSampleData2")) return sampleData(s, arg, 2);
    if (iequals(word, "GetBettingWindow")) {
        auto target = leadingNumber(arg);
        if (!target) return false;
        w.WizardRequest = wizard::BettingWindow;
        w.WizardTarget = *target;
        w.Text1 = "Wait";
        return true;
    }
    if (iequals(word, "GetDirectory")) {
        w.Text1 = s.season.AppDir;
        return true;
    }
    if (iequals(word, "GetStatsDirectory")) {
        w.Text1 = s.season.DataDir;
        return true;
    }
    if (iequals(word, "SetFormula")) return setFormula(s, arg);
    if (iequals(word, "SetZembraParameters")) return setParameters(s, arg);
    if (iequals(word, "ReInit")) {
        // main_cleanup queues the restart to the event loop.
        s.shell.RestartRequested = -1;
        main_cleanup(s);
        return true;
    }
    if (iequals(word, "GetDatabase")) {
        w.Text1 = databaseText(s.season.FMD_Data_Def);
        return true;
    }
    return false;
}

std::string answerServerLine(Session& s, const std::string& line) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // The prefix must stand at the very start, in capitals and with its blank; 8 is its length.
    if (text.rfind("EXECUTE ", 0) == 0)
        return executeServerCommand(s, text.substr(8)) ? "processed" : "not processed";
    if (text == "REQUEST Text1") {
        // Works on a copy, so the slot keeps its line breaks while the answer stays on one line.
        std::string reply = s.wizard.Text1;
        for (char& c : reply)
            if (c == '\r' || c == '\n') c = ' ';
        return reply;
    }
    return "not processed";
}

}  // namespace zb
