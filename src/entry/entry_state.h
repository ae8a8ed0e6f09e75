#pragma once
// What the results and lines entry windows keep between their showings.

#include "entry/line_set_editor.h"

namespace zb {

struct EntryState {
    LineSetEditor lineSets;
};

}  // namespace zb
