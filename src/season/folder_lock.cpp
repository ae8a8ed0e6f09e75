#include "season/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

namespace zb {

namespace {

constexpr std::string_view kSavingText = "another Zembra program is saving in ";

std::atomic<long long> lockWaitMs{5000};
std::atomic<long long> finalWaitMs{60000};
thread_local int finalSaves = 0;
thread_local LockWaitNotice waitNotice;

// How often a waiter looks again: the lock changes hands within this of
// its holder letting it go.
constexpr auto kPoll = std::chrono::milliseconds(2);
// A waiter that has stood behind others this long tries for the lock as
// well, in case one ahead of it was stopped while it waited.
constexpr auto kPatience = std::chrono::seconds(1);

// The folders whose locks this thread holds, by device and inode, with the
// number of FolderLocks sharing each: a save that calls another save of
// the same folder must not wait for itself.
struct HeldLock {
    dev_t device;
    ino_t inode;
    int users;
};
thread_local std::vector<HeldLock> heldByThisThread;

HeldLock* heldLock(const struct stat& st) {
    for (HeldLock& h : heldByThisThread)
        if (h.device == st.st_dev && h.inode == st.st_ino) return &h;
    return nullptr;
}

// A waiter's place in the queue for a folder's lock: a shared byte-range
// lock on the folder (an open file description lock, which flock does not
// see) at an offset that grows with the time the waiter came. Shared locks
// never conflict, so every waiter holds its own; one that finds a place
// below its own knows that someone came before it and still waits. The
// system drops a place with its descriptor, also when its program is
// killed. A file system that keeps no such locks gives no queue: waiters
// there simply try again and again.
class QueuePlace {
public:
    explicit QueuePlace(int fd)
        : fd_(fd),
          offset_(1 + std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count()) {}
    bool othersAhead() const {
        if (offset_ <= 1) return false;
        struct flock probe{};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 1;
        probe.l_len = offset_ - 1;
        return ::fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    }
    void take() { set(F_RDLCK); }
    void leave() { set(F_UNLCK); }

private:
    void set(short type) const {
        struct flock place{};
        place.l_type = type;
        place.l_whence = SEEK_SET;
        place.l_start = offset_;
        place.l_len = 1;
        ::fcntl(fd_, F_OFD_SETLK, &place);
    }
    int fd_;
    off_t offset_;
};

// 0 when the lock was taken, else why not (EWOULDBLOCK: another holds it).
int tryLock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

// The window's notice, for the length of a wait.
class WaitShown {
public:
    explicit WaitShown(const std::string& dir) {
        if (waitNotice.begins) waitNotice.begins(dir);
    }
    ~WaitShown() {
        if (waitNotice.ends) waitNotice.ends();
    }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;
};

}  // namespace

FolderLock::FolderLock(const std::string& dir) : dir_(dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // no folder to lock: the save finds that out for itself
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    if (HeldLock* h = heldLock(st)) {
        ::close(fd);
        ++h->users;
        held_ = {st.st_dev, st.st_ino};
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + (finalSaves > 0 ? finalSaveLockWait() : folderLockWait());
    QueuePlace place(fd);
    // Whoever queues already goes first, also before a program that has
    // just let the lock go and asks again.
    int refusal = place.othersAhead() ? EWOULDBLOCK : tryLock(fd);
    if (refusal == EWOULDBLOCK) {
        place.take();
        const WaitShown shown(dir);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) break;
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
            if (place.othersAhead() && std::chrono::steady_clock::now() - start < kPatience) continue;
            refusal = tryLock(fd);
            if (refusal != EWOULDBLOCK) break;
        }
        place.leave();
    }
    if (refusal != 0) {
        // Held all the while by another program; or a file system that
        // cannot lock (ENOLCK, EOPNOTSUPP...), where saves go on unlocked.
        busy_ = refusal == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
    held_ = {st.st_dev, st.st_ino};
    heldByThisThread.push_back({st.st_dev, st.st_ino, 1});
}

FolderLock::~FolderLock() {
    if (!held_) return;
    auto it = std::find_if(heldByThisThread.begin(), heldByThisThread.end(),
                           [&](const HeldLock& h) { return h.device == held_->first && h.inode == held_->second; });
    if (it != heldByThisThread.end() && --it->users == 0) heldByThisThread.erase(it);
    if (fd_ >= 0) ::close(fd_);  // closing the folder frees its lock
}

std::string FolderLock::busyText() const { return anotherProgramSavingText(dir_); }

std::string anotherProgramSavingText(const std::string& dir) {
    return std::string(kSavingText) + dir + " just now; nothing was written, so try again in a moment";
}

bool isAnotherProgramSaving(const std::string& error) { return error.starts_with(kSavingText); }

std::chrono::milliseconds folderLockWait() { return std::chrono::milliseconds(lockWaitMs.load()); }

void setFolderLockWait(std::chrono::milliseconds wait) { lockWaitMs = wait.count(); }

std::chrono::milliseconds finalSaveLockWait() { return std::chrono::milliseconds(finalWaitMs.load()); }

void setFinalSaveLockWait(std::chrono::milliseconds wait) { finalWaitMs = wait.count(); }

FinalSaveWait::FinalSaveWait() { ++finalSaves; }

FinalSaveWait::~FinalSaveWait() { --finalSaves; }

LockWaitNotice setLockWaitNotice(LockWaitNotice notice) { return std::exchange(waitNotice, std::move(notice)); }

}  // namespace zb
