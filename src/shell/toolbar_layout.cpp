#include "shell/toolbar_layout.h"

#include "season/errors.h"
#include "season/file_io.h"
#include "session/session.h"

namespace zb {

std::string toolbarLayoutFile(const Session& s) {
    return joinPath(s.season.DataDir, "toolbar/" + s.profile.EditionCode + "_toolbar.dat");
}

void FMS_LoadToolbarLayout(Session& s) {
    if (s.mainWindow().loadToolbarLayout(toolbarLayoutFile(s))) return;
    if (!FMS_SaveToolbarLayout(s)) throw ZbError(err::PathNotFound, "Path not found: " + toolbarLayoutFile(s));
}

bool FMS_SaveToolbarLayout(Session& s) {
    if (s.season.DataDir.empty()) return false;  // nothing loaded yet
    // Data folders copied from elsewhere often lack the empty "toolbar" folder.
    std::string path = toolbarLayoutFile(s);
    makeFolders(folderOf(path));
    return s.mainWindow().saveToolbarLayout(path);
}

}  // namespace zb
