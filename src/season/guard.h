#pragma once
// The error guard around every operation that does real work: an exception
// inside it becomes the operation's own message box, and the caller learns
// that the work did not complete.

#include <functional>
#include <string>

#include "platform/ui.h"
#include "season/errors.h"

namespace zb {

using ErrorMessage = std::function<std::string(const ErrorInfo&)>;

// Runs work; on an exception shows message(error) with `flags` and `title`
// and returns false.
bool runGuarded(platform::Ui& ui, const std::function<void()>& work, const ErrorMessage& message,
                int flags = platform::mb::OkOnly | platform::mb::Critical, const std::string& title = "Zembra");

// The common message: "Error occurred in <where>" + CR LF + description.
ErrorMessage errorOccurredIn(const std::string& where);

}  // namespace zb
