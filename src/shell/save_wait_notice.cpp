/*
 * Hands the folder lock callbacks that put up the wait display, take it down and keep the window
 * alive, and gives the earlier callbacks back on destruction. FinalSaves::keep runs a save in a
 * loop and sorts a failure by its error text: a trouble of its own, or another program's save,
 * which leads to a question. A refusal at exit is kept in the shell state and so also settles
 * later calls.
 */
#include "shell/save_wait_notice.h"

#include <memory>
#include <optional>

#include "season/outcome.h"
#include "session/session.h"

namespace zb {

std::string waitingForSaveText(const std::string& dir) {
    return "Waiting for another Zembra program to finish saving in " + dir;
}

SaveWaitNotice::SaveWaitNotice(Session& s) {
    // Shared by the first two callbacks, which outlive this constructor: one notes the hourglass
    // state, the other restores it. They hold the session by reference, so it must outlive the
    // notice.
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
                       },
                       [&s] { s.ui().pumpWhileWaiting(); },
                       [&s](std::function<void()> work) { s.ui().postTask(std::move(work)); }});
}

// Nested notices must end in reverse order, or an outer one's callbacks would come back after it
// is gone.
SaveWaitNotice::~SaveWaitNotice() { setLockWaitNotice(std::move(before_)); }

std::string waitAgainText(const std::string& dir, FinalMoment moment, const std::string& notKept) {
    return "Another Zembra program has been saving in " + dir + " all the while Zembra waited to write there.\r\n\r\n" +
           "Wait for it again?  If you do not, Zembra " + (moment == FinalMoment::Exit ? "ends" : "restarts") +
           " without keeping " + notKept + ".";
}

FinalSaves::Outcome FinalSaves::keep(const std::string& notKept, const std::function<bool(std::string* why)>& save,
                                     std::string* why) const {
    for (;;) {
        std::string error;
        if (save(&error)) return Outcome::Saved;
        // Only an error that names such a folder leads to the question; any other ends the loop as
        // Failed, the one outcome that fills `why`.
        const std::optional<std::string> dir = folderAnotherProgramSaves(error);
        if (!dir) {
            if (why) *why = error;
            return Outcome::Failed;
        }
        // After a refusal at exit, later saves are still tried once but no longer asked about. A
        // restart never sets the flag, so there each save asks for itself.
        if (moment_ == FinalMoment::Exit && s_.shell.EndsWithoutWaiting) return Outcome::LeftOut;
        platform::Ui& ui = s_.ui();
        const bool busy = ui.hourglassShown();
        // The hourglass is down only while the question is open; another pass starts with it as it
        // was.
        ui.setHourglass(false);
        const int answer = ui.msgBox(waitAgainText(*dir, moment_, notKept),
                                     platform::mb::YesNo | platform::mb::Question, "Zembra");
        ui.setHourglass(busy);
        if (answer == platform::mb::Yes) continue;
        if (moment_ == FinalMoment::Exit) s_.shell.EndsWithoutWaiting = true;
        return Outcome::LeftOut;
    }
}

}  // namespace zb
