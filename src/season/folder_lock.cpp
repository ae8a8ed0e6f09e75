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
    const auto deadline = std::chrono::steady_clock::now() + folderLockWait();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            // Held all the while by another program; or a file system that
            // cannot lock (ENOLCK, EOPNOTSUPP...), where saves go on unlocked.
            busy_ = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

}  // namespace zb
