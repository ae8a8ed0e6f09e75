#include "shell/main_unload.h"

#include "formulas/settings.h"
#include "output/page_files.h"
#include "session/session.h"
#include "shell/load_sequence.h"
#include "shell/save_wait_notice.h"
#include "shell/startup.h"
#include "shell/toolbar_layout.h"

namespace zb {

void main_window_unload(Session& s) {
    s.settings.InstallFlag = "NO";
    {
        const FinalSaves finalSaves(s, FinalMoment::Exit);
        std::string error;
        // Before the first load there are no settings to keep; after File,
        // Exit, whose user chose to end without them, none are waited for
        // again.
        if (!s.season.SettingsDir.empty() && !s.shell.EndsWithoutWaiting &&
            finalSaves.keep(settingsNotKeptText(s), [&s](std::string* why) { return FMS_WriteSettings(s, why); },
                            &error) == FinalSaves::Outcome::Failed)
            s.ui().msgBox("Error occurred in FMS_WriteSettings\r\n" + error, platform::mb::Exclamation, "Zembra");
        saveToolbarLayoutReported(s, &finalSaves);
    }
    FMS_DeleteTempPages(s.season);
    if (!s.shell.ClosingByCode) main_cleanup(s);
}

}  // namespace zb
