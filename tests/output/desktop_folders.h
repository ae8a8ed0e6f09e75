#pragma once
// The desktop's data and configuration folders for a test, empty until a
// test writes desktop entries and mimeapps.list files into them, and an
// environment that names them (XDG_CONFIG_HOME, XDG_CONFIG_DIRS,
// XDG_DATA_HOME, XDG_DATA_DIRS, PATH), so that nothing of the machine's
// own desktop is read.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "fixtures/fixture_builder.h"
#include "season/file_io.h"

namespace zb::test {

struct DesktopFolders {
    DesktopFolders() {
        for (const char* d : {"config/", "etc/", "data/applications/", "share/applications/", "bin/"})
            std::filesystem::create_directories(root.path() + d);
        env = {{"XDG_CONFIG_HOME", root.path() + "config"},
               {"XDG_CONFIG_DIRS", root.path() + "etc"},
               {"XDG_DATA_HOME", root.path() + "data"},
               {"XDG_DATA_DIRS", root.path() + "share"},
               {"PATH", root.path() + "bin"},
               {"HOME", root.path()}};
    }
    // A program in the PATH folder: a script that writes its arguments, one
    // a line, into `name`.args beside it.
    std::string program(const std::string& name) {
        const std::string path = root.path() + "bin/" + name;
        writeFileAtomic(path, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + path + ".args'\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // A desktop entry under "data/applications/" or "share/applications/".
    void entry(const std::string& folder, const std::string& name, const std::string& body) {
        const std::string path = root.path() + folder + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeFileAtomic(path, "[Desktop Entry]\nType=Application\n" + body);
    }
    void write(const std::string& relative, const std::string& text) { writeFileAtomic(root.path() + relative, text); }
    std::optional<std::string> operator()(const std::string& name) const {
        const auto v = env.find(name);
        return v == env.end() ? std::nullopt : std::optional<std::string>(v->second);
    }

    TempFolder root;
    std::map<std::string, std::string> env;
};

}  // namespace zb::test
