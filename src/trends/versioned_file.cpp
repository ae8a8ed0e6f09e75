#include "trends/versioned_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "season/file_io.h"
#include "season/folder_lock.h"

namespace zb {

namespace {

constexpr std::string_view kDraftMark = ".new";

std::function<void()>& stepHook() {
    static std::function<void()> hook;
    return hook;
}

void stepDone() {
    if (const auto& hook = stepHook()) hook();
}

std::function<int(const char*, const char*)>& linkHook() {
    static std::function<int(const char*, const char*)> hook;
    return hook;
}

int linkFile(const char* from, const char* to) {
    if (const auto& hook = linkHook()) return hook(from, to);
    return ::link(from, to);
}

std::optional<struct stat> regularFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st;
}

bool sameFile(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

bool newer(const struct stat& a, const struct stat& b) {
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

std::string failure(const char* what, const std::string& path) {
    return std::string(what) + " " + fileNameOf(path) + ": " + std::strerror(errno);
}

// File systems without hard links answer a link with one of these.
bool noLinks(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == ENOSYS;
}

// The note of a rotation that copies, "<current>.rotating", and its text.
// Where no hard links can be made, two version numbers of a rotation under
// way may hold copies of one file, which nothing else on the disk tells
// from two saves of one list.
constexpr std::string_view kNoteMark = ".rotating";
constexpr std::string_view kNoteText = "Zembra rotation: versions of the same bytes are copies of one file\r\n";

std::string rotationNoteOf(const std::string& current) {
    return current + std::string(kNoteMark);
}

// Whether the note at `path` is one a rotation wrote: a plain file, not a
// link, of exactly its text. Anything else under the name is no note and
// is never acted on.
bool isNote(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != kNoteText.size())
        return false;
    const std::optional<std::string> text = readFileHead(path, kNoteText.size() + 1);
    return text && *text == kNoteText;
}

// Removes the note at `path` only while it is one a rotation wrote.
void removeNote(const std::string& path) {
    if (isNote(path)) ::unlink(path.c_str());
}

// What a thing on the disk is, in words, by its kind.
std::string kindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISREG(st.st_mode)) return "a file";
    return "a device";
}

// One rotation of the versions towards a draft. Each step that changes a
// version's name keeps what stood there under a second name, so that a
// failed step puts every name back as it was.
class Rotation {
public:
    Rotation(const VersionPaths& versions, const VersionedFormat& format)
        : format_(format), note_(rotationNoteOf(versions.at(0))) {
        for (const std::string& path : versions) {
            const std::string found = resolveNoCase(path);
            names_.push_back(found.empty() ? path : found);
        }
    }

    bool run(const std::string& draft, std::string& error) {
        // The note of an earlier rotation towards this draft: its copies
        // are under way.
        copies_ = isNote(note_);
        // The files there are, lowest number first; a file seen under a
        // lower number already is a second name an interrupted save left.
        std::vector<Held> files;
        for (size_t k = 0; k < names_.size(); ++k) {
            const auto file = regularFile(names_[k]);
            const auto seen = [&](const Held& h) { return oneFile(h, {k, file}); };
            if (file && std::none_of(files.begin(), files.end(), seen)) files.push_back({k, file});
        }
        // File i goes to version i + 1; those past the oldest number go.
        const size_t oldest = names_.size() - 1;
        const size_t kept = std::min(files.size(), oldest);
        // The files after the first gap move down into the gaps, lowest
        // first, so that the place each takes holds no file still to move.
        // Then those before it move up one, highest first, the first of
        // them into that gap.
        size_t up = 0;
        while (up < kept && files[up].number == up) ++up;
        bool ok = true;
        for (size_t i = up; ok && i < kept; ++i) ok = place(files[i].number, i + 1, error);
        for (size_t i = up; ok && i-- > 0;) ok = place(files[i].number, i + 1, error);
        for (size_t k = oldest; ok && k > kept; --k) ok = remove(k, error);
        if (ok && ::rename(draft.c_str(), names_[0].c_str()) != 0) {
            error = failure("cannot replace", names_[0]);
            ok = false;
        }
        if (!ok) {
            undo();
            // Every name is back as it was when this rotation began, with
            // copies under way only where they were then.
            if (noteWritten_) removeNote(note_);
            return false;
        }
        stepDone();
        if (copies_ || noteWritten_) removeNote(note_);
        for (const Step& s : done_)
            if (!s.before.empty()) ::unlink(s.before.c_str());
        return true;
    }

private:
    struct Held {
        size_t number;
        std::optional<struct stat> file;
    };
    struct Step {
        std::string name;    // the version name that changed
        std::string before;  // a second name of the file it held; empty for none
    };

    // Whether two versions hold one file: under two names, or, while the
    // copies of a rotation are under way, as two files of the same bytes.
    bool oneFile(const Held& a, const Held& b) {
        if (sameFile(a.file, b.file)) return true;
        return copies_ && a.file && b.file && a.file->st_size == b.file->st_size && bytesOf(a.number) &&
               bytesOf(a.number) == bytesOf(b.number);
    }

    // The bytes of version k, read once until its name changes.
    const std::optional<std::string>& bytesOf(size_t k) {
        auto it = bytes_.find(k);
        if (it == bytes_.end()) it = bytes_.emplace(k, format_.read(names_[k], nullptr)).first;
        return it->second;
    }

    // A second name beside `place` for the file at `from`: a hard link, or
    // a copy where the file system has none. It is named as the
    // temporaries of whole-file writes are, so that the start-up removes
    // what a killed save left. Empty, with `error` set, when it cannot be
    // made.
    std::string secondName(const std::string& from, const std::string& place, std::string& error) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::string name = place + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
            if (linkFile(from.c_str(), name.c_str()) == 0) return name;
            if (errno == EEXIST) continue;
            if (!noLinks(errno)) {
                error = failure("cannot link", from);
                return {};
            }
            struct stat st {};
            if (::lstat(name.c_str(), &st) == 0) continue;
            if (!noteCopies(error)) return {};
            std::string why;
            const std::optional<std::string> bytes = format_.read(from, &why);
            if (!bytes) {
                error = "cannot read " + fileNameOf(from) + ": " + why;
                return {};
            }
            if (!writeFileAtomic(name, *bytes, &error)) return {};
            return name;
        }
        errno = EEXIST;
        error = failure("cannot link", from);
        return {};
    }

    // The note goes down before the first copy is made. Whatever else
    // stands under its name is not this program's to replace: the save
    // stops there, with nothing changed yet but its draft.
    bool noteCopies(std::string& error) {
        if (copies_ || noteWritten_) return true;
        struct stat st {};
        if (::lstat(note_.c_str(), &st) == 0) {
            error = kindOf(st) + " named " + fileNameOf(note_) + " stands where the save keeps its note";
            return false;
        }
        std::string why;
        if (!writeFileAtomic(note_, kNoteText, &why)) {
            error = fileNameOf(note_) + ": " + why;
            return false;
        }
        noteWritten_ = true;
        stepDone();
        return true;
    }

    // Version `to` becomes a second name of version `from`'s file.
    bool place(size_t from, size_t to, std::string& error) {
        const std::string& source = names_[from];
        const std::string& target = names_[to];
        const auto held = regularFile(target);
        if (oneFile({to, held}, {from, regularFile(source)})) return true;
        Step step{target, {}};
        if (held) {
            step.before = secondName(target, target, error);
            if (step.before.empty()) return false;
            stepDone();
        }
        const std::string moving = secondName(source, target, error);
        bool ok = !moving.empty();
        if (ok) stepDone();
        if (ok && ::rename(moving.c_str(), target.c_str()) != 0) {
            error = failure("cannot replace", target);
            ::unlink(moving.c_str());
            ok = false;
        }
        if (!ok) {
            if (!step.before.empty()) ::unlink(step.before.c_str());
            return false;
        }
        bytes_.erase(to);
        done_.push_back(std::move(step));
        stepDone();
        return true;
    }

    bool remove(size_t k, std::string& error) {
        const std::string& name = names_[k];
        if (!regularFile(name)) return true;
        Step step{name, secondName(name, name, error)};
        if (step.before.empty()) return false;
        stepDone();
        if (::unlink(name.c_str()) != 0) {
            error = failure("cannot remove", name);
            ::unlink(step.before.c_str());
            return false;
        }
        bytes_.erase(k);
        done_.push_back(std::move(step));
        stepDone();
        return true;
    }

    void undo() {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            if (it->before.empty())
                ::unlink(it->name.c_str());
            else
                ::rename(it->before.c_str(), it->name.c_str());
        }
        done_.clear();
    }

    const VersionedFormat& format_;
    const std::string note_;
    std::vector<std::string> names_;
    std::vector<Step> done_;
    std::map<size_t, std::optional<std::string>> bytes_;
    bool copies_ = false;       // an earlier rotation's copies are under way
    bool noteWritten_ = false;  // this rotation wrote the note
};

}  // namespace

std::string draftOf(const std::string& current) {
    return current + std::string(kDraftMark);
}

namespace {

// A rotation under way holds a file under two version numbers.
bool fileHeldTwice(const VersionPaths& versions) {
    std::vector<struct stat> files;
    for (const std::string& path : versions) {
        const auto file = regularFile(resolveNoCase(path));
        if (!file) continue;
        for (const struct stat& seen : files)
            if (sameFile(seen, file)) return true;
        files.push_back(*file);
    }
    return false;
}

// Or, where it copies, its note stands beside its draft.
bool rotationUnderWay(const VersionPaths& versions) {
    return fileHeldTwice(versions) || isNote(rotationNoteOf(versions.at(0)));
}

// A note beside no draft is what a rotation killed once its draft had
// taken the current name left; removing it was that rotation's last step.
// The caller holds the folder's save lock.
bool removeLeftNote(const std::string& current) {
    const std::string note = rotationNoteOf(current);
    return !regularFile(draftOf(current)) && isNote(note) && ::unlink(note.c_str()) == 0;
}

bool wholeFileAt(const std::string& path, const std::function<bool(std::string_view)>& whole,
                 const VersionedFormat& format) {
    const std::optional<std::string> bytes = format.read(path, nullptr);
    return bytes && whole(*bytes);
}

}  // namespace

DraftState draftState(const VersionPaths& versions, const VersionedFormat& format) {
    const std::string draft = draftOf(versions.at(0));
    const auto drafted = regularFile(draft);
    if (!drafted) return DraftState::None;
    // A rotation under way belongs to the draft whatever the clocks of
    // the programs that wrote the two said: one set back, or a drive
    // carried between machines, dates a draft before the list it follows.
    const std::string found = resolveNoCase(versions[0]);
    const auto standing = regularFile(found);
    if (standing && !newer(*drafted, *standing) && !rotationUnderWay(versions) &&
        wholeFileAt(found, format.whole, format))
        return DraftState::Stale;
    return wholeFileAt(draft, format.wholeDraft, format) ? DraftState::Pending : DraftState::Unusable;
}

bool finishDraft(const VersionPaths& versions, const VersionedFormat& format, std::string& error) {
    return Rotation(versions, format).run(draftOf(versions.at(0)), error);
}

DraftRecovery finishPendingDraft(const VersionPaths& versions, const VersionedFormat& format, std::string& error) {
    const FolderLock lock(folderOf(versions.at(0)));
    if (!lock.acquired()) return DraftRecovery::Busy;
    const DraftState state = draftState(versions, format);
    if (state == DraftState::None) removeLeftNote(versions[0]);
    if (state != DraftState::Pending) return DraftRecovery::None;
    return finishDraft(versions, format, error) ? DraftRecovery::Finished : DraftRecovery::Failed;
}

bool saveVersioned(const VersionPaths& versions, std::string_view bytes, const VersionedFormat& format,
                   std::string& error) {
    const FolderLock lock(folderOf(versions.at(0)));
    if (!lock.acquired()) {
        error = lock.busyText();
        return false;
    }
    const std::string draft = draftOf(versions[0]);
    const DraftState state = draftState(versions, format);
    if (state == DraftState::Pending && !finishDraft(versions, format, error)) return false;
    if (state == DraftState::None) removeLeftNote(versions[0]);
    if (!writeFileAtomic(draft, bytes, &error)) return false;
    stepDone();
    if (Rotation(versions, format).run(draft, error)) return true;
    removeFile(draft);
    return false;
}

int removeStaleDrafts(const std::string& dir, const VersionedFormat& format,
                      const std::function<VersionPaths(const std::string& current)>& versionsOf) {
    const std::vector<std::string> drafts = listFiles(dir, "*" + std::string(kDraftMark));
    const std::vector<std::string> notes = listFiles(dir, "*" + std::string(kNoteMark));
    if (drafts.empty() && notes.empty()) return 0;
    const FolderLock lock(dir);
    if (!lock.acquired()) return 0;
    int removed = 0;
    for (const std::string& name : drafts) {
        const std::string draft = joinPath(dir, name);
        const VersionPaths versions = versionsOf(draft.substr(0, draft.size() - kDraftMark.size()));
        if (draftState(versions, format) == DraftState::Stale && removeFile(draft)) ++removed;
    }
    // The notes of rotations whose drafts are gone, stale ones included.
    for (const std::string& name : notes) {
        const std::string note = joinPath(dir, name);
        removed += removeLeftNote(note.substr(0, note.size() - kNoteMark.size()));
    }
    return removed;
}

void setVersionStepHook(std::function<void()> hook) {
    stepHook() = std::move(hook);
}

void setVersionLinkHook(std::function<int(const char* from, const char* to)> link) {
    linkHook() = std::move(link);
}

}  // namespace zb
