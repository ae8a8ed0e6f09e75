#include "shell/main_unload.h"

#include "formulas/settings.h"
#include "output/page_files.h"
#include "session/session.h"
#include "shell/save_wait_notice.h"
#include "shell/startup.h"
#include "shell/toolbar_layout.h"

namespace zb {

void main_window_unload(Session& s) {
    s.settings.InstallFlag = "NO";
    std::string error;
    {
        const FinalSaves finalSaves(s);
        // Before the first load there are no settings to keep.
        if (!s.season.SettingsDir.empty() && !FMS_WriteSettings(s, &error))
            s.ui().msgBox("Error occurred in FMS_WriteSettings\r\n" + error, platform::mb::Exclamation, "Zembra");
    }
    saveToolbarLayoutReported(s);
    FMS_DeleteTempPages(s.season);
    if (!s.shell.ClosingByCode) main_cleanup(s);
}

}  // namespace zb
