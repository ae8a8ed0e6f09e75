/*
 * Converts the tuner's controls to and from a plain text file of lines in fixed order. Writing
 * puts a pair of lines per parameter before the targets, and the readers find each value by its
 * position alone. The full reader checks everything before it changes the controls, while the
 * targets-only reader is more lenient and skips the parameter lines unchecked.
 */
#include "tuning/tuner_settings.h"

#include <cmath>

#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/text.h"

namespace zb {

namespace {

size_t at(int i) {
    return static_cast<size_t>(i);
}

// A number line: blanks around a plain decimal, which may lack the zero
// before its point (" .5"). Nothing else: no "nan", "inf" or trailing text.
bool numberLine(const std::string& line, double& out) {
    const std::string t = trim(line);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch >= '0' && ch <= '9')
            digits = true;
        else if (ch == '.' && !point)
            point = true;
        else
            return false;
    }
    // Refuses an empty line, a lone sign and a lone point, which the loop lets through.
    if (!digits) return false;
    out = valPrefix(t);
    // A very long run of digits passes the loop but can overflow to infinity.
    return std::isfinite(out);
}

}  // namespace

// The progressive switch is not stored, so loading a file leaves it as it was.
std::string tunerSettingsText(const EditionProfile& p, const TunerControls& c) {
    std::vector<std::string> lines;
    for (int i = 1; i <= p.FormulaParamCount; ++i) {
        lines.push_back(c.enabled[at(i)] ? "1" : "0");
        lines.push_back(generalText(c.deviations[at(i)]));
    }
    for (bool on : c.targets) lines.push_back(on ? "1" : "0");
    return joinCrLf(lines);
}

bool writeTunerSettings(const std::string& path, const EditionProfile& p, const TunerControls& c) {
    return writeFileAtomic(path, tunerSettingsText(p, c));
}

bool parseTunerSettings(const std::string& text, const EditionProfile& p, TunerControls& c) {
    const std::vector<std::string> lines = splitLines(text);
    const size_t n = at(p.FormulaParamCount);
    // The exact count ties a file to its parameter count: 3 parameters need 6 + 5 = 11 lines.
    if (lines.size() != 2 * n + kTunerTargetCount) return false;
    // Working on a copy leaves `c` untouched if a later line is bad, and carries over what the
    // file does not hold.
    TunerControls read = c;
    read.enabled.resize(n + 1);
    read.deviations.resize(n + 1);
    for (size_t i = 1; i <= n; ++i) {
        read.enabled[i] = lines[2 * i - 2] != "0";
        double d = 0;
        if (!numberLine(lines[2 * i - 1], d) || d < 0) return false;
        read.deviations[i] = d;
    }
    for (size_t t = 0; t < kTunerTargetCount; ++t) {
        double v = 0;
        if (!numberLine(lines[2 * n + t], v)) return false;
        read.targets[t] = v != 0;
    }
    c = read;
    return true;
}

bool readTunerSettings(const std::string& path, const EditionProfile& p, TunerControls& c, std::string* unreadable) {
    const std::optional<std::string> text = readFile(path, unreadable);
    // The parser runs only if the file gave a text, so a false result without a reason in
    // `unreadable` points to the content.
    return text && parseTunerSettings(*text, p, c);
}

bool readSettingsTargets(const std::string& path, const EditionProfile& p, TunerTargets& targets,
                         std::string* unreadable) {
    const std::optional<std::string> text = readFile(path, unreadable);
    if (!text) return false;
    const std::vector<std::string> lines = splitLines(*text);
    const size_t skip = 2 * at(p.FormulaParamCount);
    // Extra lines at the end are accepted here, unlike in parseTunerSettings, and `targets` is
    // unchanged when the file is too short.
    if (lines.size() < skip + kTunerTargetCount) return false;
    for (size_t t = 0; t < kTunerTargetCount; ++t) targets[t] = valPrefix(lines[skip + t]) != 0;
    return true;
}

std::string tunerSettingsFilter(const EditionProfile& p) {
    const std::string& pattern = p.TunerFilePattern;
    // The filter alternates a label with its pattern, separated by bars, so a bar inside the
    // pattern would shift the pairs.
    return "Tuner Settings File (" + pattern + ")|" + pattern + "|AllFiles (*.*)|*.*";
}

}  // namespace zb
