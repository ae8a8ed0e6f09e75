#include "shell/save_wait_notice.h"

#include <memory>

#include "season/outcome.h"
#include "session/session.h"

namespace zb {

std::string waitingForSaveText(const std::string& dir) {
    return "Waiting for another Zembra program to finish saving in " + dir;
}

SaveWaitNotice::SaveWaitNotice(Session& s) {
    auto wasBusy = std::make_shared<bool>(false);
    before_ = setLockWaitNotice({[&s, wasBusy](const std::string& dir) {
                           platform::Ui& ui = s.ui();
                           *wasBusy = ui.hourglassShown();
                           ui.setHourglass(true);
                           UT_ShowStatus(ui, waitingForSaveText(dir), s.shell.CurrentView, s.season.FMD_Database);
                           ui.paintNow();
                       },
                       [&s, wasBusy] {
                           platform::Ui& ui = s.ui();
                           ui.setHourglass(*wasBusy);
                           UT_ShowStatus(ui, "", s.shell.CurrentView, s.season.FMD_Database);
                           ui.paintNow();
                       }});
}

SaveWaitNotice::~SaveWaitNotice() { setLockWaitNotice(std::move(before_)); }

}  // namespace zb
