/*
 * Holds the fixed list of tool ids, each with its family, and answers questions about single ids.
 * The list is built on the first call of commandTable and not changed afterwards, so the pointers
 * findCommandId returns into it stay valid. runsNothing works from the id's text and the edition
 * alone and does not consult the list, so a caller that needs a known id has to look it up first,
 * as registerToolCommand does.
 */
#include "shell/command_ids.h"

namespace zb {

namespace {

// The order of the calls below is the table order, and a search stops at the first equal id, so a
// second entry with the same text would never be found.
std::vector<CommandId> buildTable() {
    using F = CommandFamily;
    std::vector<CommandId> t;
    auto add = [&t](F family, std::initializer_list<const char*> ids) {
        // Only the pointer is stored. That holds because the ids are string literals, which last
        // as long as the program; text built at run time would not.
        for (const char* id : ids) t.push_back({id, family});
    };
    add(F::DateSteps, {"id_NextDate", "id_PreviousDate"});
    add(F::File, {"id_FileSchedule", "id_FileExit", "id_FileLinesandTotals", "id_LineShifter", "id_JuiceShifter",
                  "id_FileGameScores", "id_FileFormulas", "id_FileDownloadStatsfromInternet", "id_FileInternetSettings",
                  "id_FilePrint", "id_FilePrintSetup", "ID_ExportGridToExcel", "ID_ExportGamesToExcel",
                  "ID_ExportDatabaseToExcel"});
    add(F::Database, {"id_DatabaseSeasonToDate", "id_DatabaseRollingAverage", "id_DatabaseFixedatDate",
                      "id_DatabaseSetCurrentDate", "id_DatabaseGotoNextDate", "id_DatabaseGotoPreviousDate"});
    // The prefixes "id_" and "ID_" are mixed within a family and count in the comparison:
    // "ID_EditFind" is found, "id_EditFind" is not.
    add(F::Edit, {"id_EditFontsTitles", "ID_EditFind", "id_EditFontsNormal", "id_EditFontsGrid",
                  "id_EditFontsResettoDefaultFonts", "id_EditToolbar", "id_EditCopytoClipboard",
                  "id_EditDataDirectory"});
    add(F::View, {"id_ViewStatsByTeam", "id_ViewStatsByCategory", "id_ViewStatsStatCharts", "id_ViewTeamInfo",
                  "id_ViewStandingsByDivision", "id_ViewStandingsByConference", "id_ViewStandingsByLeague",
                  "id_ViewStatistics", "id_ViewStatisticsPointsScored", "id_ViewStatLeaders", "id_YardageRankings",
                  "id_ViewStatisticsPointsAllowed", "id_ViewPowerRatings", "id_ViewPowerRatingsCurrentFormula",
                  "id_ViewPowerRatingsRatingPercentageIndexRPI", "id_ViewPowerRatingsCharts",
                  "id_ViewScheduleDifficulty", "id_ViewRecords", "id_ViewStadiums", "id_ViewInterDivisionRecords",
                  "id_ViewInterConferenceRecords", "id_ViewNonDivision1ATeams", "id_ViewKeyFactors",
                  "id_ViewKeyFactorsAverageMarginofVictory", "id_ViewKeyFactorsAvgPs", "id_ViewKeyFactorsAvgTotals",
                  "id_ViewKeyFactorsTurnovers", "id_ViewFormula", "id_ViewNextView", "id_ViewPreviousView"});
    // The two dots that end "id_PredictSingleGame.." belong to the id; without them the lookup
    // fails.
    add(F::Predict, {"id_PredictSides", "id_PredictTotals", "id_PredictPoolPicks", "ID_PlatinumTrendDates",
                     "id_AnalyzePlatinum", "ID_PlatinumFormulas", "id_PlatinumPicks", "id_PlatinumPlay",
                     "id_PredictSingleGame..", "id_PredictAnalyzeNGames", "id_PredictAnalyzeThisYear",
                     "id_AnalyzePastSeasons", "id_TestNGames", "id_TestSeasonToDate", "id_SUR_Filter"});
    add(F::Consensus, {"id_ConsensusStraight-Up", "ID_ConsensusParms", "id_ConsensusSides", "id_ConsensusTotals",
                       "id_ConsensusAnalyzeNGames", "id_ConsensusAnalyzeThisYear"});
    add(F::Trends, {"ID_SignificantTrendSettings", "ID_MyTrendsWatchList", "id_TrendsWatchList", "id_TrendSeeker",
                    "id_TrendsTeamHistory", "id_TrendsSituationAnalysis", "id_TrendsKeyTrends", "ID_MyTrendsAlerts",
                    "id_TrendWatchAlerts"});
    add(F::Web, {"id_HelpScores", "ID_TextScores", "ID_Updates", "id_Help", "id_HelpContents",
                 "id_HelpSearchforhelpon", "id_HelpOnlineManual", "id_HelpZembraFAQ", "id_HelpForum",
                 "id_HelpBrowseBack", "id_HelpBrowseForward", "id_HelpRefreshPage", "id_HelpStopBrowser",
                 "id_HelpEnteraWebAddress", "id_HelpAbout", "id_HelpHidden"});
    add(F::Utilities, {"id_UtilOldStatEditor", "id_UtilEditRawStatFiles", "id_UtilImportASCIISchedules",
                       "id_UtilGenerateTeamsFiles", "id_AddIn1", "id_UtilsTest"});
    add(F::Formulas, {"id_UploadFormula", "id_Tarnwell", "ID_Tweak", "id_EditCurrentFormula", "id_AutoAnalyze",
                      "id_Depot"});
    return t;
}

}  // namespace

const std::vector<CommandId>& commandTable() {
    // A local static is initialised once, even when threads make the first call together.
    static const std::vector<CommandId> table = buildTable();
    return table;
}

const CommandId* findCommandId(std::string_view id) {
    // The whole text is compared, so "id_Help" does not match "id_HelpAbout" although that id
    // begins with it.
    for (const CommandId& c : commandTable())
        if (id == c.id) return &c;
    return nullptr;
}

bool runsNothing(const EditionProfile& profile, std::string_view id) {
    // These five run nothing whatever the edition.
    for (const char* heading : {"id_ViewStatistics", "id_ViewPowerRatings", "id_ViewKeyFactors", "id_Help",
                                "id_HelpSearchforhelpon"})
        if (id == heading) return true;
    // Mind the direction of the tests: the first two commands run in one edition only, PH and PF
    // respectively, while the schedule import runs in every edition but PH.
    if (id == "id_JuiceShifter") return profile.edition != Edition::PH;
    if (id == "id_AddIn1") return profile.edition != Edition::PF;
    if (id == "id_UtilImportASCIISchedules") return profile.edition == Edition::PH;
    // Also the answer for an id that is not in the table, so false does not prove that a command
    // exists.
    return false;
}

}  // namespace zb
