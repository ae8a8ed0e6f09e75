#pragma once
// Finding the data folder: the walk of a folder tree for folders that hold
// season files, the test of a candidate, its acceptance, and the load's
// step that asks the user to find the data when the data folder has none.

#include <functional>
#include <string>
#include <vector>

namespace zb {

struct EditionProfile;
struct Session;

// Walks the tree below `root` depth first, the root first and every folder
// once, and calls `found` with each folder (spelled without a trailing "/"
// except for "/") that holds a visible file named statsStem + ".*" in any
// case. Symbolic links are never followed, folders that cannot be read are
// skipped, and the kernel's own /proc and /sys are left out. `keepGoing`
// runs before each subfolder is entered (the caller yields there); false
// stops the walk.
void FindFiles_ScanDirectory(const std::string& root, const std::string& statsStem,
                             const std::function<void(const std::string&)>& found,
                             const std::function<bool()>& keepGoing);

// Whether a folder holds at least one season stats file and one formula
// file; it only counts and changes nothing.
bool FindFiles_HasDataFiles(const EditionProfile& p, const std::string& folder);

// A list entry as the chosen folder: with a trailing "/".
std::string chosenFolder(const std::string& entry);

// The roots the window offers to search: the program's drive root, the
// home folder and "/", each once and ending with "/".
std::vector<std::string> searchRoots(const Session& s);
// The root of `roots` that holds `folder` most closely (0 when none does).
size_t rootIndexOf(const std::vector<std::string>& roots, const std::string& folder);
bool folderReadable(const std::string& folder);

enum class UseResult { Refused, Declined, Accepted };
// "Use": tests the candidate, asks for confirmation and, on yes, makes it
// the data folder (DataDir and AcceptedDataDir). Refused and Declined
// leave DialogResult 0, Accepted 1.
UseResult FindFiles_Use(Session& s, const std::string& candidate);

// The load's step when the data folder holds no season or formula files:
// the search window; false (after the cancel message) when the user gave
// up, and the program ends.
bool FMS_LocateDataFiles(Session& s);

// The data-folder command: the search window, then the restart on the new
// folder when one was accepted.
void id_EditDataDirectory(Session& s);

}  // namespace zb
