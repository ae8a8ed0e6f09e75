/*
 * Runs work so that an exception ends in a message box and a false return, the text being built
 * only after the failure.
 */
#include "season/guard.h"

namespace zb {

bool runGuarded(platform::Ui& ui, const std::function<void()>& work, const ErrorMessage& message, int flags,
                const std::string& title) {
    try {
        work();
        return true;
    } catch (...) {
        ErrorInfo info = currentErrorInfo();
        ui.msgBox(message(info), flags, title);
        return false;
    }
}

ErrorMessage errorOccurredIn(const std::string& where) {
    // Holds its own copy of `where`, which may be gone by then.
    return [where](const ErrorInfo& e) { return "Error occurred in " + where + "\r\n" + e.description; };
}

}  // namespace zb
