/*
 * Holds the design of tools and bars as data: a flat table of buttons, menus and combo tools, and
 * the bars that show them at the start. Menus and bars refer to tools by id text, and an id is
 * joined to its ToolDef only at lookup time, through designedTool. Both tables are built on first
 * use and stay constant afterwards; whoever wants to change bars works on a copy, as
 * designedArrangement makes. The table does not say what a tool does when chosen, so a new button
 * here still needs a command elsewhere before offeredTools lists it.
 */
#include "shell/tool_design.h"

#include "season/text.h"

namespace zb {

namespace {

using Kind = ToolDef::Kind;

// Fills the members a button does not use with empty values. An & in the caption marks the next
// letter as the access key, f in "Line Shi&fter...". offeredTools strips every &, so a caption
// cannot show a literal one there. A tip is passed only for id_PreviousDate and id_NextDate.
ToolDef button(const char* id, const char* caption, const char* tip = "") { return {id, caption, tip, Kind::Button, {}, {}}; }
// The items are ids in menu order, with kSeparator between groups. They may name tools that come
// later in the table, as those of id_File do, or other menus, which then become submenus. The list
// is taken by value so that it can be moved into the ToolDef.
ToolDef menu(const char* id, const char* caption, std::vector<std::string> items) {
    return {id, caption, "", Kind::Menu, std::move(items), {}};
}

// Each id a menu lists needs a ToolDef of its own, because offeredTools passes over an id that
// designedTool does not find. Ids must be unique even when case is ignored, since the first match
// wins. The dots ending id_PredictSingleGame.. and the hyphen in id_ConsensusStraight-Up belong to
// the id and must be the same in menu and button. Captions do not identify a tool: "&Sides..." is
// used by both id_PredictSides and id_ConsensusSides.
std::vector<ToolDef> buildTools() {
    // A separator is an entry in a list of ids and has no ToolDef, so code that walks the items
    // tests for kSeparator before treating an entry as a tool.
    const char* sep = kSeparator;
    // The order of the top-level menus here is the order of the groups in offeredTools; inside a
    // group the menu's own items set the order. A menu is top-level when no other menu lists it,
    // so id_EditFonts, listed by id_Edit, is a submenu. Menus must not lead back to themselves,
    // because the recursion in offeredTools keeps no record of what it has visited. Buttons that
    // no menu lists, such as id_FileFormulas and ID_Updates, can be reached only from a bar that
    // holds them.
    std::vector<ToolDef> t = {
        menu("id_File", "&File",
             {"id_FileSchedule", "id_FileLinesandTotals", "id_LineShifter", "id_FileGameScores",
              "id_FileDownloadStatsfromInternet", "id_FileInternetSettings", sep, "id_FilePrint", "id_FilePrintSetup",
              sep, "ID_ExportGridToExcel", sep, "ID_ExportGamesToExcel", "ID_ExportDatabaseToExcel", sep,
              "id_FileExit"}),
        button("id_FileSchedule", "&Schedule..."),
        button("id_FileLinesandTotals", "&Lines and Totals..."),
        button("id_LineShifter", "Line Shi&fter..."),
        button("id_FileGameScores", "&Game Scores..."),
        button("id_FileDownloadStatsfromInternet", "&Download Stats from Internet..."),
        button("id_FileInternetSettings", "&Internet Settings..."),
        button("id_FilePrint", "&Print"),
        button("id_FilePrintSetup", "P&rint Setup..."),
        button("ID_ExportGridToExcel", "Export Current Report"),
        button("ID_ExportGamesToExcel", "Export Games (Scores, Lines, Stats by date)"),
        button("ID_ExportDatabaseToExcel", "Export Team Database (totals)"),
        button("id_FileExit", "E&xit"),
        button("id_FileFormulas", "F&ormulas..."),

        menu("id_Database", "&Database",
             {"id_DatabaseSeasonToDate", "id_DatabaseRollingAverage", "id_DatabaseFixedatDate", sep,
              "id_DatabaseSetCurrentDate", "id_DatabaseGotoNextDate", "id_DatabaseGotoPreviousDate"}),
        button("id_DatabaseSeasonToDate", "&Season To Date"),
        button("id_DatabaseRollingAverage", "&Rolling Average..."),
        button("id_DatabaseFixedatDate", "&Fixed at Date..."),
        button("id_DatabaseSetCurrentDate", "Set &Current Date..."),
        button("id_DatabaseGotoNextDate", "Go to &Next Date"),
        button("id_DatabaseGotoPreviousDate", "Go to &Previous Date"),

        menu("id_Edit", "&Edit",
             {"id_EditFonts", "id_EditDataDirectory", "id_EditToolbar", "id_EditCopytoClipboard", "ID_EditFind"}),
        menu("id_EditFonts", "&Fonts",
             {"id_EditFontsTitles", "id_EditFontsNormal", "id_EditFontsGrid", sep, "id_EditFontsResettoDefaultFonts"}),
        button("id_EditFontsTitles", "&Titles"),
        button("id_EditFontsNormal", "&Normal"),
        button("id_EditFontsGrid", "&Grid"),
        button("id_EditFontsResettoDefaultFonts", "&Reset to Default Fonts"),
        button("id_EditDataDirectory", "&Data Directory..."),
        button("id_EditToolbar", "&Toolbar..."),
        button("id_EditCopytoClipboard", "&Copy to Clipboard"),
        button("ID_EditFind", "Find..."),
        button("id_EditToolbar_Style", "Toolbar Style"),
        button("id_EditToolbar_Customize", "Customize..."),

        menu("id_View", "&View",
             {"id_ViewTeamInfo", "id_ViewStandings", "id_ViewStatistics", "id_ViewPowerRatings",
              "id_ViewScheduleDifficulty", "id_ViewRecords", "id_ViewInterDivisionRecords",
              "id_ViewInterConferenceRecords", "id_ViewNonDivision1ATeams", "id_ViewKeyFactors", "id_ViewStadiums",
              "id_ViewFormula", sep, "id_ViewNextView", "id_ViewPreviousView"}),
        button("id_ViewTeamInfo", "&Team Info..."),
        menu("id_ViewStandings", "Standin&gs...",
             {"id_ViewStandingsByDivision", "id_ViewStandingsByConference", "id_ViewStandingsByLeague"}),
        button("id_ViewStandingsByDivision", "By Division"),
        button("id_ViewStandingsByConference", "By Conference"),
        button("id_ViewStandingsByLeague", "By League"),
        menu("id_ViewStatistics", "&Statistics",
             {"id_ViewStatsByCategory", "id_ViewStatsByTeam", "id_ViewStatLeaders", "id_YardageRankings",
              "id_ViewStatsStatCharts", "id_ViewStatisticsPointsScored", "id_ViewStatisticsPointsAllowed"}),
        button("id_ViewStatsByCategory", "By Category..."),
        button("id_ViewStatsByTeam", "By Team"),
        button("id_ViewStatLeaders", "Leaders"),
        button("id_YardageRankings", "Yardage Rankings"),
        button("id_ViewStatsStatCharts", "Stat Charts.."),
        button("id_ViewStatisticsPointsScored", "Points Scored"),
        button("id_ViewStatisticsPointsAllowed", "Points Allowed"),
        menu("id_ViewPowerRatings", "&Power Ratings",
             {"id_ViewPowerRatingsCurrentFormula", "id_ViewPowerRatingsRatingPercentageIndexRPI",
              "id_ViewPowerRatingsCharts"}),
        button("id_ViewPowerRatingsCurrentFormula", "Current Formula"),
        button("id_ViewPowerRatingsRatingPercentageIndexRPI", "Rating Percentage Index (RPI)"),
        button("id_ViewPowerRatingsCharts", "Charts"),
        button("id_ViewScheduleDifficulty", "Schedule &Difficulty"),
        button("id_ViewRecords", "&Records"),
        button("id_ViewInterDivisionRecords", "Inter Di&vision Records"),
        button("id_ViewInterConferenceRecords", "Inter Conf&erence Records"),
        button("id_ViewNonDivision1ATeams", "&Non Division-1 Teams"),
        menu("id_ViewKeyFactors", "&Key Factors",
             {"id_ViewKeyFactorsTurnovers", "id_ViewKeyFactorsAverageMarginofVictory", "id_ViewKeyFactorsAvgPs",
              "id_ViewKeyFactorsAvgTotals"}),
        button("id_ViewKeyFactorsTurnovers", "Turnovers"),
        button("id_ViewKeyFactorsAverageMarginofVictory", "Average Margin of Victory"),
        button("id_ViewKeyFactorsAvgPs", "Average Point Spread"),
        button("id_ViewKeyFactorsAvgTotals", "Average Totals"),
        button("id_ViewStadiums", "Stadiums/Arenas..."),
        button("id_ViewFormula", "&Formula"),
        button("id_ViewNextView", "&Next View"),
        button("id_ViewPreviousView", "&Previous View"),

        menu("id_FormulaDepot", "F&ormulas",
             {"id_UploadFormula", "id_EditCurrentFormula", "id_Depot", sep, "id_PredictAnalyzeAllNGames",
              "id_TestFormula", "ID_Tweak", "id_Tarnwell", "id_SUR_Filter", sep, "id_AutoAnalyze"}),
        button("id_UploadFormula", "&My Formulas"),
        button("id_EditCurrentFormula", "&Edit Current Formula..."),
        button("id_Depot", "Formula &Warehouse"),
        menu("id_PredictAnalyzeAllNGames", "&Analyze the Current Formula...",
             {"id_PredictAnalyzeNGames", "id_PredictAnalyzeThisYear", "id_AnalyzePastSeasons"}),
        button("id_PredictAnalyzeNGames", "Test Using Last  N Dates..."),
        button("id_PredictAnalyzeThisYear", "Test Season To Date Only..."),
        button("id_AnalyzePastSeasons", "Past Seasons..."),
        menu("id_TestFormula", "Try Current Formula with Different &Databases...",
             {"id_TestNGames", "id_TestSeasonToDate"}),
        button("id_TestNGames", "Test Using Last N Dates..."),
        button("id_TestSeasonToDate", "Test Season To Date Only..."),
        button("ID_Tweak", "Formula &Tuner..."),
        button("id_Tarnwell", "&Tarnwell Formula Tuner"),
        button("id_SUR_Filter", "Formula Analysis SUR Filter..."),
        button("id_AutoAnalyze", "Analyze All &Formulas..."),

        menu("id_Predict", "&Predict",
             {"id_PredictSides", "id_PredictTotals", "id_PredictPoolPicks", "id_PredictSingleGame..", sep,
              "id_PlatinumPlay", "id_PlatinumPicks", "id_AnalyzePlatinum", "ID_PlatinumFormulas",
              "ID_PlatinumTrendDates"}),
        button("id_PredictSides", "&Sides..."),
        button("id_PredictTotals", "&Totals..."),
        button("id_PredictPoolPicks", "&Pool Picks..."),
        button("id_PredictSingleGame..", "Single &Game.."),
        button("id_PlatinumPlay", "Platinu&m Page"),
        button("id_PlatinumPicks", "Show All Platinum Picks"),
        button("id_AnalyzePlatinum", "Analyze Platinum Picks"),
        button("ID_PlatinumFormulas", "Select Platinum Formulas"),
        button("ID_PlatinumTrendDates", "Change Platinum Trend Date Range"),

        menu("id_Consensus", "&Consensus",
             {"id_ConsensusStraight-Up", "id_ConsensusSides", "id_ConsensusTotals", "ID_ConsensusParms", sep,
              "id_ConsensusAnalyzeNGames", "id_ConsensusAnalyzeThisYear"}),
        button("id_ConsensusStraight-Up", "Straight-&Up..."),
        button("id_ConsensusSides", "&Sides..."),
        button("id_ConsensusTotals", "&Totals..."),
        button("ID_ConsensusParms", "Compare Formula &Parameters"),
        button("id_ConsensusAnalyzeNGames", "&Analyze N Games"),
        button("id_ConsensusAnalyzeThisYear", "Analyze This &Year"),

        menu("id_Trends", "&Trends",
             {"id_TrendsTeamHistory", "id_TrendSeeker", sep, "ID_MyTrendsWatchList", "ID_MyTrendsAlerts", sep,
              "id_TrendsWatchList", "id_TrendWatchAlerts", sep, "id_TrendsSituationAnalysis", "id_TrendsKeyTrends",
              "ID_SignificantTrendSettings"}),
        button("id_TrendsTeamHistory", "&Team History ..."),
        button("id_TrendSeeker", "Trend Seeker..."),
        button("ID_MyTrendsWatchList", "My Trends..."),
        button("ID_MyTrendsAlerts", "Show My Trends Alerts"),
        button("id_TrendsWatchList", "Trend Seeker Watch Lists..."),
        button("id_TrendWatchAlerts", "Show Trend Seeker Alerts"),
        button("id_TrendsSituationAnalysis", "&Situation Analysis..."),
        button("id_TrendsKeyTrends", "&Key Trends..."),
        button("ID_SignificantTrendSettings", "Set Trend Options"),
        button("ID_FindTrends", "Find Trends"),
        button("ID_MyTrends", "My Trends"),
        button("ID_TrendSeekerMenu", "Trend Seeker"),
        button("ID_TrendAlerts", "Trend Alerts"),
        button("id_TrendWatch", "Trend Watch"),

        menu("id_AddIns", "&Add-Ins", {"id_AddIn1", "id_AddIn2", "id_AddIn3"}),
        button("id_AddIn1", "Marvane Formula Wizard"),
        button("id_AddIn2", "AddIn2"),
        button("id_AddIn3", "AddIn3"),

        menu("id_Help", "&Help", {"id_HelpContents", sep, "id_HelpAbout", "id_HelpHidden"}),
        button("id_HelpContents", "&Contents"),
        button("id_HelpAbout", "&About"),
        button("id_HelpHidden", "Hidden"),
        button("id_HelpSearchforhelpon", "&Search for help on..."),

        menu("ID_Web", "&Browser",
             {"id_HelpOnlineManual", "id_HelpZembraFAQ", "id_HelpForum", "id_HelpScores", "ID_TextScores", sep,
              "id_HelpBrowseBack", "id_HelpBrowseForward", "id_HelpRefreshPage", "id_HelpStopBrowser", sep,
              "id_HelpEnteraWebAddress"}),
        button("id_HelpOnlineManual", "Zembra &Online Manual..."),
        button("id_HelpZembraFAQ", "Zembra Online FAQ..."),
        button("id_HelpForum", "Zembra Forum..."),
        button("id_HelpScores", "Live Scores..."),
        button("ID_TextScores", "Sign up for FREE text message scores sent to your cell  phone"),
        button("id_HelpBrowseBack", "Browse Back..."),
        button("id_HelpBrowseForward", "Browse Forward..."),
        button("id_HelpRefreshPage", "Refresh Page"),
        button("id_HelpStopBrowser", "Stop Browser"),
        button("id_HelpEnteraWebAddress", "Enter a Web Address..."),
        button("ID_Updates", "Check for software updates"),

        menu("id_Utilities", "Utilities",
             {"id_UtilEditRawStatFiles", "id_UtilImportASCIISchedules", "id_UtilGenerateTeamsFiles",
              "id_UtilOldStatEditor", "id_UtilsTest"}),
        button("id_UtilEditRawStatFiles", "Edit Raw Stat Files"),
        button("id_UtilImportASCIISchedules", "Import ASCII Schedules"),
        button("id_UtilGenerateTeamsFiles", "Generate Teams Files"),
        button("id_UtilOldStatEditor", "Edit Old Stat Files"),
        button("id_UtilsTest", "Test"),

        menu("ID_Juice", "Vigor", {"id_JuiceShifter"}),
        button("id_JuiceShifter", "Vigor Shifter"),

        button("id_PreviousDate", "Previous Date", "Go to the previous date"),
        button("id_NextDate", "Next Date", "Go to the next date"),
        button("ID_Tool1", "Tool1"),
    };
    // Combo tools are added one by one because neither helper above makes that kind. No menu lists
    // them, so each is in reach only while it stands on a shown bar. familyMenu knows
    // id_DateSelector and id_CurrentFormula by id: renamed only here, either would move to the
    // Edit group.
    t.push_back({"id_DateSelector", "Current Date", "Sets the current Zembra Date", Kind::Combo, {}, {}});
    // The last member takes a text longer than the tip, and this is the one tool in the table that
    // has it. The list of choices is empty, as for the date selector, so the formulas to choose
    // from are not part of the design.
    t.push_back({"id_CurrentFormula", "Formula", "Select the current Formula for predictions", Kind::Combo, {},
                 "This selection box allows you to change the currently active prediction formula in Zembra."});
    // For a combo the fifth member holds the choices themselves, not ids as for a menu. Walks over
    // items therefore ask for the Menu kind first, as heldByMenus and reachable do; otherwise
    // "Office 97 Look" would be taken for a tool's id.
    t.push_back({"id_MenuStyle", "Menu Style", "", Kind::Combo,
                 {"Office XP Look", "Office 97 Look", "Office 2000 Look"}, {}});
    return t;
}

// These lists do not pass through canPlace, so they must keep its rules themselves: only menus and
// separators on the menu bar, no tool twice on a bar, each combo on one bar. The menu bar must be
// present and hold id_Edit, because bringCustomizeInReach takes Edit's place from it, after
// id_File and id_Database.
std::vector<BarDef> buildBars() {
    const char* sep = kSeparator;
    // ID_Web is a top-level menu that stands on no bar at the start, though seven of its entries
    // have buttons on the control bar. That bar also holds the three combo tools and the two date
    // step buttons, which no menu lists, so hiding it puts those five out of reach. The shortcuts
    // bar can be hidden without such a loss, since each of its buttons is also found under a menu
    // on the menu bar.
    return {
        {kMenuBar,
         {"id_File", "id_Database", "id_Edit", "id_View", "id_FormulaDepot", "id_Predict", "id_Consensus", "id_Trends",
          "id_AddIns", "id_Help", sep, "id_Utilities", "ID_Juice"}},
        {kControlBar,
         {"id_PreviousDate", "id_DateSelector", "id_NextDate", sep, "id_CurrentFormula", sep,
          "id_DatabaseSeasonToDate", "id_DatabaseRollingAverage", "id_DatabaseFixedatDate", sep, "id_HelpScores",
          "id_HelpEnteraWebAddress", "id_HelpBrowseBack", "id_HelpBrowseForward", "id_HelpRefreshPage",
          "id_HelpStopBrowser", "id_HelpForum", "id_LineShifter", sep, "id_FilePrint", "id_HelpContents",
          "id_MenuStyle"}},
        {kShortcutsBar,
         {"id_FileSchedule", "id_FileLinesandTotals", "id_FileGameScores", "id_FileDownloadStatsfromInternet",
          "id_UploadFormula", "ID_Tweak", "id_Depot", "id_ViewTeamInfo", "id_ViewStandingsByConference",
          "id_ViewStandingsByDivision", "id_ViewStandingsByLeague", "id_ViewStatisticsPointsScored",
          "id_ViewStatisticsPointsAllowed", "id_ViewStatsByCategory", "id_ViewStatsByTeam", "id_ViewStatsStatCharts",
          "id_ViewPowerRatingsCurrentFormula", "id_ViewPowerRatingsRatingPercentageIndexRPI",
          "id_ViewScheduleDifficulty", "id_ViewRecords", "id_ViewKeyFactorsTurnovers",
          "id_ViewKeyFactorsAverageMarginofVictory", "id_PredictSides", "id_PredictTotals",
          "id_PredictAnalyzeNGames", "id_PredictAnalyzeThisYear", "id_ConsensusStraight-Up", "id_ConsensusSides",
          "id_ConsensusTotals", "id_PredictPoolPicks", "id_ConsensusAnalyzeNGames", "id_ConsensusAnalyzeThisYear",
          "id_TrendsTeamHistory", "id_TrendsSituationAnalysis", "id_TrendsKeyTrends", "id_TrendSeeker",
          "id_TrendsWatchList", "id_TrendWatchAlerts", "ID_MyTrendsWatchList", "ID_MyTrendsAlerts",
          "id_YardageRankings", "id_ViewInterConferenceRecords", "id_ViewInterDivisionRecords",
          "id_ViewNonDivision1ATeams"}},
    };
}

}  // namespace

const std::vector<ToolDef>& designedTools() {
    // A local static is initialized once, on the first call, even when threads race to it. The
    // vector is const and is not rebuilt, so the ToolDef pointers that designedTool hands out stay
    // valid and may be kept.
    static const std::vector<ToolDef> tools = buildTools();
    return tools;
}

// Searches from the start of the table and gives null for an unknown id, which canPlace turns into
// UnknownTool and isMenu into false. Since "id_web" finds ID_Web, code that stores an id should
// take it from the ToolDef returned, as placeTool does, to keep the design's spelling.
const ToolDef* designedTool(std::string_view id) {
    for (const ToolDef& t : designedTools())
        if (iequals(t.id, id)) return &t;
    return nullptr;
}

// Every call returns the same vector, which bringCustomizeInReach needs when it takes begin and
// end from separate calls. The user's changes do not reach it, as designedArrangement copies the
// bars into a new ToolArrangement.
const std::vector<BarDef>& designedBars() {
    static const std::vector<BarDef> bars = buildBars();
    return bars;
}

}  // namespace zb
