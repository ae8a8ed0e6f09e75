#pragma once
// One running program: its edition profile, the outside world it was given
// and the state of every subsystem. Tests build their own Session on a
// fixture folder.

#include "entry/entry_state.h"
#include "formulas/consensus_data.h"
#include "formulas/font_settings.h"
#include "formulas/formula_cache.h"
#include "formulas/formula_record.h"
#include "formulas/settings.h"
#include "output/output_state.h"
#include "platform/services.h"
#include "season/edition_profile.h"
#include "season/season_db.h"
#include "season/sorting.h"
#include "shell/main_window.h"
#include "shell/online_state.h"
#include "shell/shell_state.h"
#include "shell/wizard_requests.h"
#include "trends/trend_state.h"
#include "tuning/tuning_state.h"
#include "tuning/wizard_state.h"
#include "views/views_state.h"

namespace zb {

struct Session {
    Session(Edition edition, platform::Services services)
        : profile(FMS_Constants(edition)), services(services), settings(defaultSettings(edition)) {}

    EditionProfile profile;
    platform::Services services;
    SeasonDb season;
    SortBuffers sort;
    FormulaState formulas;
    FormulaCache formulaFiles;
    Settings settings;
    SettingsSnapshot settingsAsStored;
    FontSettings fonts;
    ConsensusData consensus;
    ShellState shell;
    OutputState output;
    OnlineState online;
    WizardRequests wizard;
    WizardState marvane;  // the formula wizard's window members
    ViewsState views;
    EntryState entry;
    TrendState trends;
    TuningState tuning;

    // The main window, once there is one; headless until then.
    NullMainWindow headless;
    MainWindow* window = &headless;

    platform::Ui& ui() { return services.ui; }
    MainWindow& mainWindow() { return *window; }
};

}  // namespace zb
