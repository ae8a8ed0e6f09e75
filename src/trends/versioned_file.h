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
// draft belongs to, and a file held twice is then counted once. A version
// missing (an older program's rotation killed half way) is closed up: the
// files there are take the numbers in their order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// Paths of versions 0..n as the program spells them; a file that exists
// under another case is used under its own name.
using VersionPaths = std::vector<std::string>;
// Whether a file's bytes are a complete file of its kind.
using WholeFile = std::function<bool(std::string_view)>;

std::string draftOf(const std::string& current);

enum class DraftState {
    None,      // no draft
    Pending,   // a whole draft of a save cut short, the newest whole file
    Stale,     // a whole current file newer than the draft stands beside it
    Unusable,  // a draft that is not whole, and no whole current file newer
};
DraftState draftState(const std::string& current, const std::string& draft, const WholeFile& whole);

// Makes the draft of version 0 the current file, every version moved on;
// false with `error` set when a step fails, every file then as it was.
bool finishDraft(const VersionPaths& versions, std::string& error);

// Saves the bytes as the new current file, after finishing a pending
// draft left by an earlier save; false with `error` set when it cannot,
// every file then as it was (a finished earlier save stays finished).
bool saveVersioned(const VersionPaths& versions, std::string_view bytes, const WholeFile& whole, std::string& error);

// Removes the drafts ("*.new") of `dir` that are stale. The others are
// the newest files of saves cut short and stay for their files' next load.
int removeStaleDrafts(const std::string& dir, const WholeFile& whole);

// Called after each step of a save that changes a name in the folder, so
// that a test can stop a save between any two steps; empty to clear.
void setVersionStepHook(std::function<void()> hook);

}  // namespace zb
