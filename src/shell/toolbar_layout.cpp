#include "shell/toolbar_layout.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "season/file_io.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/save_wait_notice.h"

namespace zb {

namespace {

constexpr std::string_view kFirstLine = "ZEMBRA TOOLBAR LAYOUT 1";
constexpr std::string_view kWindowSection = "Window";
constexpr size_t kHexPerLine = 64;

std::string hexOf(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        appendHex(out, static_cast<unsigned char>(bytes[i]));
        if ((i + 1) * 2 % kHexPerLine == 0 || i + 1 == bytes.size()) out += "\r\n";
    }
    return out;
}

// Empty when the text is not whole pairs of hex digits.
std::string bytesOfHex(std::string_view hex) {
    if (hex.size() % 2) return {};
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigitValue(hex[i]), lo = hexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return {};
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

void showArrangement(Session& s, const ToolArrangement& arrangement) {
    s.shell.toolArrangement = arrangement;
    s.mainWindow().arrangeTools(arrangement);
}

// A layout file of an earlier run, or one made by hand, may leave Edit,
// Toolbar... on no bar that is shown; the design's Edit menu goes back on
// the menu bar then, or the user could never change the bars again.
void keepCustomizeInReach(Session& s) {
    std::map<std::string, bool> shown;
    for (const BarDef& bar : s.shell.toolArrangement.bars) shown[bar.name] = s.mainWindow().barShown(bar.name);
    ToolArrangement mended = s.shell.toolArrangement;
    if (bringCustomizeInReach(mended, shown)) showArrangement(s, mended);
}

// Why the layout file could not be written, in the user's words where
// the disk shows it.
std::string whyNotWritten(const std::string& path, const std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "a folder of that name stands in its place";
    std::string folder = folderOf(path);
    if (!folder.empty()) folder.pop_back();
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return folder + " is a file, not a folder";
    return error.empty() ? "it cannot be written" : error;
}

std::string cannotKeepText(const std::string& path, const std::string& why) {
    return "Zembra cannot keep its toolbar layout in the file " + path + ":\r\n" + why + ".";
}

// Tells the user of a layout file that cannot be written, once for the
// same file and the same cause.
void tellOnce(Session& s, const std::string& why, const std::string& consequence) {
    const std::string path = toolbarLayoutFile(s);
    const std::string trouble = path + "\n" + why;
    if (s.shell.ToolbarLayoutTrouble == trouble) return;
    s.shell.ToolbarLayoutTrouble = trouble;
    s.ui().msgBox(cannotKeepText(path, why) + "\r\n\r\n" + consequence, platform::mb::Exclamation, "Zembra");
}

}  // namespace

std::string formatToolbarLayout(const ToolArrangement& arrangement, std::string_view windowState) {
    std::string out = std::string(kFirstLine) + "\r\n";
    for (const BarDef& bar : arrangement.bars) {
        out += "[" + bar.name + "]\r\n";
        for (const auto& id : bar.ids) out += id + "\r\n";
    }
    out += "[" + std::string(kWindowSection) + "]\r\n" + hexOf(windowState);
    return out;
}

ToolbarLayout parseToolbarLayout(std::string_view bytes) {
    ToolbarLayout layout;
    const bool ours = bytes.substr(0, kFirstLine.size()) == kFirstLine &&
                      (bytes.size() == kFirstLine.size() || bytes[kFirstLine.size()] == '\r' ||
                       bytes[kFirstLine.size()] == '\n');
    if (!ours) {
        layout.windowState = std::string(bytes);
        return layout;
    }
    layout.arranged = true;
    for (BarDef& b : layout.arrangement.bars) b.ids.clear();
    std::vector<std::string> named;  // the bars the file has named so far
    BarDef* bar = nullptr;
    bool inWindow = false;
    std::string hex;
    const std::vector<std::string> lines = splitLines(bytes);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string line = trim(lines[i]);
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            // A bar or the window's record named twice counts once.
            const std::string name = line.substr(1, line.size() - 2);
            bar = nullptr;
            inWindow = name == kWindowSection && hex.empty();
            if (std::find(named.begin(), named.end(), name) != named.end()) continue;
            for (BarDef& b : layout.arrangement.bars) {
                if (b.name != name) continue;
                named.push_back(name);
                bar = &b;
            }
        } else if (inWindow) {
            hex += line;
        } else if (bar && line == kSeparator) {
            placeSeparator(layout.arrangement, bar->name, bar->ids.size());
        } else if (bar) {
            placeTool(layout.arrangement, bar->name, line, bar->ids.size());
        }
    }
    for (const BarDef& design : designedBars()) {
        if (std::find(named.begin(), named.end(), design.name) != named.end()) continue;
        for (const auto& id : design.ids) {
            if (id == kSeparator)
                placeSeparator(layout.arrangement, design.name, kMaxBarEntries);
            else
                placeTool(layout.arrangement, design.name, id, kMaxBarEntries);
        }
    }
    layout.windowState = bytesOfHex(hex);
    return layout;
}

std::string toolbarLayoutFile(const Session& s) {
    return joinPath(s.season.DataDir, "toolbar/" + s.profile.EditionCode + "_toolbar.dat");
}

void FMS_LoadToolbarLayout(Session& s) {
    std::optional<std::string> bytes = readFile(toolbarLayoutFile(s), nullptr, kMaxToolbarLayoutBytes);
    if (bytes) {
        ToolbarLayout layout = parseToolbarLayout(*bytes);
        showArrangement(s, layout.arrangement);
        const bool restored = !layout.windowState.empty() && s.mainWindow().restoreToolbarState(layout.windowState);
        // The tools of the bars are the user's even where the window's
        // record was damaged; a file that held the record alone is kept
        // only when the window could take it.
        if (layout.arranged || restored) {
            keepCustomizeInReach(s);
            return;
        }
    }
    showArrangement(s, designedArrangement());
    // A file of bar positions never stops the start: the design serves.
    std::string why;
    if (!FMS_SaveToolbarLayout(s, &why))
        tellOnce(s, why, "The bars are as designed, and what you change on them is not kept.");
}

bool FMS_SaveToolbarLayout(Session& s, std::string* why) {
    if (s.season.DataDir.empty()) return false;  // nothing loaded yet
    // Data folders copied from elsewhere often lack the empty "toolbar" folder.
    std::string path = toolbarLayoutFile(s);
    makeFolders(folderOf(path));
    std::string error;
    if (writeFileAtomic(path, formatToolbarLayout(s.shell.toolArrangement, s.mainWindow().toolbarState()), &error)) {
        s.shell.ToolbarLayoutTrouble.clear();
        return true;
    }
    if (why) *why = whyNotWritten(path, error);
    return false;
}

void saveToolbarLayoutReported(Session& s, const FinalSaves* final) {
    if (s.season.DataDir.empty()) return;
    std::string why;
    const auto save = [&s](std::string* why) { return FMS_SaveToolbarLayout(s, why); };
    const bool failed =
        final ? final->keep("the toolbar layout as it stands now (" + toolbarLayoutFile(s) + ")", save, &why) ==
                    FinalSaves::Outcome::Failed
              : !save(&why);
    if (failed) tellOnce(s, why, "The bars as they stand now do not come back at the next start.");
}

bool applyToolArrangement(Session& s, const ToolArrangement& arrangement) {
    showArrangement(s, arrangement);
    std::string why;
    if (FMS_SaveToolbarLayout(s, &why)) return true;
    // The user has just set the bars: told every time, and never promised
    // a save that the same trouble will stop again.
    s.ui().msgBox(cannotKeepText(toolbarLayoutFile(s), why) +
                      "\r\n\r\nThe bars stay as you set them until the program ends, but are not kept.",
                  platform::mb::Exclamation, "Zembra");
    return false;
}

}  // namespace zb
