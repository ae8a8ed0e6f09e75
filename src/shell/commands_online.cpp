// The commands of the downloads, the data folder and the warehouse.
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/command_table.h"
#include "shell/data_search.h"
#include "shell/view_dispatch.h"
#include "shell/warehouse_transfer.h"
#include "shell/web_page.h"

namespace zb {

void registerOnlineCommands(Session& s) {
    // Both hooks hold the session by reference and are stored inside it, so the session must stay
    // in place for as long as they can be called.
    s.online.hooks.showWebPage = [&s](const std::string& address) {
        openOutsidePage(s, address, "ServerHost", "The formula warehouse");
    };
    // Lets the online code ask for a redraw without calling the view code itself.
    s.online.hooks.refreshView = [&s] { MD_Refresh(s); };
    registerToolCommand(s, "id_EditDataDirectory", id_EditDataDirectory,
                        [](const Session& s) { return static_cast<bool>(s.shell.hooks.showFindFiles); });
    registerToolCommand(s, "id_Depot", id_Depot);
    // The action calls its hook unchecked, so the readiness test must refuse while the hook is
    // empty. The Internet settings command below follows the same rule.
    registerToolCommand(
        s, "id_FileDownloadStatsfromInternet", [](Session& s) { s.shell.hooks.showDownloadDialog(); },
        [](const Session& s) { return static_cast<bool>(s.shell.hooks.showDownloadDialog); });
    registerToolCommand(
        s, "id_FileInternetSettings", [](Session& s) { s.online.hooks.showInternetSettings(); },
        [](const Session& s) { return static_cast<bool>(s.online.hooks.showInternetSettings); });
}

}  // namespace zb
