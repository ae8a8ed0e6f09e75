/*
 * Turns past games into regression data: the current date is moved back week by week, the team
 * database is rebuilt at each stop, and each eligible game there gives one row of rank terms and
 * one result. MV_GetSampleData runs that walk and stores the rows as bytes in a scratch file, and
 * Marvane_ReadSampleFile later parses them into the session's wizard state. The writer and the
 * parser share nothing but the byte layout, so a change to one needs the same change in the other.
 * Rows, terms and results are numbered from 1.
 */
#include "tuning/wizard_sample.h"

#include <stdlib.h>

#include <bit>
#include <filesystem>
#include <memory>
#include <vector>

#include "season/date_index.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/guard.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/ranks_power.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr int16_t kRankDifferenceStat = 28;  // won/loss percent: one rank each side

// Puts the current date back and rebuilds the team database for it when
// the walk ends, however it ends.
class CurrentDateKept {
public:
    // The date is copied here, so the guard has to be built before the first FMS_SetCurrentDate of
    // the walk.
    explicit CurrentDateKept(Session& s) : s_(s), date_(s.season.Current_Date) {}
    ~CurrentDateKept() {
        // This destructor can run while another exception is unwinding, and a second one leaving
        // it would end the program. A failed rebuild is therefore caught and turned into a request
        // for a full one.
        try {
            FMS_SetCurrentDate(s_.season, date_);
            FMS_AdjustDatabase(s_, s_.shell.CurrentView);
        } catch (...) {
            // The next build starts from nothing.
            s_.season.FMD_Data_Def.Current_Method = 0;
            s_.season.ForceRebuild = -1;
        }
    }
    CurrentDateKept(const CurrentDateKept&) = delete;
    CurrentDateKept& operator=(const CurrentDateKept&) = delete;

private:
    Session& s_;
    int16_t date_;
};

void putWord(std::string& out, int16_t v) {
    // Going through uint16_t makes the shift bring in zeros for negative values: -2 is FFFE and is
    // written as FE FF.
    const auto u = static_cast<uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}

void putFloat(std::string& out, float v) {
    const auto u = std::bit_cast<uint32_t>(v);
    // The low byte goes first whatever the machine's own byte order: 1.0 is 3F800000 and comes out
    // as 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}

int16_t wordAt(std::string_view b, size_t at) {
    // Each char is widened through uint8_t because char may be signed, and a low byte of 80 or
    // more would then spread its sign over the high byte. The caller must have checked that at + 1
    // lies inside b.
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

float floatAt(std::string_view b, size_t at) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return std::bit_cast<float>(u);
}

std::string dataFile(const std::string& dir, const std::string& name) {
    const std::string found = findFileNoCase(dir, name);
    return found.empty() ? joinPath(dir, name) : found;
}

}  // namespace

void sampleTerms(const SeasonDb& db, const GameRecord& g, int16_t optimizeFor, std::array<float, 33>& terms,
                 float& result) {
    const TeamData& v = db.FMD_Data[static_cast<size_t>(g.Visitor)];
    const TeamData& h = db.FMD_Data[static_cast<size_t>(g.Home)];
    const bool sides = optimizeFor == kSides;
    for (int s = 1; s <= kSampleTerms; ++s) {
        // For sides, with visitor ranks 5 for and 12 against and home ranks 8 for and 20 against,
        // the term is (5 - 20) + (12 - 8) = -11. The rank difference stat compares the two RankFor
        // values alone.
        int term = 0;
        if (s == kRankDifferenceStat)
            term = sides ? v.RankFor(s) - h.RankFor(s) : h.RankFor(s) - v.RankFor(s);
        else if (sides)
            term = (v.RankFor(s) - h.RankAgainst(s)) + (v.RankAgainst(s) - h.RankFor(s));
        else
            term = v.RankAgainst(s) - h.RankFor(s);
        terms[static_cast<size_t>(s)] = static_cast<float>(term);
    }
    // A 17 to 24 home win gives 7 for sides; for totals with a league average of 40 it gives 41 -
    // 40 = 1.
    const int visitorPoints = g.VisitorStats[1], homePoints = g.HomeStats[1];
    result = sides ? static_cast<float>(homePoints - visitorPoints)
                   : static_cast<float>(visitorPoints + homePoints) - db.LeagueAvgTotal;
}

WizardSample collectWizardSample(Session& s, int16_t weeks, int16_t optimizeFor, int16_t& earliest,
                                 const std::function<void(double percent)>& progress) {
    SeasonDb& db = s.season;
    CurrentDateKept kept(s);
    earliest = db.Current_Date;
    std::vector<std::array<float, 33>> terms;
    std::vector<float> results;
    // Only a capacity hint of 16 games a week. A negative count is raised to 0 first, since as
    // size_t it would ask for an enormous block.
    terms.reserve(static_cast<size_t>(std::max<int16_t>(weeks, 0)) * 16);
    // With an empty game table this equals the current date, so the search below never steps back
    // and the sample stays empty.
    const int32_t firstDate = db.GameTableCount > 0 ? db.GameTable[1].Date : db.Current_Date;
    int32_t date = db.Current_Date;
    for (int w = 1; w <= weeks; ++w) {
        // The week of the current date is never sampled; weeks without
        // games do not count.
        int16_t count = 0;
        // Once the date has reached firstDate the remaining requested weeks find nothing, so
        // asking for more weeks than exist yields a smaller sample and no error.
        while (count == 0 && date > firstDate) {
            date -= 7;
            count = FMS_GamesForDate(db, to16(date));
        }
        if (count > 0) {
            // The walk is moved onto the date of the week's first listed game, and the next step
            // of seven days starts from there.
            date = db.GameTable[static_cast<size_t>(db.WeekGames[1])].Date;
            // The order matters: the date is set, the database is built for it, and then the ranks
            // are brought up to date, because sampleTerms reads the ranks of that build.
            FMS_SetCurrentDate(db, to16(date));
            FMS_AdjustDatabase(s, s.shell.CurrentView);
            makeRanksCurrent(db);
            // The walk runs backwards, so the last week visited leaves the earliest date, even if
            // all its games are skipped below.
            earliest = to16(date);
            for (int16_t k = 1; k <= count; ++k) {
                const GameRecord& g = db.GameTable[static_cast<size_t>(db.WeekGames[static_cast<size_t>(k)])];
                if (db.FMD_Data[static_cast<size_t>(g.Visitor)].TooFewGames ||
                    db.FMD_Data[static_cast<size_t>(g.Home)].TooFewGames || !g.played())
                    continue;
                std::array<float, 33> row{};
                float result = 0;
                sampleTerms(db, g, optimizeFor, row, result);
                terms.push_back(row);
                results.push_back(result);
            }
        }
        if (progress) progress(w * 100.0 / weeks);
    }
    WizardSample sample;
    sample.N = to16(static_cast<long long>(terms.size()));
    sample.RRX = FloatMatrix::ones(sample.N, kSampleTerms);
    sample.RRY.assign(static_cast<size_t>(sample.N) + 1, 0.0f);
    // The vectors were filled from 0 while the sample counts games from 1, hence the i - 1 on the
    // reading side.
    for (int i = 1; i <= sample.N; ++i) {
        for (int t = 1; t <= kSampleTerms; ++t)
            sample.RRX(i, t) = terms[static_cast<size_t>(i - 1)][static_cast<size_t>(t)];
        sample.RRY[static_cast<size_t>(i)] = results[static_cast<size_t>(i - 1)];
    }
    return sample;
}

std::string sampleFileBytes(const WizardSample& sample) {
    std::string out;
    // Each game takes 33 floats, 32 terms and a result, which is 132 bytes; 100 games make 13204
    // bytes with the header.
    out.reserve(4 + 132 * static_cast<size_t>(std::max<int16_t>(sample.N, 0)));
    putWord(out, sample.N);
    putWord(out, kSampleTerms);
    for (int t = 1; t <= kSampleTerms; ++t)
        for (int i = 1; i <= sample.N; ++i) putFloat(out, sample.RRX(i, t));
    for (int i = 1; i <= sample.N; ++i) putFloat(out, sample.RRY[static_cast<size_t>(i)]);
    return out;
}

std::string parseSampleFile(std::string_view bytes, WizardSample& out) {
    if (bytes.size() < 2) return "Unable to read N";
    if (bytes.size() < 4) return "Unable to read SIZE";
    const int16_t n = wordAt(bytes, 0), size = wordAt(bytes, 2);
    if (size != kSampleTerms) return "Unable to read SIZE";
    // This must come before the size arithmetic, where a negative count cast to size_t would
    // become huge.
    if (n < 1) return "Unable to read N";
    // For 100 games this is 12800, so the terms end at byte 12804 and the results at 13204, the
    // one length accepted.
    const size_t termBytes = 4 * static_cast<size_t>(n) * kSampleTerms;
    if (bytes.size() < 4 + termBytes) return "Unable to read RRX";
    if (bytes.size() < 4 + termBytes + 4 * static_cast<size_t>(n)) return "Unable to read RRY";
    // A longer file than its N announces is not a sample of N games.
    if (bytes.size() > 4 + termBytes + 4 * static_cast<size_t>(n)) return "Unable to read N";
    // The lengths are settled by now, and a local copy is filled so that an allocation that throws
    // still leaves the caller's sample alone.
    WizardSample s;
    s.N = n;
    s.RRX = FloatMatrix::ones(n, kSampleTerms);
    s.RRY.assign(static_cast<size_t>(n) + 1, 0.0f);
    size_t at = 4;
    for (int t = 1; t <= kSampleTerms; ++t)
        for (int i = 1; i <= n; ++i, at += 4) s.RRX(i, t) = floatAt(bytes, at);
    for (int i = 1; i <= n; ++i, at += 4) s.RRY[static_cast<size_t>(i)] = floatAt(bytes, at);
    out = std::move(s);
    return {};
}

void MV_GetSampleData(Session& s, int16_t weeks, int16_t& result) {
    result = 0;
    WizardRequests& w = s.wizard;
    WizardSample sample;
    int16_t earliest = 0;
    const bool collected = runGuarded(
        s.ui(),
        [&] {
            sample = collectWizardSample(s, weeks, w.WizardTarget, earliest, [&](double percent) {
                w.Text1 = formatNumber(percent, "###.#");
                showWizardBar(s.marvane, 1, percent);
                main_do_events(s.ui());
            });
        },
        errorOccurredIn("MV_GetSampleData"));
    // No eligible game is no sample: the later steps need at least one.
    if (!collected || sample.N < 1) {
        result = -1;
    } else {
        const std::string path = wizardScratchFile(s, kSampleFileName);
        // The start date is recorded only after the file is written, so a failed write leaves the
        // earlier one in place.
        if (writeFileAtomic(path, sampleFileBytes(sample))) {
            w.WizardSampleStart = earliest;
        } else {
            s.ui().msgBox("Unable to write Marvane file: " + path, platform::mb::Exclamation, "");
            result = -1;
        }
    }
    UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
    MD_Refresh(s);
}

bool Marvane_ReadSampleFile(Session& s) {
    WizardState& m = s.marvane;
    const std::string path = wizardScratchFile(s, kSampleFileName);
    // An empty path means the scratch folder could not be made, and it is reported like a file
    // that cannot be opened.
    const auto bytes = path.empty() ? std::nullopt : readFile(path);
    const std::string fault = bytes ? parseSampleFile(*bytes, m.sample) : "Unable to open Marvane file: " + path;
    if (fault.empty()) return true;
    s.ui().msgBox(fault, platform::mb::Exclamation, "Marvane");
    return false;
}

std::string wizardScratchFolder(Session& s) {
    WizardState& m = s.marvane;
    if (m.scratchFolder) return *m.scratchFolder;
    std::error_code ec;
    // mkdtemp replaces the X characters in place, so the pattern is a writable string that
    // afterwards holds the real folder name. A failure is not remembered, and the next call tries
    // again.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "zembra-wizard-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return {};
    m.scratchFolder =
        std::shared_ptr<const std::string>(new std::string(asFolder(pattern)), [](const std::string* dir) {
            // The error_code form keeps a file system error from being thrown out of the deleter.
            std::error_code ignored;
            std::filesystem::remove_all(*dir, ignored);
            delete dir;
        });
    return *m.scratchFolder;
}

std::string wizardScratchFile(Session& s, const std::string& name) {
    const std::string dir = wizardScratchFolder(s);
    return dir.empty() ? std::string() : joinPath(dir, name);
}

}  // namespace zb
