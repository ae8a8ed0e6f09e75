#include "season/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace zb {

namespace {

constexpr std::string_view kSavingText = "another Zembra program is saving in ";
constexpr std::string_view kSavingEnd = " just now; nothing was written, so try again in a moment";

std::atomic<long long> lockWaitMs{5000};
std::atomic<long long> finalWaitMs{60000};
thread_local int finalSaves = 0;
thread_local LockWaitNotice waitNotice;

// How often a waiter looks again: the lock changes hands within this of
// its holder letting it go.
constexpr auto kPoll = std::chrono::milliseconds(2);
// A waiter behind others that has found the lock free every time it
// looked, this long, takes it: whoever stands ahead was stopped while it
// waited. A waiter that runs takes a free lock within a poll or two.
constexpr auto kPatience = std::chrono::seconds(1);

std::atomic<LockClock> lockClock{nullptr};

std::chrono::steady_clock::time_point clockNow() {
    const LockClock clock = lockClock.load();
    return clock ? clock() : std::chrono::steady_clock::now();
}

// The FolderLocks of this thread that wait or hold, and the work put off
// until none does.
thread_local int locksUnderway = 0;
// A wait inside another's `waiting` lets no more events run: the window's
// events are the outer wait's to run.
thread_local int waitsUnderway = 0;
thread_local std::vector<std::function<void()>> putOff;

void handOnPutOffWork() {
    if (locksUnderway > 0 || putOff.empty()) return;
    std::vector<std::function<void()>> work = std::move(putOff);
    putOff.clear();
    for (std::function<void()>& w : work) {
        if (waitNotice.post) {
            waitNotice.post(std::move(w));
            continue;
        }
        try {
            w();
        } catch (...) {  // no window to tell, and a lock's end cannot fail
        }
    }
}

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
// lock of one byte on the folder (an open file description lock, which
// flock does not see; a folder opened to read takes only shared ones),
// one past the highest place held when the waiter came. So the places run
// in order of arrival whatever the programs' clocks say, and no file is
// needed to count them. Two that come at the same moment may share a
// place, and then try side by side. The system drops a place with its
// descriptor, also when its program is killed, and the descriptor is not
// handed to a program this one starts. A file system that keeps no such
// locks gives no queue: waiters there simply try again and again.
class QueuePlace {
public:
    explicit QueuePlace(int fd) : fd_(fd) {}
    ~QueuePlace() { leave(); }
    QueuePlace(const QueuePlace&) = delete;
    QueuePlace& operator=(const QueuePlace&) = delete;

    // Whether any waiter holds a place (this one's not counted).
    bool anyWaiting() const { return heldFrom(1).has_value(); }

    void take() {
        const off_t behind = highestHeld() + 1;
        if (set(behind, F_RDLCK) == 0) offset_ = behind;
    }
    bool othersAhead() const {
        if (offset_ <= 1) return false;
        return heldFrom(1, offset_ - 1).has_value();
    }
    // Given back while the folder is still open: once it is closed, its
    // number may already name another thread's file.
    void leave() {
        if (offset_ > 0) set(offset_, F_UNLCK);
        offset_ = 0;
    }

private:
    // The first place another waiter holds in [from, from + length), or in
    // [from, ...) for length 0.
    std::optional<off_t> heldFrom(off_t from, off_t length = 0) const {
        struct flock probe{};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = from;
        probe.l_len = length;
        if (::fcntl(fd_, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return std::nullopt;
        return probe.l_start;
    }
    // The system names one held place per look, in no set order; each look
    // starts past the last found, so it takes as many looks as there are
    // waiters behind the first.
    off_t highestHeld() const {
        off_t highest = 0;
        for (std::optional<off_t> at = heldFrom(1); at; at = heldFrom(*at + 1)) highest = std::max(highest, *at);
        return highest;
    }
    int set(off_t offset, short type) const {
        struct flock place{};
        place.l_type = type;
        place.l_whence = SEEK_SET;
        place.l_start = offset;
        place.l_len = 1;
        return ::fcntl(fd_, F_OFD_SETLK, &place);
    }
    int fd_;
    off_t offset_ = 0;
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

struct WaitCounted {
    WaitCounted() { ++waitsUnderway; }
    ~WaitCounted() { --waitsUnderway; }
    WaitCounted(const WaitCounted&) = delete;
    WaitCounted& operator=(const WaitCounted&) = delete;
};

// Waits in the queue until the lock is taken or `deadline` passes; the
// refusal of the last try (0: taken).
int waitInQueue(int fd, QueuePlace& place, std::chrono::steady_clock::time_point deadline) {
    const WaitCounted counted;
    constexpr auto kNotFree = std::chrono::steady_clock::time_point::max();
    auto freeSince = kNotFree;
    int refusal = EWOULDBLOCK;
    for (;;) {
        if (waitNotice.waiting && waitsUnderway == 1) waitNotice.waiting();
        const auto now = clockNow();
        if (now >= deadline) return refusal;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
        refusal = tryLock(fd);
        if (refusal != 0) {
            freeSince = kNotFree;
            if (refusal != EWOULDBLOCK) return refusal;
            continue;
        }
        if (!place.othersAhead()) return 0;
        // Free, but not this waiter's turn: given back at once, unless it
        // has been free all along for a while.
        const auto looked = clockNow();
        if (freeSince == kNotFree) freeSince = looked;
        if (looked - freeSince >= kPatience) return 0;
        ::flock(fd, LOCK_UN);
        refusal = EWOULDBLOCK;
    }
}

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
    const auto deadline = clockNow() + (finalSaves > 0 ? finalSaveLockWait() : folderLockWait());
    QueuePlace place(fd);
    // Whoever queues already goes first, also before a program that has
    // just let the lock go and asks again.
    int refusal = place.anyWaiting() ? EWOULDBLOCK : tryLock(fd);
    if (refusal == EWOULDBLOCK) {
        place.take();
        const WaitShown shown(dir);
        refusal = waitInQueue(fd, place, deadline);
    }
    if (refusal != 0) {
        // Held all the while by another program; or a file system that
        // cannot lock (ENOLCK, EOPNOTSUPP...), where saves go on unlocked.
        busy_ = refusal == EWOULDBLOCK;
        place.leave();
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
    return std::string(kSavingText) + dir + std::string(kSavingEnd);
}

bool isAnotherProgramSaving(const std::string& error) { return error.starts_with(kSavingText); }

std::optional<std::string> folderAnotherProgramSaves(const std::string& error) {
    if (!isAnotherProgramSaving(error) || !error.ends_with(kSavingEnd) ||
        error.size() < kSavingText.size() + kSavingEnd.size())
        return std::nullopt;
    return error.substr(kSavingText.size(), error.size() - kSavingText.size() - kSavingEnd.size());
}

std::chrono::milliseconds folderLockWait() { return std::chrono::milliseconds(lockWaitMs.load()); }

void setFolderLockWait(std::chrono::milliseconds wait) { lockWaitMs = wait.count(); }

std::chrono::milliseconds finalSaveLockWait() { return std::chrono::milliseconds(finalWaitMs.load()); }

void setFinalSaveLockWait(std::chrono::milliseconds wait) { finalWaitMs = wait.count(); }

FinalSaveWait::FinalSaveWait() { ++finalSaves; }

FinalSaveWait::~FinalSaveWait() { --finalSaves; }

LockWaitNotice setLockWaitNotice(LockWaitNotice notice) { return std::exchange(waitNotice, std::move(notice)); }

void setFolderLockClock(LockClock clock) { lockClock = clock; }

FolderLock::Underway::Underway() { ++locksUnderway; }

FolderLock::Underway::~Underway() {
    --locksUnderway;
    handOnPutOffWork();
}

bool saveUnderway() { return locksUnderway > 0; }

void whenNoSaveUnderway(std::function<void()> work) {
    if (locksUnderway == 0) {
        work();
        return;
    }
    putOff.push_back(std::move(work));
}

}  // namespace zb
