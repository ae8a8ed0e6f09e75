#pragma once
// One running program: its edition profile, the outside world it was given
// and the state of every subsystem. Tests build their own Session on a
// fixture folder.

#include "platform/services.h"
#include "season/edition_profile.h"
#include "season/season_db.h"
#include "season/sorting.h"
#include "shell/shell_state.h"

namespace zb {

struct Session {
    Session(Edition edition, platform::Services services)
        : profile(FMS_Constants(edition)), services(services) {}

    EditionProfile profile;
    platform::Services services;
    SeasonDb season;
    SortBuffers sort;
    ShellState shell;

    platform::Ui& ui() { return services.ui; }
};

}  // namespace zb
