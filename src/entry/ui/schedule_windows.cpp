/*
 * Registers the team picker and both schedule editors, each made by its own factory and kept for
 * later showings, then installs the schedule import. The two editors are one class told apart by
 * name, caption and year.
 */
#include "entry/ui/schedule_windows.h"

#include "entry/schedule_import.h"
#include "entry/ui/frm_schedule_editor.h"
#include "entry/ui/frm_select_teams.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "widgets/ui/kept_window.h"

namespace zb::ui {

void registerScheduleWindows(Session& session, QWidget& parent) {
    registerWindow(session, kTeamPicker,
                   kept<FrmSelectTeams>([&session, &parent] { return new FrmSelectTeams(session, &parent); },
                                        [](FrmSelectTeams& w, WindowCall&) { w.exec(); }));
    struct Editor {
        const char* name;
        const char* caption;
        int16_t year;
    };
    for (Editor e : {Editor{"frmEnterPlayoffs", "Modify Schedules", 0},
                     Editor{"frmOldStatEditor", "Edit Old Stats", kOldStatSeason}})
        registerWindow(session, e.name,
                       kept<FrmScheduleEditor>(
                           [&session, &parent, e] {
                               // e is captured by value because the factory runs after the loop
                               // has ended. Its name and caption point to string literals, which
                               // last as long as the program.
                               return new FrmScheduleEditor(session, e.year, e.name, e.caption, &parent);
                           },
                           [](FrmScheduleEditor& w, WindowCall&) { w.present(); }));
    installScheduleImport(session);
}

}  // namespace zb::ui
