#pragma once
// The hourglass while a view is built; the normal pointer comes back when
// the build ends, also when it ends with an error.

#include "platform/ui.h"

namespace zb {

class WaitCursor {
public:
    explicit WaitCursor(platform::Ui& ui) : ui_(ui) { ui_.setHourglass(true); }
    ~WaitCursor() { ui_.setHourglass(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    platform::Ui& ui_;
};

}  // namespace zb
