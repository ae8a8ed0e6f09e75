/*
 * Builds the table of constants that makes one program serve five sports: names, file names,
 * capacities, formula parameters and the functions that rate and predict. FMS_Constants picks a
 * builder by edition, and the builder fills a fresh profile through the small set... helpers.
 * Within a builder sizeParams must come before the first setParam, because it allocates the
 * parameter arrays and clears them. The parameter numbers stored in the profile must agree with
 * the positions at which the parameters are described, since the models find their weights through
 * them. editionFromCode turns a text code into the edition to ask for.
 */
#include "season/edition_profile.h"

#include "editions/college_model.h"
#include "editions/home_away_model.h"
#include "season/season_load.h"
#include "season/sorting.h"
#include "season/text.h"

namespace zb {

namespace {

// The label is padded to six characters, so the labels line up in columns of fixed width; a new
// one should keep that length.
struct StatRow {
    const char* name;
    const char* against;
    const char* label;
};

// Pro football's 32 statistics: the 20 summed from box scores, then the
// 12 derived per-game values.
const StatRow kProFootballStats[32] = {
    {"Points Scored", "Points Allowed", "Pts   "},
    {"First Downs", "First Downs Allowed", "FDwns "},
    {"Rushing Attempts", "Rushing Attempts Allowed", "RAtts "},
    {"Rushing Yards", "Rushing Yards Allowed", "RYds  "},
    {"Passing Yards", "Passing Yards Allowed", "PYds  "},
    {"Return Yards", "Return Yards Allowed", "RetYds"},
    {"Pass Completions", "Pass Completions Allowed", "PComps"},
    {"Passing Attempts", "Passing Attempts Allowed", "PAtts "},
    {"Interceptions", "Interceptions Forced", "Intcpt"},
    {"Times Sacked", "Sacks", "Sacks "},
    {"Sack Yards", "Sack Yards", "SaYds "},
    {"Punts", "Punts Allowed", "Punts "},
    {"Punting Yards", "Punting Yards Allowed", "PunYds"},
    {"Fumbles", "Fumbles Forced", "Fumble"},
    {"Fumbles Lost", "Fumbles Recovered", "FbLost"},
    {"Penalties", "Penalties Against", "Penalt"},
    {"Penalty Yards", "Penalty Yards Against", "PenYds"},
    {"FG Attempts", "FG Attempts Allowed", "FGAtts"},
    {"FG Made", "FG Made Allowed", "FGMade"},
    {"Average TOP", "Average TOP", "TOP   "},
    {"Pts Per 100 Yds", "Pts Per 100 Yds Allowed", "PPYds "},
    {"Yards per Game", "Yards per Game Allowed", "Yds/Gm"},
    {"Yards per Rush", "Yards per Rush Allowed", "Yds/Ru"},
    {"Yards per Pass", "Yards per Pass Allowed", "Yds/Pa"},
    {"Yards per Punt", "Yards per Punt Allowed", "Yds/Pu"},
    {"Passing Percent", "Passing Percent Allowed", "Pa PCT"},
    {"FG Percent", "FG Percent Allowed", "FG PCT"},
    {"Won/Loss Percent", "Won/Loss Percent", "WinPCT"},
    {"Yards per Minute Poss", "Yards per Minute Poss", "Yds/Mi"},
    {"Yards per Play", "Yards per Play", "Yds/Pl"},
    {"Pts per Minute Poss", "Pts per Minute Poss", "Pts/Mi"},
    {"Pts per Play", "Pts per Play", "Pts/Pl"},
};

// A null name leaves the parameter's present name alone, which serves parameters named from
// another source.
struct ParamRow {
    int16_t index;
    const char* name;
    float min, max, sigma;
};

const char* kHomeField = "Home Field Advantage (points)";
const char* kHomeCourt = "Home Court Advantage (points)";

// The index is not checked here; it must lie between 1 and the count given to sizeParams.
void setParam(EditionProfile& p, const ParamRow& r) {
    if (r.name) p.FormulaParamNames[r.index] = r.name;
    p.FormulaParamMin[r.index] = r.min;
    p.FormulaParamMax[r.index] = r.max;
    p.FormulaParamSigma[r.index] = r.sigma;
}

// The five parameters every edition other than pro football starts with.
void setCommonParams(EditionProfile& p, const char* homeName) {
    // Numbers 1 to 5 are fixed here, and the builders that call this set HomeAdvantageParam to
    // UpperWindowParam to the same numbers. Moving one means changing both places.
    setParam(p, {1, homeName, -99, 99, 2});
    setParam(p, {2, "Blowout Limiter (points)", 0, 99, 3});
    setParam(p, {3, "Point Spread Multiplier", 0, 99, 0.1f});
    setParam(p, {4, "Lower Betting Window Limit", 0, 99, 1});
    setParam(p, {5, "Upper Betting Window Limit", 0, 99, 1});
}

// From "CF" come the edition code "CFV", the files ZB_CF.TMS, ZB_CF.CNF and ZB_CF.GAM, and the
// stems CFSTATS and CFLINES. Changing a code thus changes which files belong to the edition.
void setIdentity(EditionProfile& p, const char* code2, const char* sport, int16_t sportCode,
                 const char* tunerPattern, const char* formulaExt) {
    std::string c = code2;
    p.EditionCode = c + "V";
    p.SportCode = sportCode;
    p.TunerFilePattern = tunerPattern;
    // The phrase starts with a blank.
    p.LeaguePhrase = std::string(" The ") + sport + " Velmora";
    p.FileManagerTitle = "Zembra File Manager";
    p.TeamsFileName = "ZB_" + c + ".TMS";
    p.ConferenceFileName = "ZB_" + c + ".CNF";
    p.GameCodesFileName = "ZB_" + c + ".GAM";
    p.DefaultStatsFolder = "STATS";
    p.StatsStem = c + "STATS";
    p.LinesStem = c + "LINES";
    p.FormulaExt = formulaExt;
}

// All six limits have the same type, so swapped arguments compile without complaint; check the
// order at each call.
void setCapacities(EditionProfile& p, int16_t firstSeason, int16_t maxGames, int16_t maxDates,
                   int16_t maxListTeams, int16_t scheduleDays, int16_t maxGamesPerTeam) {
    p.FirstSeason = firstSeason;
    p.MaxGamesPerSeason = maxGames;
    p.MaxDatesPerSeason = maxDates;
    p.MaxListTeams = maxListTeams;
    p.ScheduleDays = scheduleDays;
    p.MaxGamesPerTeam = maxGamesPerTeam;
}

void sizeParams(EditionProfile& p, int16_t count) {
    p.FormulaParamCount = count;
    // One entry more than the count lets parameters be numbered from 1, with entry 0 left blank.
    p.FormulaParamNames.assign(count + 1, std::string());
    p.FormulaParamMin.assign(count + 1, 0.0f);
    p.FormulaParamMax.assign(count + 1, 0.0f);
    p.FormulaParamSigma.assign(count + 1, 0.0f);
}

void buildProFootball(EditionProfile& p) {
    setIdentity(p, "PF", "Pro Football", 3, "*.pft", "PFF");
    p.FileStatCount = 25;
    p.TotalStatCount = 20;
    p.StatsPerSide = 32;
    setCapacities(p, 1983, 400, 60, 32, 200, 1000);
    // The 36 parameters are one weight for each of the 32 statistics, then the four named in
    // special.
    sizeParams(p, 36);
    p.HomeAdvantageParam = 33;
    p.BlowoutParam = 0;  // no blowout limiter in pro football
    p.SpreadMultiplierParam = 34;
    p.LowerWindowParam = 35;
    p.UpperWindowParam = 36;

    const char* special[4] = {kHomeField, "Point Spread Multiplier", "Lower Betting Window Limit",
                              "Upper Betting Window Limit"};
    p.StatNames.assign(37, std::string());
    p.StatNamesAgainst.assign(37, std::string());
    p.StatLabels.assign(33, std::string());
    for (int i = 1; i <= 32; ++i) {
        p.StatNames[i] = kProFootballStats[i - 1].name;
        p.StatNamesAgainst[i] = kProFootballStats[i - 1].against;
        p.StatLabels[i] = kProFootballStats[i - 1].label;
    }
    // Parameter 33 takes special[0] and 36 takes special[3]. These have no opposing side, so both
    // name lists hold the same text.
    for (int i = 33; i <= 36; ++i) p.StatNames[i] = p.StatNamesAgainst[i] = special[i - 33];
    // Entries 0 to 32 are copied, leaving the four special names out. The sort works on this copy
    // because the position in StatNames is also the parameter number and must not move.
    p.StatNamesSorted.assign(p.StatNames.begin(), p.StatNames.begin() + 33);
    UT_SortStrings(p.StatNamesSorted, 32);
    for (int i = 1; i <= 36; ++i) p.FormulaParamNames[i] = p.StatNames[i];

    // The null names here and below keep the statistic names just copied into FormulaParamNames.
    for (int i = 1; i <= 32; ++i) setParam(p, {static_cast<int16_t>(i), nullptr, 0, 100, 1});
    setParam(p, {33, nullptr, -99, 99, 1});
    setParam(p, {34, nullptr, 0, 99, 0.1f});
    setParam(p, {35, nullptr, 0, 99, 1});
    setParam(p, {36, nullptr, 0, 99, 1});
    // This is the function of the enclosing namespace, not the college one. The rating and
    // prediction functions are not set for pro football and keep the profile's defaults.
    p.gamesForDate = FMS_GamesForDate;
}

// Football and basketball differ in identity, capacities, the name of the home advantage and the
// number of conference slots. Seven parameters are fixed, so 22 leaves 15 slots for football and
// 41 leaves 34 for basketball.
void buildCollege(EditionProfile& p, bool basketball) {
    if (basketball) {
        setIdentity(p, "CB", "College Basketball", 4, "*.cbt", "CBF");
        setCapacities(p, 1999, 9000, 500, 900, 500, 3500);
        sizeParams(p, 41);
    } else {
        setIdentity(p, "CF", "College Football", 2, "*.cft", "CFF");
        setCapacities(p, 1983, 1500, 100, 400, 200, 950);
        sizeParams(p, 22);
    }
    p.FileStatCount = p.TotalStatCount = p.StatsPerSide = 1;
    p.HomeAdvantageParam = 1;
    p.BlowoutParam = 2;
    p.SpreadMultiplierParam = 3;
    p.LowerWindowParam = 4;
    p.UpperWindowParam = 5;
    p.UseWinPctParam = 6;
    // This number is also the base of the conference slots: conference 1 uses parameter 8,
    // conference 2 parameter 9. The adjustments must therefore follow it without a gap.
    p.NonDivisionParam = 7;
    setCommonParams(p, basketball ? kHomeCourt : kHomeField);
    // The rating code tests this weight for being non-zero, so it acts as a switch and not as a
    // factor.
    setParam(p, {6, "Use Winning Percentages (0 or 1)", 0, 1, 0});
    setParam(p, {7, "Non-Division-1", -99, 99, 1});
    // The conference adjustments are named by the conference file at load.
    for (int16_t i = 8; i <= p.FormulaParamCount; ++i) setParam(p, {i, nullptr, -99, 99, 1});
    p.rateTeams = college::FMS_RateTeams;
    p.predictGame = college::PMS_EvaluateFormula;
    p.gamesForDate = college::FMS_GamesForDate;
}

void buildProRatings(EditionProfile& p, bool hockey) {
    if (hockey)
        setIdentity(p, "PH", "Pro Hockey", 5, "*.pht", "PHF");
    else
        setIdentity(p, "PB", "Pro Basketball", 1, "*.pbt", "PBF");
    setCapacities(p, 1990, 1400, 250, 400, 300, hockey ? 400 : 4600);
    p.FileStatCount = p.TotalStatCount = p.StatsPerSide = 1;
    // The 17 parameters are the five common ones, six for road trips (6 to 11) and six for home
    // stands (12 to 17).
    sizeParams(p, 17);
    p.HomeAdvantageParam = 1;
    p.BlowoutParam = 2;
    p.SpreadMultiplierParam = 3;
    p.LowerWindowParam = 4;
    p.UpperWindowParam = 5;
    p.RoadGameParam = 6;
    p.HomeGameParam = 12;
    // Hockey keeps the basketball name of its home advantage.
    setCommonParams(p, kHomeCourt);
    const char* ordinal[5] = {"1st", "2nd", "3rd", "4th", "5th"};
    // Step 0 describes parameters 6 and 12, step 5 describes 11 and 17, the "more than 5" cases.
    // The prediction relies on each group of six being consecutive.
    for (int n = 0; n < 6; ++n) {
        std::string road = n < 5 ? std::string(ordinal[n]) + " Game on Road (points)" : "More than 5 on the Road (points)";
        std::string home = n < 5 ? std::string(ordinal[n]) + " Game at Home (points)" : "More than 5 at Home (points)";
        // The character pointer is valid only while road lives; setParam copies the text into the
        // profile before that ends.
        setParam(p, {static_cast<int16_t>(6 + n), road.c_str(), -99, 99, 1});
        setParam(p, {static_cast<int16_t>(12 + n), home.c_str(), -99, 99, 1});
    }
    p.rateTeams = proBasketball::FMS_RateTeams;
    p.predictGame = proBasketball::PMS_EvaluateFormula;
    p.gamesForDate = college::FMS_GamesForDate;
}

}  // namespace

// Each call returns a new profile by value, so a caller may alter its copy, for example the names
// of the conference adjustments, without touching another.
EditionProfile FMS_Constants(Edition edition) {
    EditionProfile p;
    p.edition = edition;
    switch (edition) {
        case Edition::PF: buildProFootball(p); break;
        case Edition::CF: buildCollege(p, false); break;
        case Edition::CB: buildCollege(p, true); break;
        case Edition::PB: buildProRatings(p, false); break;
        case Edition::PH: buildProRatings(p, true); break;
    }
    return p;
}

// Case does not matter, and a third letter V is dropped: "cfv" becomes "CFV", then "CF". Other
// three-letter codes fail. On failure out keeps its old value, so the result must be tested.
bool editionFromCode(const std::string& code, Edition& out) {
    static const struct { const char* code; Edition e; } kCodes[] = {
        {"PF", Edition::PF}, {"CF", Edition::CF}, {"CB", Edition::CB}, {"PB", Edition::PB}, {"PH", Edition::PH}};
    std::string c = upper(code);
    if (c.size() == 3 && c[2] == 'V') c.pop_back();
    for (const auto& k : kCodes)
        if (c == k.code) {
            out = k.e;
            return true;
        }
    return false;
}

}  // namespace zb
