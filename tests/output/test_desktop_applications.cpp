/*
 * Checks the two steps that open a workbook in the desktop's own application: finding the
 * application from desktop entries and mimeapps.list files, then turning its Exec line into an
 * argument list. Each lookup case starts with new folders and the programs calc and sheets in
 * PATH, lets its function add files, and compares the id found, or "none". The launch cases need
 * no folders, since they fill in the application by hand and change its Exec line alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "output/desktop_applications.h"
#include "output/desktop_folders.h"

using namespace zb;
using namespace zb::test;

namespace {

const std::string kType = kWorkbookMimeType;
// The workbook type stands second, so the lookup has to search the whole list of types.
const std::string kTakesWorkbooks = "MimeType=text/csv;" + kType + ";\n";

// The call operator of DesktopFolders serves as the environment lookup; std::cref passes it by
// reference, so the folders are not copied.
std::string found(const DesktopFolders& d) {
    const auto app = defaultApplication(kType, std::cref(d));
    return app ? app->id : "none";
}

}  // namespace

// Which application the desktop opens workbooks in, from its own folders.
TEST(DesktopApplications, TheDefaultIsFoundTheWayTheDesktopFindsIt) {
    struct Case {
        const char* what;
        std::function<void(DesktopFolders&)> make;
        std::string expected;
    };
    const Case cases[] = {
        {"empty folders", [](DesktopFolders&) {}, "none"},
        {"an entry that takes the type",
         [](DesktopFolders& d) { d.entry("share/applications/", "calc.desktop", "Exec=calc %U\n" + kTakesWorkbooks); },
         "calc.desktop"},
        {"an entry for other types only",
         [](DesktopFolders& d) { d.entry("share/applications/", "calc.desktop", "Exec=calc %U\nMimeType=text/csv;\n"); },
         "none"},
        {"its program is not there",
         [](DesktopFolders& d) { d.entry("share/applications/", "gone.desktop", "Exec=gone %U\n" + kTakesWorkbooks); },
         "none"},
        {"its TryExec is not there",
         [](DesktopFolders& d) {
             // calc itself could run, so the missing TryExec program alone rules the entry out.
             d.entry("share/applications/", "calc.desktop", "TryExec=gone\nExec=calc %U\n" + kTakesWorkbooks);
         },
         "none"},
        {"hidden",
         [](DesktopFolders& d) {
             d.entry("share/applications/", "calc.desktop", "Hidden=true\nExec=calc %U\n" + kTakesWorkbooks);
         },
         "none"},
        {"the user's default before the system's association",
         [](DesktopFolders& d) {
             d.entry("share/applications/", "calc.desktop", "Exec=calc %U\n" + kTakesWorkbooks);
             // sheets names no MimeType and is found through mimeapps.list alone. missing.desktop
             // has no entry, so the search goes on to the next id in the list.
             d.entry("data/applications/", "sheets.desktop", "Exec=sheets %f\n");
             d.write("config/mimeapps.list", "[Default Applications]\n" + kType + "=missing.desktop;sheets.desktop;\n");
         },
         "sheets.desktop"},
        {"the system configuration's default, in a vendor's subfolder",
         [](DesktopFolders& d) {
             d.entry("share/applications/", "calc.desktop", "Exec=calc %U\n" + kTakesWorkbooks);
             // An entry's id is its path below applications with the slash turned into a dash:
             // vendor/sheets.desktop becomes vendor-sheets.desktop.
             d.entry("share/applications/", "vendor/sheets.desktop", "Exec=sheets %f\n");
             d.write("etc/mimeapps.list", "[Default Applications]\n" + kType + "=vendor-sheets.desktop\n");
         },
         "vendor-sheets.desktop"},
        {"an association removed by the user",
         [](DesktopFolders& d) {
             d.entry("share/applications/", "calc.desktop", "Exec=calc %U\n" + kTakesWorkbooks);
             d.write("config/mimeapps.list", "[Removed Associations]\n" + kType + "=calc.desktop;\n");
         },
         "none"},
        {"an association added by the user",
         [](DesktopFolders& d) {
             d.entry("data/applications/", "sheets.desktop", "Exec=sheets %f\n");
             d.write("data/applications/mimeapps.list", "[Added Associations]\n" + kType + "=sheets.desktop;\n");
         },
         "sheets.desktop"},
        {"the user's entry of the same id hides the system's",
         [](DesktopFolders& d) {
             d.entry("share/applications/", "calc.desktop", "Exec=calc %U\n" + kTakesWorkbooks);
             // The user's calc.desktop replaces the system's as a whole, so the workbook type of
             // the hidden entry must not count.
             d.entry("data/applications/", "calc.desktop", "Exec=calc %U\nMimeType=text/csv;\n");
         },
         "none"},
        {"damaged files are passed over",
         [](DesktopFolders& d) {
             // The explicit length keeps the embedded NUL, where a plain literal would end: 21
             // characters, the NUL, the 0xff byte and the literal's own terminator make 24.
             d.write("config/mimeapps.list", std::string("[Default Applications\0\xff", 24) + "\n=\n[");
             d.write("share/applications/junk.desktop", std::string(300 * 1024, 'x'));
             // This entry would take the type but for the unclosed quote in its Exec line; the
             // lookup must go on to zcalc.desktop.
             d.write("share/applications/quote.desktop",
                     "[Desktop Entry]\nType=Application\nExec=\"calc %U\n" + kTakesWorkbooks);
             d.entry("share/applications/", "zcalc.desktop", "Exec=calc %U\n" + kTakesWorkbooks);
         },
         "zcalc.desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopFolders d;
        d.program("calc");
        d.program("sheets");
        c.make(d);
        EXPECT_EQ(found(d), c.expected);
    }
}

TEST(DesktopApplications, TheExecLineOpensTheWorkbook) {
    DesktopApplication app{"calc.desktop", "/apps/calc.desktop", "Calc", "calc-icon", ""};
    const std::string path = "/home/u/Zembra Export 1.xlsx";
    struct Case {
        const char* exec;
        std::vector<std::string> command;
    };
    // %U gives a file URL with blanks as %20, %f and %F the plain path. Without a file code the
    // path is added at the end, so "calc" becomes calc and the path. %i expands to two arguments,
    // %d is dropped and %% gives one percent sign. An unclosed quote or an empty line gives an
    // empty command.
    const Case cases[] = {
        {"calc %U", {"calc", "file:///home/u/Zembra%20Export%201.xlsx"}},
        {"calc --calc %f", {"calc", "--calc", path}},
        {"\"/opt/my calc/bin\" %F", {"/opt/my calc/bin", path}},
        {"calc", {"calc", path}},
        {"calc %i %c %k 100%% %d", {"calc", "--icon", "calc-icon", "Calc", "/apps/calc.desktop", "100%", path}},
        {"sh -c \"echo \\\"x\\\"\" %f", {"sh", "-c", "echo \"x\"", path}},
        {"calc \"open", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        app.exec = c.exec;
        EXPECT_EQ(launchCommand(app, path), c.command) << c.exec;
    }
}
