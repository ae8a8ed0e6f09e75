#pragma once
// A file kept with its older versions: the current file (version 0) and
// versions 1..n, 1 the newest of them. A save writes the new file whole
// under the draft name (the current name + ".new"), moves every version on
// by one, and only then renames the draft over the current file. Versions
// move by second names (hard links, copies where the file system has no
// links) renamed over the next number, so no name is ever without a file:
// a kill at any instant leaves the current file, every version number up
// to the oldest present, and at worst the draft and a version held twice.
// The next save, or a load that finds the draft, finishes the rotation the
// draft belongs to, and a file held twice is then counted once. A copy is
// told from two saves of one list by a note: a rotation that copies writes
// it beside the current file (the current name + ".rotating") before its
// first copy and removes it once the draft has taken the current name, and
// while the note and the draft stand, versions of the same bytes are one
// file. A note left with no draft goes at the next load, save or start-up.
// Only a note a rotation wrote is ever replaced or removed: where anything
// else stands under its name, a rotation that must copy stops before its
// first copy, says what stands there, and leaves every file as it was.
// A version missing (an older program's rotation killed half way) is
// closed up: the files there are take the numbers in their order. Saves,
// and the code that finishes them, hold the folder's save lock
// (folder_lock.h), so the saves of two programs follow one another whole
// and neither finishes a save the other has under way.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// Paths of versions 0..n as the program spells them; a file that exists
// under another case is used under its own name.
using VersionPaths = std::vector<std::string>;

// How the files of the versions are read and judged.
struct VersionedFormat {
    // A file of the kind, read no further than its format allows; empty,
    // with `why`, when it cannot be read.
    std::function<std::optional<std::string>(const std::string& path, std::string* why)> read;
    // Whether bytes are a complete file of the kind.
    std::function<bool(std::string_view)> whole;
    // Whether a draft's bytes are a complete file as a save writes it:
    // what stands under a draft's name may never have been one.
    std::function<bool(std::string_view)> wholeDraft;
};

std::string draftOf(const std::string& current);

enum class DraftState {
    None,      // no draft
    Pending,   // a whole draft of a save cut short, the newest whole file
    Stale,     // a whole current file as new as the draft or newer, no rotation under way
    Unusable,  // a draft that is not whole, and no stale one
};
// The draft of version 0 against the current file. Where the versions
// show its save's rotation under way (a file under two version numbers,
// or the note of its copies), or there is no current file, a whole draft
// is pending whatever its time says: the clock of the program that wrote
// it may have been set back, or the drive carried between machines.
// Otherwise a draft no newer than a whole current file is stale.
DraftState draftState(const VersionPaths& versions, const VersionedFormat& format);

// Makes the draft of version 0 the current file, every version moved on;
// false with `error` set when a step fails, every file then as it was.
// The caller holds the folder's save lock.
bool finishDraft(const VersionPaths& versions, const VersionedFormat& format, std::string& error);

enum class DraftRecovery {
    None,      // no pending draft
    Finished,  // the draft of a save cut short is the current file now
    Failed,    // a pending draft that could not be put in place: `error`
    Busy,      // another program is saving in the folder: nothing was done
};
// Finishes, under the folder's save lock, the save a pending draft was
// cut short of.
DraftRecovery finishPendingDraft(const VersionPaths& versions, const VersionedFormat& format, std::string& error);

// Saves the bytes as the new current file, after finishing a pending
// draft left by an earlier save, all under the folder's save lock; false
// with `error` set when it cannot, every file then as it was (a finished
// earlier save stays finished).
bool saveVersioned(const VersionPaths& versions, std::string_view bytes, const VersionedFormat& format,
                   std::string& error);

// Removes the drafts ("*.new") of `dir` that are stale, and the notes
// ("*.rotating") that no draft stands beside, under the folder's save
// lock; `versionsOf` gives the versions of a current file's path. The
// other drafts are the newest files of saves cut short and stay for their
// files' next load, with their notes. A file under a note's name that is
// not exactly what a rotation writes is no note, and stays.
int removeStaleDrafts(const std::string& dir, const VersionedFormat& format,
                      const std::function<VersionPaths(const std::string& current)>& versionsOf);

// Called after each step of a save that changes a name in the folder, so
// that a test can stop a save between any two steps; empty to clear.
void setVersionStepHook(std::function<void()> hook);

// Makes the second names of versions with `link` in place of link(2), so
// that a test can stand for a file system without hard links; empty to
// clear.
void setVersionLinkHook(std::function<int(const char* from, const char* to)> link);

}  // namespace zb
