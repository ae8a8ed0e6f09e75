#include "shell/toolbar_layout.h"

#include <algorithm>

#include "season/errors.h"
#include "season/file_io.h"
#include "season/text.h"
#include "session/session.h"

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
        if (layout.arranged || restored) return;
    }
    showArrangement(s, designedArrangement());
    if (!FMS_SaveToolbarLayout(s)) throw ZbError(err::PathNotFound, "Path not found: " + toolbarLayoutFile(s));
}

bool FMS_SaveToolbarLayout(Session& s) {
    if (s.season.DataDir.empty()) return false;  // nothing loaded yet
    // Data folders copied from elsewhere often lack the empty "toolbar" folder.
    std::string path = toolbarLayoutFile(s);
    makeFolders(folderOf(path));
    return writeFileAtomic(path, formatToolbarLayout(s.shell.toolArrangement, s.mainWindow().toolbarState()));
}

bool applyToolArrangement(Session& s, const ToolArrangement& arrangement) {
    showArrangement(s, arrangement);
    if (FMS_SaveToolbarLayout(s)) return true;
    s.ui().msgBox("Zembra cannot write its toolbar layout file " + toolbarLayoutFile(s) +
                      ". The bars stay as you set them, and are written again when the program ends.",
                  platform::mb::Exclamation, "Zembra");
    return false;
}

}  // namespace zb
