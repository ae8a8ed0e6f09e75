#pragma once
// What the window shows while one of its saves waits for another Zembra
// program's save to end: the hourglass, and a status line that says what
// it waits for. Afterwards the pointer is as it was and the status line
// shows the database again.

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

// The saves of a moment that does not come again (exit, restart), which
// cannot be tried later: while it stands, they wait out another program's
// save (finalSaveLockWait()), and the wait is shown.
class FinalSaves {
public:
    explicit FinalSaves(Session& s) : notice_(s) {}

private:
    FinalSaveWait wait_;
    SaveWaitNotice notice_;
};

}  // namespace zb
