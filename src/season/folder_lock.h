#pragma once
// The save lock of a folder. Up to five Zembra programs run at once on one
// drive and share the settings file, the data folder and its trend lists;
// a save that reads, changes and renames a file there holds the lock of
// the file's folder from its read to its last rename, and the start-up
// code that finishes what a crashed save left takes the same lock, so it
// never finishes a save another program has under way.
//
// The lock is an advisory lock (flock) on the folder itself: no lock file
// is ever left behind, and the system frees it when its program ends,
// killed or not. A folder on a file system that cannot lock gives no lock
// and no wait, so saves there go on as they would without one.
//
// Waiters take turns in order of arrival: a program that must wait queues
// for the lock, and a program that asks for the lock while others queue
// for it waits behind them, so one that saves again and again cannot keep
// another off. The order needs no clock the programs share.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace zb {

class FolderLock {
public:
    // Waits up to folderLockWait() for the lock of `dir` (finalSaveLockWait()
    // while a FinalSaveWait stands). A lock this thread holds already on the
    // same folder is shared, not waited for.
    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another program held the lock for the whole wait: then
    // nothing may be written, and busyText() says why.
    bool acquired() const { return !busy_; }
    std::string busyText() const;

private:
    // Marks this thread's saves under way from the first try to the end.
    struct Underway {
        Underway();
        ~Underway();
        Underway(const Underway&) = delete;
        Underway& operator=(const Underway&) = delete;
    };
    Underway underway_;  // first in, last out
    std::string dir_;
    int fd_ = -1;  // the locked folder, when this lock took it
    bool busy_ = false;
    std::optional<std::pair<dev_t, ino_t>> held_;  // the folder, while this thread holds its lock
};

// "another Zembra program is saving in <dir> just now; nothing was
// written, so try again in a moment": the refusal of a save that found the
// folder's lock held, and how to tell it from other errors.
std::string anotherProgramSavingText(const std::string& dir);
bool isAnotherProgramSaving(const std::string& error);
// The folder such a refusal names; none for any other error.
std::optional<std::string> folderAnotherProgramSaves(const std::string& error);

// How long a save waits for a lock another program holds: a few seconds,
// since a save holds it for only a moment. Tests set it shorter.
std::chrono::milliseconds folderLockWait();
void setFolderLockWait(std::chrono::milliseconds wait);

// How long a save that cannot be tried again (the settings at exit or at a
// restart) waits: about a minute, rather than lose the user's work.
std::chrono::milliseconds finalSaveLockWait();
void setFinalSaveLockWait(std::chrono::milliseconds wait);

// While one stands, the locks this thread takes wait finalSaveLockWait().
class FinalSaveWait {
public:
    FinalSaveWait();
    ~FinalSaveWait();
    FinalSaveWait(const FinalSaveWait&) = delete;
    FinalSaveWait& operator=(const FinalSaveWait&) = delete;
};

// The clock the waits are measured on (the system's steady clock when
// none is set). Only the lapse of time on one program's own clock counts:
// the queue's order never rests on two programs' clocks agreeing.
using LockClock = std::chrono::steady_clock::time_point (*)();
void setFolderLockClock(LockClock clock);

// What this thread does while it waits for another program's save to
// end: `begins` when a lock is not to be had at once, `ends` when the wait
// is over, either way; `waiting` at every look in between (the window's
// thread lets its window paint and answer there, running none of the
// program's own work). `post` takes the work put off while this thread's
// saves were under way (below); without it that work runs where the last
// save ends. Set by the window's thread; other threads wait unseen.
// Returns the notice it replaces.
struct LockWaitNotice {
    std::function<void(const std::string& dir)> begins;
    std::function<void()> ends;
    std::function<void()> waiting;
    std::function<void(std::function<void()>)> post;
};
LockWaitNotice setLockWaitNotice(LockWaitNotice notice);

// Whether a FolderLock of this thread waits or holds: the window's events
// run during a wait, and work they would start that saves (a timer's, a
// command-server request's, a page link's, a close) must not run inside
// the save that waits.
bool saveUnderway();
// Runs `work` at once when no save of this thread is under way; else keeps
// it, in order of arrival, and hands it to the notice's `post` once the
// last has ended.
void whenNoSaveUnderway(std::function<void()> work);

}  // namespace zb
