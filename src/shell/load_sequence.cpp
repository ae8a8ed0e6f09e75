#include "shell/load_sequence.h"

#include <functional>

#include "formulas/formula_files.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"
#include "season/date_index.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/guard.h"
#include "season/held_messages.h"
#include "season/outcome.h"
#include "season/season_files.h"
#include "season/season_load.h"
#include "season/team_files.h"
#include "season/team_database.h"
#include "season/team_lists.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/data_search.h"
#include "shell/save_wait_notice.h"

namespace zb {

std::string settingsNotKeptText(const Session& s) {
    return "this run's settings (the data folder, the formula, the fonts, the consensus groups and the other choices "
           "it keeps in " +
           settingsFilePath(s) + ")";
}

bool writeSettingsReported(Session& s, const FinalSaves* final) {
    std::string error;
    const auto write = [&s](std::string* why) { return FMS_WriteSettings(s, why); };
    if (!final) {
        if (write(&error)) return true;
    } else {
        switch (final->keep(settingsNotKeptText(s), write, &error)) {
            case FinalSaves::Outcome::Saved: return true;
            case FinalSaves::Outcome::LeftOut: return false;
            case FinalSaves::Outcome::Failed: break;
        }
    }
    s.ui().msgBox("Zembra cannot write its settings file " + settingsFilePath(s) + "\r\n" + error,
                  platform::mb::Exclamation, "Zembra");
    return false;
}

namespace {

// A settings file that is there but cannot be read ends the load: read as
// empty, it would start the program afresh and be written over.
bool settingsReadable(Session& s) {
    clsIniFile ini;
    ini.Create(settingsFilePath(s));
    if (ini.readError().empty()) return true;
    s.ui().msgBox("Zembra cannot read its settings file " + ini.path() + "\r\n" + ini.readError(),
                  platform::mb::Exclamation, "Zembra");
    return false;
}

// Tells the user of something amiss on disk, once in a run of the program.
void warnOnce(Session& s, platform::Ui& ui, const std::string& text) {
    if (!s.shell.LoadWarningsShown.insert(text).second) return;
    ui.msgBox(text, platform::mb::Exclamation, s.profile.FileManagerTitle);
}

// What the settling of saves cut short found: a save of several season
// files that a crash cut short is finished (or, when it had not got as far
// as its record, undone) before any season file is read, so the load sees
// every old file of it or every new one. A record that is not as the
// program writes them is left alone, and named each time the program
// starts until it is gone.
void reportInterruptedSaves(Session& s, platform::Ui& ui, const CommitRecovery& r) {
    for (const std::string& problem : r.problems)
        warnOnce(s, ui, "A save that was cut short could not be finished: " + problem);
    if (r.refused.empty()) return;
    std::string text =
        "These records of saves that were cut short are not as Zembra writes them, so nothing they name was "
        "touched:";
    for (const std::string& refusal : r.refused) text += "\r\n\r\n" + refusal;
    warnOnce(s, ui, text);
}

// Lists the seasons of the data folder, and names what stands under a
// season file's name without being a file.
void listSeasons(Session& s, platform::Ui& ui, SeasonDb& db) {
    std::vector<std::string> notFiles;
    FMS_ListSeasons(db, s.profile, &notFiles);
    for (const std::string& text : notFiles) warnOnce(s, ui, text);
}

std::string seasonsBusyText(const std::string& dir) {
    return "Another Zembra program is saving in " + dir +
           " just now, so Zembra cannot read its seasons yet.\r\n\r\nRetry to wait for it again, or Cancel to end "
           "Zembra without changing any file.";
}

// Does `read` under the data folder's save lock, its messages held until
// the lock is dropped. While another program's save holds the lock past
// the wait, nothing is read or written, and the user may wait again or end
// the program: false then.
bool readSeasonsLocked(Session& s, const std::string& dataDir, const std::function<void(platform::Ui&)>& read) {
    const auto work = [&](platform::Ui& ui) {
        read(ui);
        return true;
    };
    while (!underSaveLock(dataDir, s.ui(), work))
        if (s.ui().msgBox(seasonsBusyText(dataDir), platform::mb::RetryCancel | platform::mb::Exclamation,
                          s.profile.FileManagerTitle) != platform::mb::Retry)
            return false;
    return true;
}

// Saves cut short settled and the seasons listed, under the lock: what
// the first look at a data folder without seasons does, since a save cut
// short may hold the only season there is.
bool settleAndListLocked(Session& s, SeasonDb& db) {
    return readSeasonsLocked(s, db.DataDir, [&](platform::Ui& ui) {
        reportInterruptedSaves(s, ui, finishInterruptedCommits(db.DataDir));
        listSeasons(s, ui, db);
    });
}

// Every season of the data folder read under the folder's save lock, held
// from the settling of saves cut short through the reading of each
// season's files and every rewrite of them: another program's commit is
// never half seen, and nothing is written back from such a read.
bool loadSeasonsLocked(Session& s, SeasonDb& fresh) {
    return readSeasonsLocked(s, fresh.DataDir, [&](platform::Ui& ui) {
        reportInterruptedSaves(s, ui, finishInterruptedCommits(fresh.DataDir));
        listSeasons(s, ui, fresh);
        FMS_LoadSeasons(fresh, s.profile, ui);
    });
}

// The first start: default folders, method and fonts, written as the new
// settings; the load then runs again on them.
LoadResult firstStart(Session& s, int16_t dataDirPresent) {
    SeasonDb& db = s.season;
    if (!dataDirPresent) db.DataDir = db.DriveRoot + s.profile.DefaultStatsFolder + "/";
    FMS_ListSeasons(db, s.profile);
    // As at every start, a data folder without seasons is searched for only
    // when no other program's save may be bringing one.
    if (db.SeasonCount == 0 && !settleAndListLocked(s, db)) return LoadResult::Failed;
    if (db.SeasonCount == 0 && !FMS_LocateDataFiles(s)) return LoadResult::Failed;
    FMS_ListFormulas(s);
    if (s.formulas.FormulaCount > 0)
        FMS_ReadFormula(s, s.formulas.FormulaNames[1]);
    else if (!FMS_LocateDataFiles(s))
        return LoadResult::Failed;
    PI_DefaultFonts(s.fonts);
    db.FMD_Data_Def.Request_Method = 2;
    s.settings.Default_Lines = 1;
    return LoadResult::Repeat;
}

// The folders the program writes into; made when the data folder lacks them.
void makeDataSubfolders(const SeasonDb& db) {
    for (const char* sub : {"html/", "toolbar/", "trends/"}) makeFolders(db.DataDir + sub);
}

LoadResult load(Session& s) {
    SeasonDb& db = s.season;
    db.HelpDir = db.AppDir + "Help/";
    FMS_DefaultFolders(db);
    if (!settingsReadable(s)) return LoadResult::Failed;
    int16_t complete = 0, dataDirPresent = 0;
    FMS_ReadSettings(s, complete, dataDirPresent);
    if (!complete) {
        LoadResult r = firstStart(s, dataDirPresent);
        if (r == LoadResult::Failed) return r;
        return writeSettingsReported(s) ? LoadResult::Repeat : LoadResult::Failed;
    }
    db.HtmlDir = db.DataDir + "html/";
    // A first look, for a data folder without seasons; the seasons read
    // are listed again under the lock. Another program's save may be
    // bringing the only season there is: the folder is not searched for
    // while it is under way.
    FMS_ListSeasons(db, s.profile);
    if (db.SeasonCount == 0 && !settleAndListLocked(s, db)) return LoadResult::Failed;
    if (db.SeasonCount == 0) {
        if (!FMS_LocateDataFiles(s)) return LoadResult::Failed;
        return writeSettingsReported(s) ? LoadResult::Repeat : LoadResult::Failed;
    }
    makeDataSubfolders(db);
    FMS_ReadFormula(s, s.formulas.CurrentFormula.Name);
    // The tables are built apart and replace the old ones only when the
    // teams files could be read.
    SeasonDb fresh;
    fresh.DriveRoot = db.DriveRoot;
    fresh.AppDir = db.AppDir;
    fresh.SettingsDir = db.SettingsDir;
    fresh.DataDir = db.DataDir;
    fresh.HtmlDir = db.HtmlDir;
    fresh.HelpDir = db.HelpDir;
    fresh.WindowsMajorVersion = db.WindowsMajorVersion;
    fresh.FMD_Data_Def = db.FMD_Data_Def;
    fresh.FMD_Database = db.FMD_Database;
    if (!FMS_ReadTeamFiles(fresh, s.profile, s.ui())) return LoadResult::Failed;
    if (!loadSeasonsLocked(s, fresh)) return LoadResult::Failed;
    if (fresh.SeasonCount > 0) FMS_BuildTeamLists(fresh, s.profile, fresh.SeasonTable[fresh.SeasonCount].Year);
    FMS_DimensionTeamData(fresh);
    // A shift belongs to the games being replaced: it ends unwritten.
    dropLineShift(db.LineShifter);
    fresh.LineShifter = std::move(db.LineShifter);
    db = std::move(fresh);
    FMS_SelectToday(s);
    return LoadResult::Loaded;
}

int16_t todayDayNumber(const Session& s) {
    platform::CivilTime t = s.services.clock.today();
    return FN_DayOfYMD(t.year, t.month, t.day);
}

}  // namespace

LoadResult FMS_Initialize(Session& s) {
    s.shell.season.setCurrentDate = [](Session& session, int16_t date) { FMS_SetCurrentDate(session.season, date); };
    s.shell.season.rebuildDatabase = [](Session& session, ViewId view) {
        session.season.ForceRebuild = -1;
        FMS_AdjustDatabase(session, view);
    };
    LoadResult result = LoadResult::Failed;
    runGuarded(s.ui(), [&] { result = load(s); }, errorOccurredIn("FMS_Initialize"), platform::mb::OkOnly);
    return result;
}

void FMS_SelectToday(Session& s) {
    SeasonDb& db = s.season;
    DatabaseMethod& def = db.FMD_Data_Def;
    selectTodayDate(db, todayDayNumber(s));
    if (s.formulas.CurrentFormula.DataMethod != 0) {
        if (def.Request_Method == 1) {
            int32_t p = FMS_DateIndexFind(db, def.Range_From);
            db.RangeStartDate = (p != 0 && db.DateIndex[p].Games > 0) ? static_cast<int16_t>(def.Range_From)
                                                                      : db.GameTable[1].Date;
            db.FMD_Database = "All Games Starting At " + FN_DateCaption(db.RangeStartDate);
        }
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
    } else {
        def.Request_Method = 3;
        def.Number_Of_Games = 6;
        db.FMD_Database = "Rolling Average of Last " + formatNumber(6, "00") + " Games";
    }
    def.Current_Method = 0;
    def.Range_To = 0;
    def.Range_From = 0;
    def.Balanced_Flag = 0;
    FMS_AdjustDatabase(s, -1);
}

void IN_Constants(Session& s) {
    runGuarded(
        s.ui(),
        [&] {
            s.shell.OffDefChoice = 1;
            s.shell.subjects.StatNumber = 1;
            s.shell.subjects.SpareSubject = 1;
            s.shell.PanesNeedPlacing = true;
            PI_DefaultFonts(s.fonts);
        },
        errorOccurredIn("IN_Constants"), platform::mb::OkOnly);
}

void IN_Formula_Control(Session& s) {
    runGuarded(
        s.ui(),
        [&] {
            FMS_ListFormulas(s);
            std::vector<std::string> items;
            int selected = 0;
            for (int16_t k = 1; k <= s.formulas.FormulaCount; ++k) {
                items.push_back(" " + s.formulas.FormulaNames[k]);
                if (selected == 0 && k > 1 && s.formulas.FormulaNames[k] == s.formulas.CurrentFormula.Name)
                    selected = k - 1;
            }
            s.mainWindow().setFormulaItems(items, items.empty() ? -1 : selected);
        },
        errorOccurredIn("IN_Formula_Control"), platform::mb::OkOnly);
}

LoadResult IN_Main(Session& s) {
    LoadResult result = LoadResult::Failed;
    runGuarded(
        s.ui(),
        [&] {
            IN_Constants(s);
            main_do_events(s.ui());
            s.shell.ReloadRequested = 0;
            result = FMS_Initialize(s);
            if (result == LoadResult::Repeat) s.shell.ReloadRequested = -1;
            main_do_events(s.ui());
            if (result != LoadResult::Loaded) return;
            IN_Formula_Control(s);
            s.sort.resize(static_cast<size_t>(s.season.FMD_Class1_Count));
            std::vector<std::string> dates;
            for (int16_t k = 1; k <= s.season.DateCount; ++k) dates.push_back(" " + s.season.DateTexts[k]);
            s.mainWindow().setDateItems(dates, dates.empty() ? -1 : FMS_DateIndexOf(s.season, s.season.Current_Date) - 1);
            UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
            main_do_events(s.ui());
        },
        errorOccurredIn("IN_Main"), platform::mb::OkOnly);
    return result;
}

}  // namespace zb
