/*
 * Widens a teams file by one season: the text is split into lines, the season count is raised, and
 * each per-season row gets its last value a second time. The conversion works on strings alone and
 * throws a ZbError at the first line that does not fit. GenerateTeamsFile does the asking, reading
 * and writing around it, under runGuarded.
 */
#include "shell/teams_file_generator.h"

#include "season/delimited_input.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/guard.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int kSeasonRowsPerTeam = 3;

ZbError layoutError(size_t line, const std::string& what) {
    return ZbError(err::InputPastEnd, "Line " + std::to_string(line + 1) + " of the teams file " + what);
}

bool blankFrom(const std::vector<std::string>& lines, size_t from) {
    for (size_t i = from; i < lines.size(); ++i)
        if (!trim(lines[i]).empty()) return false;
    return true;
}

}  // namespace

std::string teamsFileWithNextSeason(std::string_view input) {
    const std::vector<std::string> lines = splitLines(input);
    if (lines.size() < 2) throw layoutError(lines.size(), "is missing");
    int16_t seasons = 0;
    try {
        DelimitedInput count(lines[1]);
        seasons = count.int16();
    } catch (const ZbError&) {
        throw layoutError(1, "holds no number of seasons");
    }
    if (seasons < 1) throw layoutError(1, "holds no number of seasons");

    std::vector<std::string> out = {lines[0], std::to_string(seasons + 1)};
    // A team takes four lines, one of text and three of values. The loop ends once only blank
    // lines are left, so trailing ones are not copied.
    for (size_t i = 2; !blankFrom(lines, i); i += 1 + kSeasonRowsPerTeam) {
        out.push_back(lines[i]);
        for (size_t r = i + 1; r <= i + kSeasonRowsPerTeam; ++r) {
            if (r >= lines.size()) throw layoutError(r, "is missing");
            std::vector<std::string> values = split(lines[r], ',');
            if (values.size() != static_cast<size_t>(seasons))
                throw layoutError(r, "does not hold " + std::to_string(seasons) + " values");
            std::string row;
            // Every value gets a comma after it, and the last one then follows again: with two
            // seasons "A, B" becomes "A,B,B".
            for (std::string& v : values) row += trim(v) + ",";
            out.push_back(row + trim(values.back()));
        }
    }
    return joinCrLf(out);
}

void GenerateTeamsFile(Session& s) {
    const auto& choose = s.shell.hooks.chooseFileToOpen;
    if (!choose) return;
    const std::string input = choose("Select input teams file", s.season.SettingsDir, "*.tms");
    if (input.empty()) return;
    const std::string output = input + ".new";
    s.ui().msgBox("New file will be named " + output, platform::mb::OkOnly, "Zembra");
    runGuarded(
        s.ui(),
        [&] {
            std::string why;
            std::optional<std::string> text = readFile(input, &why);
            if (!text) throw ZbError(err::FileNotFound, cannotOpenText(input, why));
            std::string error;
            if (!writeFileAtomic(output, teamsFileWithNextSeason(*text), &error))
                throw ZbError(err::PathNotFound, "Cannot write " + output + ": " + error);
        },
        errorOccurredIn("GenerateTeamsFile"), platform::mb::OkOnly | platform::mb::Exclamation);
}

}  // namespace zb
