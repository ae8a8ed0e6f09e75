#include "shell/startup.h"

#include "session/session.h"

namespace zb {

void main_cleanup(Session&) {
    // Filled in with the start-up sequence.
}

}  // namespace zb
