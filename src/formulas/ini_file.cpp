/*
 * Holds a settings file as a list of lines and edits only the lines concerned, so comments, blanks
 * and unknown keys survive a save. Create loads the lines, find locates a section and key by line
 * index, and both forms of Text and data work through it. A read error kept by Create makes save
 * refuse. updateIniFile runs load, change and save under one folder lock.
 */
#include "formulas/ini_file.h"

#include <cmath>

#include "season/file_io.h"
#include "season/folder_lock.h"
#include "season/numeric.h"
#include "season/text.h"

namespace zb {

namespace {

// The section name of a header line, or false when the line is none.
bool headerName(const std::string& line, std::string& name) {
    std::string t = trim(line);
    // Text after the closing bracket is ignored, so "[ Main ] x" names the section "Main".
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

// The key of a "key=value" line; comments (";") and other lines have none.
bool keyOf(const std::string& line, std::string& key) {
    std::string t = ltrim(line);
    if (t.empty() || t.front() == ';') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trim(t.substr(0, eq));
    return true;
}

}  // namespace

void clsIniFile::Create(const std::string& path) {
    path_ = path;
    lines_.clear();
    readError_.clear();
    std::string why;
    // An error is kept only when something exists at the path; a missing file starts empty and
    // save may create it.
    if (auto text = readFile(path, &why, kMaxIniFileBytes))
        lines_ = splitLines(*text);
    else if (!nothingAt(path))
        readError_ = why;
}

clsIniFile::Found clsIniFile::find(const std::string& section, const std::string& key) const {
    Found f;
    bool inside = false;
    for (long i = 0; i < static_cast<long>(lines_.size()); ++i) {
        const std::string& line = lines_[static_cast<size_t>(i)];
        std::string name;
        if (headerName(line, name)) {
            if (inside) return f;  // only the first section of that name counts
            inside = iequals(name, section);
            if (inside) f.header = f.last = i;
            continue;
        }
        if (!inside) continue;
        // Blank lines do not move the end. With the header at index 4, keys at 5 and 6 and a blank
        // at 7, last is 6 and a new key is inserted at 7, ahead of the blank.
        if (!trim(line).empty()) f.last = i;
        std::string k;
        // The first match wins; a repeated key further down is neither read nor changed.
        if (f.key < 0 && keyOf(line, k) && iequals(k, key)) f.key = i;
    }
    return f;
}

std::string clsIniFile::Text(const std::string& section, const std::string& key) const {
    Found f = find(section, key);
    if (f.key < 0) return {};
    const std::string& line = lines_[static_cast<size_t>(f.key)];
    // Cuts at the first "=", so the value itself may contain more of them.
    return trim(line.substr(line.find('=') + 1));
}

void clsIniFile::Text(const std::string& section, const std::string& key, const std::string& value) {
    // A line break left in the value would turn its remainder into a separate line when the file
    // is next loaded.
    std::string v = value;
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    Found f = find(section, key);
    if (f.key >= 0) {
        std::string& line = lines_[static_cast<size_t>(f.key)];
        // Keeps the key's spelling and indentation but drops blanks around "=": "  Size = 3" set
        // to 4 becomes "  Size=4".
        line = rtrim(line.substr(0, line.find('='))) + "=" + v;
    } else if (f.header >= 0) {
        // In a section without lines, last equals the header, so the key lands directly below it.
        lines_.insert(lines_.begin() + f.last + 1, key + "=" + v);
    } else {
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + v);
    }
}

int16_t clsIniFile::data(const std::string& section, const std::string& key) const {
    std::string t = Text(section, key);
    if (t.empty()) return -1;
    // The fraction is cut toward zero: "12.7" gives 12. A stored -1 reads the same as a missing
    // key.
    return checkedCast<int16_t>(std::trunc(valPrefix(t)));
}

void clsIniFile::data(const std::string& section, const std::string& key, int16_t value) {
    Text(section, key, std::to_string(value));
}

bool clsIniFile::save(std::string* error) const {
    if (!readError_.empty()) {
        if (error) *error = readError_;
        return false;
    }
    return writeFileAtomic(path_, joinCrLf(lines_), error);
}

bool updateIniFile(const std::string& path, const std::function<void(clsIniFile&)>& change, std::string* error) {
    // Taken before the load and held until return; loading earlier could write back lines another
    // program has since changed.
    const FolderLock lock(folderOf(path));
    if (!lock.acquired()) {
        if (error) *error = lock.busyText();
        return false;
    }
    clsIniFile ini;
    ini.Create(path);
    // Runs even when the load failed; save then refuses and reports the reason.
    change(ini);
    return ini.save(error);
}

}  // namespace zb
