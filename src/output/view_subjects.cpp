/*
 * Decides from a fixed list of view numbers whether a view fills the pane; a number not listed,
 * such as -1, does not.
 */
#include "output/view_subjects.h"

#include "session/session.h"

namespace zb {

bool isFullPageView(ViewId v) {
    switch (v) {
        case 1: case 2: case 15: case 22: case 29: case 30: case 31: case 32:
        case 33: case 35: case 36: case 37: case 39: case 41:
            return true;
        default:
            return false;
    }
}

bool UT_IsFullPageView(const Session& s) { return isFullPageView(s.shell.CurrentView); }

}  // namespace zb
