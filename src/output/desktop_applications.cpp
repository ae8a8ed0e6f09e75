/*
 * Finds the installed application that opens a MIME type and builds the argument list that starts
 * it, from the freedesktop mimeapps lists and desktop entries. defaultApplication makes a Desktop,
 * which works out the folders, reads the lists and indexes the entries, and then asks it for the
 * type. Earlier folders win throughout, so the order in which they are collected decides the
 * answer. A candidate counts once its entry has been read and its program found; that check uses
 * launchCommand too, so an application that is returned yields a command.
 */
#include "output/desktop_applications.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>

#include "season/file_io.h"
#include "season/text.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// Larger files are no desktop entry or list of ours to read.
constexpr size_t kMaxEntryBytes = 256 * 1024;
constexpr size_t kMaxListBytes = 4 * 1024 * 1024;
// Counts whatever the folder walk meets, files and folders alike, over all application folders
// together.
constexpr int kMaxEntries = 20000;
constexpr int kMaxDepth = 4;

// Splits a colon-separated list into absolute folders ending in "/", so that callers can append a
// name directly. "/a:b:/c/" gives "/a/" and "/c/"; the relative "b" is dropped. An unset or empty
// value takes the fallback.
std::vector<std::string> pathList(const std::optional<std::string>& value, const std::string& fallback) {
    std::vector<std::string> dirs;
    for (const std::string& d : split(value && !value->empty() ? *value : fallback, ':'))
        if (!d.empty() && d.front() == '/') dirs.push_back(d.back() == '/' ? d : d + "/");
    return dirs;
}

// The named variable counts only when it holds an absolute path. Otherwise the folder is put under
// HOME, as in "/home/u" with ".config/" giving "/home/u/.config/". When HOME is no absolute path
// either, the result is empty and the caller must leave the folder out.
std::string homeDir(const EnvironmentLookup& env, const char* name, const std::string& underHome) {
    const std::optional<std::string> set = env(name);
    if (set && !set->empty() && set->front() == '/') return set->back() == '/' ? *set : *set + "/";
    const std::optional<std::string> home = env("HOME");
    if (!home || home->empty() || home->front() != '/') return {};
    return (home->back() == '/' ? *home : *home + "/") + underHome;
}

// The groups of a desktop file: group name -> key -> value; localized keys
// ("Name[de]") are left out.
using Groups = std::map<std::string, std::map<std::string, std::string>>;

// A file that cannot be read or that holds a zero byte gives no groups, so a missing list behaves
// like an empty one.
Groups readGroups(const std::string& path, size_t maxBytes) {
    Groups groups;
    const std::optional<std::string> bytes = readFile(path, nullptr, maxBytes);
    if (!bytes || bytes->find('\0') != std::string::npos) return groups;
    std::map<std::string, std::string>* group = nullptr;
    for (const std::string& raw : splitLines(*bytes)) {
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string name = line.substr(1, line.size() - 2);
            group = groups.count(name) ? nullptr : &groups[name];  // a group named twice counts once
            continue;
        }
        const size_t eq = line.find('=');
        // group is null before the first heading and after a repeated one, which is how the keys
        // there are skipped.
        if (!group || eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        if (key.empty() || key.find('[') != std::string::npos) continue;
        // emplace keeps the first value when a key is repeated within its group.
        group->emplace(key, trim(line.substr(eq + 1)));
    }
    return groups;
}

// The escapes of a desktop file's string values.
std::string unescaped(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. Before a character not
        // listed below the backslash is dropped: "a\qb" becomes "aqb".
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += value[i]; break;
        }
    }
    return out;
}

// Blank items are dropped, so the usual closing semicolon adds none: "a.desktop; ;b.desktop;"
// gives two items.
std::vector<std::string> listValue(const std::string& value) {
    std::vector<std::string> items;
    for (const std::string& item : split(value, ';')) {
        const std::string t = trim(item);
        if (!t.empty()) items.push_back(t);
    }
    return items;
}

// The regular-file test is needed because folders commonly carry the execute permission too.
bool executable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A name with a slash must be an absolute path, so "bin/tool" is not found whatever the working
// folder is. A bare name is looked for in the PATH folders.
bool programThere(const std::string& program, const EnvironmentLookup& env) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return program.front() == '/' && executable(program);
    for (const std::string& dir : pathList(env("PATH"), "/usr/local/bin:/usr/bin:/bin"))
        if (executable(dir + program)) return true;
    return false;
}

// The Exec line split into its arguments: blanks separate them, double
// quotes hold blanks, and inside quotes a backslash takes the character
// after it. None when a quote is left open.
std::optional<std::vector<std::string>> execArguments(const std::string& exec) {
    std::vector<std::string> args;
    std::string arg;
    // inArg is kept apart from the text so that an empty pair of quotes still makes an argument,
    // although arg is empty then.
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                arg += exec[++i];
            } else {
                arg += c;
            }
        } else if (c == '"') {
            // Quotes may open inside a word and do not split it: a"b c"d becomes the one argument
            // "ab cd".
            quoted = inArg = true;
        } else if (c == ' ' || c == '\t') {
            if (inArg) args.push_back(arg);
            arg.clear();
            inArg = false;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inArg) args.push_back(arg);
    return args;
}

std::string fileAddress(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// One reading of the lists and entry folders, made in the constructor and queried by defaultFor.
// The lookup is held by reference and used again for each program check, so it must outlive the
// object.
class Desktop {
public:
    explicit Desktop(const EnvironmentLookup& env) : env_(env) {
        const std::string configHome = homeDir(env, "XDG_CONFIG_HOME", ".config/");
        const std::string dataHome = homeDir(env, "XDG_DATA_HOME", ".local/share/");
        std::vector<std::string> configDirs = pathList(env("XDG_CONFIG_DIRS"), "/etc/xdg");
        std::vector<std::string> dataDirs = pathList(env("XDG_DATA_DIRS"), "/usr/local/share/:/usr/share/");
        std::vector<std::string> listDirs;
        // The lists are searched in this order: the user's configuration, the system's
        // configuration, then the application folders with the user's first.
        if (!configHome.empty()) listDirs.push_back(configHome);
        listDirs.insert(listDirs.end(), configDirs.begin(), configDirs.end());
        if (!dataHome.empty()) appDirs_.push_back(dataHome + "applications/");
        for (const std::string& d : dataDirs) appDirs_.push_back(d + "applications/");
        listDirs.insert(listDirs.end(), appDirs_.begin(), appDirs_.end());
        std::vector<std::string> desktops;
        // The names become part of a file name, hence lower case and none with a slash. For
        // "GNOME" the list "gnome-mimeapps.list" is read ahead of the plain "mimeapps.list" of the
        // same folder.
        for (const std::string& d : split(env("XDG_CURRENT_DESKTOP").value_or(""), ':'))
            if (!d.empty() && d.find('/') == std::string::npos) desktops.push_back(lower(d));
        for (const std::string& dir : listDirs) {
            for (const std::string& d : desktops) lists_.push_back(readGroups(dir + d + "-mimeapps.list", kMaxListBytes));
            lists_.push_back(readGroups(dir + "mimeapps.list", kMaxListBytes));
        }
        indexEntries();
    }

    std::optional<DesktopApplication> defaultFor(const std::string& type) {
        // A default that is not installed is passed over for the next id or list, so a stale entry
        // does not hide a usable one.
        for (const Groups& list : lists_)
            for (const std::string& id : idsIn(list, "Default Applications", type))
                if (auto app = installed(id)) return app;
        // No default installed: the applications associated with the type.
        std::set<std::string> removed;
        std::vector<std::string> candidates;
        // Within a list the additions are taken before its removals are noted. A removal therefore
        // holds back ids from later lists and from the entry scan below, but not ids added by the
        // same list or an earlier one.
        for (const Groups& list : lists_) {
            for (const std::string& id : idsIn(list, "Added Associations", type))
                if (!removed.count(id)) candidates.push_back(id);
            for (const std::string& id : idsIn(list, "Removed Associations", type)) removed.insert(id);
        }
        // Entries that name the type themselves come after the added associations. The type must
        // match exactly, letter case included. An id may end up among the candidates twice, which
        // costs a second check and changes nothing.
        for (const auto& [id, path] : order_) {
            if (removed.count(id)) continue;
            const Groups g = readGroups(path, kMaxEntryBytes);
            const auto entry = g.find("Desktop Entry");
            if (entry == g.end()) continue;
            const auto types = entry->second.find("MimeType");
            if (types == entry->second.end()) continue;
            const std::vector<std::string> listed = listValue(types->second);
            if (std::find(listed.begin(), listed.end(), type) != listed.end()) candidates.push_back(id);
        }
        for (const std::string& id : candidates)
            if (auto app = installed(id)) return app;
        return std::nullopt;
    }

private:
    static std::vector<std::string> idsIn(const Groups& list, const char* group, const std::string& type) {
        const auto g = list.find(group);
        if (g == list.end()) return {};
        const auto key = g->second.find(type);
        return key == g->second.end() ? std::vector<std::string>{} : listValue(key->second);
    }

    // Every desktop entry of the application folders by its id: the
    // path under its folder with "/" made "-", the first folder's first.
    void indexEntries() {
        int seen = 0;
        for (const std::string& dir : appDirs_) {
            std::error_code ec;
            fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
            // A missing or unreadable folder sets ec and ends its walk; the next folder is still
            // tried. seen is not reset between folders.
            for (; !ec && it != end && seen < kMaxEntries; it.increment(ec), ++seen) {
                // Depth 0 lies directly in the folder. Items at depth 4 are still looked at, but
                // folders there are not entered.
                if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
                const fs::path& p = it->path();
                std::error_code typeError;
                if (p.extension() != ".desktop" || !it->is_regular_file(typeError)) continue;
                // "kde/a.desktop" under the folder gets the id "kde-a.desktop", the form in which
                // the lists name it.
                std::string id = p.lexically_relative(dir).generic_string();
                std::replace(id.begin(), id.end(), '/', '-');
                // emplace refuses an id that is already known, so a user's entry covers the
                // system's one. order_ keeps the order of discovery, which the map, sorted by id,
                // would lose.
                if (byId_.emplace(id, p.string()).second) order_.emplace_back(id, p.string());
            }
        }
    }

    // Reads the entry again and gives it back only if it can be started. A hidden entry yields
    // nothing, and since the index holds one path per id, it also hides entries of the same id in
    // later folders.
    std::optional<DesktopApplication> installed(const std::string& id) {
        const auto found = byId_.find(id);
        if (found == byId_.end()) return std::nullopt;
        const Groups g = readGroups(found->second, kMaxEntryBytes);
        const auto entry = g.find("Desktop Entry");
        if (entry == g.end()) return std::nullopt;
        auto value = [&](const char* key) {
            const auto v = entry->second.find(key);
            return v == entry->second.end() ? std::string() : unescaped(v->second);
        };
        if (value("Type") != "Application" || value("Hidden") == "true") return std::nullopt;
        DesktopApplication app{id, found->second, value("Name"), value("Icon"), value("Exec")};
        const std::string tryExec = value("TryExec");
        if (!tryExec.empty() && !programThere(tryExec, env_)) return std::nullopt;
        // The path "x" is a filler: the first argument, the program, is all that is looked at
        // here.
        const std::vector<std::string> command = launchCommand(app, "x");
        if (command.empty() || !programThere(command.front(), env_)) return std::nullopt;
        return app;
    }

    const EnvironmentLookup& env_;
    std::vector<std::string> appDirs_;
    std::vector<Groups> lists_;
    std::map<std::string, std::string> byId_;
    std::vector<std::pair<std::string, std::string>> order_;
};

}  // namespace

// A variable set to nothing comes back as an empty string, an unset one as no value.
std::optional<std::string> processEnvironment(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
}

std::optional<DesktopApplication> defaultApplication(const std::string& mimeType, const EnvironmentLookup& env) {
    // Built anew for each call, so changes to the lists or installed entries show at the next one.
    Desktop desktop(env);
    return desktop.defaultFor(mimeType);
}

// Codes are replaced after the Exec line has been split, so a name or path with blanks stays
// within one argument. An open quote or an empty line gives an empty command, which callers must
// check for.
std::vector<std::string> launchCommand(const DesktopApplication& app, const std::string& path) {
    const std::optional<std::vector<std::string>> args = execArguments(app.exec);
    if (!args || args->empty()) return {};
    std::vector<std::string> command;
    bool fileGiven = false;
    for (const std::string& arg : *args) {
        // Standing alone this code becomes two arguments, or none when the entry has no icon.
        if (arg == "%i") {
            if (!app.icon.empty()) command.insert(command.end(), {"--icon", app.icon});
            continue;
        }
        std::string out;
        bool dropped = false;
        for (size_t i = 0; i < arg.size(); ++i) {
            if (arg[i] != '%' || i + 1 == arg.size()) {
                out += arg[i];
                continue;
            }
            switch (arg[++i]) {
                case '%': out += '%'; break;
                case 'f':
                // One path is all there is, so the single-file and the list codes give the same.
                case 'F': out += path, fileGiven = true; break;
                case 'u':
                case 'U': out += fileAddress(path), fileGiven = true; break;
                case 'c': out += app.name; break;
                case 'k': out += app.file; break;
                default: dropped = true; break;  // %d %D %n %N %v %m and unknown codes
            }
        }
        // An argument made up of dropped codes alone disappears, while "x%d" stays as "x". An
        // argument written as empty quotes is kept, since nothing was dropped from it.
        if (!(dropped && out.empty())) command.push_back(out);
    }
    if (command.empty()) return {};
    // Without a file code the path goes last: "viewer -n" becomes viewer, -n and the path.
    if (!fileGiven) command.push_back(path);
    return command;
}

}  // namespace zb
