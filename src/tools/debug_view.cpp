/*
 * Turns the team database into display text for the debug window: the team list, the value labels
 * with their texts, and one team's games. It only reads what the last build left and computes
 * nothing anew. Labels and values are two separate lists matched by position, so they have to
 * change together. Team and game numbers are checked against the tables before use, and a bad one
 * gives default values or a skipped line instead of an error.
 */
#include "tools/debug_view.h"

#include "season/fn_text.h"
#include "season/season_db.h"

namespace zb {

namespace {

constexpr const char* kCount = "#######0";
constexpr const char* kPower = "###0.0000";
// Unlike the other patterns, this one has no 0 placeholder.
constexpr const char* kShort = "####";
constexpr const char* kMethod = "####0";

}  // namespace

std::vector<std::string> debugTeamTexts(const SeasonDb& db) {
    std::vector<std::string> texts;
    // Bounded by the count and by the vector's real size, since entry 0 is unused and the vector
    // may be shorter than the count says.
    for (int16_t i = 1; i <= db.FMD_Class1_Count && static_cast<size_t>(i) < db.Class1Teams.size(); ++i) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(i)];
        // An invalid team number is left out and later entries move up, so a list position need
        // not equal the index in Class1Teams.
        if (db.validTeam(t))
            texts.push_back(" " + db.TeamTable[static_cast<size_t>(t)].Place + " " +
                            db.TeamTable[static_cast<size_t>(t)].Nickname);
    }
    return texts;
}

const std::vector<DebugLabel>& debugLabels() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<DebugLabel> labels = {
        {"Index", "Index"},
        {"MOV", "MOV"},
        {"Home_MOV", "Home MOV"},
        {"Away_MOV", "Away MOV"},
        {"Ptsf", "Points For"},
        {"PtsA", "Points Against"},
        {"GameCount", "GameCount"},
        {"HomeCount", "HomeCount"},
        {"AwayCount", "AwayCount"},
        {"Record", "Record"},
        {"Power", "Power"},
        {"Home_Power", "Home Power"},
        {"Away_Power", "Away Power"},
        {"Opp_Home_Power", "Opp Home Power"},
        {"Opp_Away_Power", "Opp Away Power"},
        {"Opp_Power", "Opp Power"},
        {"Database", "FMD_Database"},
        {"Current_Date", "Current_Date"},
        {"Current_Year", "FMD_Current_Year"},
        {"Class1_Count", "FMD_Class1_Count"},
        {"Class2_Count", "FMD_Class2_Count"},
        {"Range_From", "Range_From"},
        {"Range_To", "Range_To"},
        {"Request_Method", "Request_Method"},
        {"Current_Method", "Current_Method"},
        {"Number_Of_Games", "Number_Of_Games"},
        {"Current_Number_Of_Games", "Current_Number_Of_Games"},
    };
    return labels;
}

std::vector<std::string> debugValueTexts(const SeasonDb& db, int16_t team) {
    // Stand in for a team without data. They must be locals that live through the whole function,
    // because d and p may refer to them.
    const TeamData none;
    const PowerRecord noPower;
    // A negative team number becomes a huge size_t, fails both size checks below and so gets the
    // default records.
    const auto t = static_cast<size_t>(team);
    const TeamData& d = t < db.FMD_Data.size() ? db.FMD_Data[t] : none;
    const PowerRecord& p = t < db.FMD_Power.size() ? db.FMD_Power[t] : noPower;
    const DatabaseMethod& m = db.FMD_Data_Def;
    // Takes every number as a double, so integer counts and fractional ratings go through the same
    // formatter.
    auto n = [](const char* text, double v, const char* pattern) { return text + formatNumber(v, pattern); };
    // The order is that of debugLabels(): a line added, removed or moved here needs the same
    // change there. The power lines come from FMD_Power and the range and method lines from the
    // database definition, which does not depend on the team.
    return {
        "Index = " + std::to_string(team),
        n("MOV = ", d.MOV, kCount),
        n("HMOV = ", d.Home_MOV, kCount),
        n("VMOV = ", d.Away_MOV, kCount),
        n("PtsF = ", d.StatTotals[1][1], kCount),
        n("PtsA = ", d.StatTotals[2][1], kCount),
        n("GameCount = ", d.GameCount, kCount),
        n("HomeCount = ", d.HomeCount, kCount),
        n("AwayCount = ", d.AwayCount, kCount),
        "Record = " + FN_RecordText(d.Record[rec::Overall + rec::Won], d.Record[rec::Overall + rec::Lost],
                                    d.Record[rec::Overall + rec::Tied]),
        n("Power = ", p.Power, kPower),
        n("Home Power = ", p.Home_Power, kPower),
        n("Away Power = ", p.Away_Power, kPower),
        n("Opp Home Power = ", p.Opp_Home_Power, kPower),
        n("Opp Away Power = ", p.Opp_Away_Power, kPower),
        n("Opp Power = ", p.Opp_Power, kPower),
        "Database = " + db.FMD_Database,
        "Current Date = " + FN_DateText(db.Current_Date),
        n("Current Year = ", db.Current_Year, kShort),
        n("FMD_Class1_Count = ", db.FMD_Class1_Count, kShort),
        n("FMD_Class2_Count = ", db.FMD_Class2_Count, kShort),
        n("Range_From = ", m.Range_From, kCount),
        n("Range_To = ", m.Range_To, kCount),
        n("Request_Method = ", m.Request_Method, kMethod),
        n("Current_Method = ", m.Current_Method, kMethod),
        n("Number_Of_Games = ", m.Number_Of_Games, kMethod),
        n("Current_Number_Of_Games = ", m.Current_Number_Of_Games, kMethod),
    };
}

std::vector<std::string> debugGameTexts(const SeasonDb& db, int16_t team) {
    std::vector<std::string> texts;
    const auto t = static_cast<size_t>(team);
    // Catches a negative number too, which the cast has made huge; the result is then an empty
    // list.
    if (t >= db.FMD_Data.size()) return texts;
    const TeamData& d = db.FMD_Data[t];
    auto place = [&db](int16_t k) { return db.validTeam(k) ? db.TeamTable[static_cast<size_t>(k)].Place : std::string(); };
    // GameList is filled from 1 with the oldest game first, so counting down puts the newest at
    // the top.
    for (int16_t i = d.GameCount; i >= 1; --i) {
        // A position past the end of GameList yields game 0, which the range check on the next
        // line drops.
        const int32_t g = static_cast<size_t>(i) < d.GameList.size() ? d.GameList[static_cast<size_t>(i)] : 0;
        if (g < 1 || g > db.GameTableCount) continue;
        const GameRecord& r = db.GameTable[static_cast<size_t>(g)];
        // A team that is not the game's visitor is taken to be its home team.
        const bool visitor = r.Visitor == team;
        // Statistic 1 is the points, and the score is told from the team's side: if the visitor
        // lost 17 to 24, the home team's line reads "24-17" and the visitor's "17-24".
        const int16_t own = visitor ? r.VisitorStats[1] : r.HomeStats[1];
        const int16_t opponent = visitor ? r.HomeStats[1] : r.VisitorStats[1];
        // "at " appears only when the team was the visitor; an opponent with an invalid number
        // leaves the place blank.
        texts.push_back(FN_DateText(r.Date) + "\t" + (visitor ? "at " + place(r.Home) : place(r.Visitor)) + "\t" +
                        formatNumber(own, "#00") + "-" + formatNumber(opponent, "#00"));
    }
    return texts;
}

}  // namespace zb
