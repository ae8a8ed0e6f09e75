#pragma once
// The outside world as one running program sees it.

#include "platform/clock.h"
#include "platform/http.h"
#include "platform/protect.h"
#include "platform/ui.h"

namespace platform {

struct Services {
    Ui& ui;
    Clock& clock;
    Http& http;
    Protect& protect;
};

}  // namespace platform
