#pragma once
// The desktop's default application for a file type, found the way the
// desktop's own opener finds it: the [Default Applications] of the
// mimeapps.list files (the user's configuration first, then the system's,
// then the application folders'), and where none of those is installed,
// the applications that say they take the type (their MimeType key, or an
// added association) less the removed associations. An application counts
// only when its desktop entry is whole, not hidden, and names a program
// that is there. Everything read is the user's or the system's and may be
// damaged: an unreadable, oversized or malformed file is passed over.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zb {

inline constexpr char kWorkbookMimeType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

struct DesktopApplication {
    std::string id;    // "libreoffice-calc.desktop"
    std::string file;  // the desktop entry's path
    std::string name;
    std::string icon;
    std::string exec;  // the Exec value, unescaped
};

// The value of an environment variable, none when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> processEnvironment(const std::string& name);

std::optional<DesktopApplication> defaultApplication(const std::string& mimeType,
                                                     const EnvironmentLookup& env = processEnvironment);

// The program and its arguments that open `path` in the application: the
// Exec line split as the desktop splits it, its field codes filled in
// (%f and %F the path, %u and %U its file address), the path appended
// when the line takes no file. Empty when the line is malformed.
std::vector<std::string> launchCommand(const DesktopApplication& app, const std::string& path);

}  // namespace zb
