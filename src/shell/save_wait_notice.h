#pragma once
// What the window shows while one of its saves waits for another Zembra
// program's save to end: the hourglass, and a status line that says what
// it waits for. Afterwards the pointer is as it was and the status line
// shows the database again.

#include <functional>
#include <string>

#include "season/folder_lock.h"

namespace zb {

struct Session;

// "Waiting for another Zembra program to finish saving in <dir>"
std::string waitingForSaveText(const std::string& dir);

// Shows the waits of the thread that makes it, while it stands; then the
// notice before it is back.
class SaveWaitNotice {
public:
    explicit SaveWaitNotice(Session& s);
    ~SaveWaitNotice();
    SaveWaitNotice(const SaveWaitNotice&) = delete;
    SaveWaitNotice& operator=(const SaveWaitNotice&) = delete;

private:
    LockWaitNotice before_;
};

enum class FinalMoment { Exit, Restart };

// The saves of a moment that does not come again (exit, restart), which
// cannot be tried later: while it stands, they wait out another program's
// save (finalSaveLockWait()), and the wait is shown.
class FinalSaves {
public:
    FinalSaves(Session& s, FinalMoment moment) : s_(s), moment_(moment), notice_(s) {}

    enum class Outcome { Saved, Failed, LeftOut };
    // Runs `save` (false, with why, when it fails); when another program's
    // save kept it off the whole wait through, the user chooses to wait
    // again or to end (or restart) without what `notKept` names: LeftOut.
    // Failed: it failed otherwise, and `why` says why.
    Outcome keep(const std::string& notKept, const std::function<bool(std::string* why)>& save,
                 std::string* why) const;

private:
    Session& s_;
    FinalMoment moment_;
    FinalSaveWait wait_;
    SaveWaitNotice notice_;
};

// The question of a final save that another program's save kept off:
// Yes waits again.
std::string waitAgainText(const std::string& dir, FinalMoment moment, const std::string& notKept);

}  // namespace zb
