#pragma once
// The settings file's access class: an INI file of "[section]" headers and
// "key=value" lines. Sections and keys are found without regard to case; a
// key whose value is empty reads as missing. Changing a key replaces its
// value in place and keeps every other line as it was; a new key goes to
// the end of its section, a new section to the end of the file.
//
// Create loads the file once; changes stay in memory until save, which
// replaces the file atomically. Five programs share the file, so a writer
// loads, changes its own keys and saves in one pass, holding the folder's
// save lock for the whole of it (updateIniFile).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zb {

// A settings file holds a few hundred lines: one larger than this is not one.
inline constexpr uint64_t kMaxIniFileBytes = uint64_t{4} << 20;

class clsIniFile {
public:
    // Remembers the path and reads the file; a missing file has no keys.
    // A file that is there but cannot be read (a folder in its place, no
    // permission, larger than kMaxIniFileBytes) has no keys either, and is
    // never saved over: the keys of the other programs in it would be lost.
    void Create(const std::string& path);
    // Why the file could not be read; "" when it was read or is missing.
    const std::string& readError() const { return readError_; }

    // The value, or "" when the section or key is missing.
    std::string Text(const std::string& section, const std::string& key) const;
    // Sets the value (line breaks inside it become blanks).
    void Text(const std::string& section, const std::string& key, const std::string& value);

    // The value's leading whole number; -1 when the key is missing.
    int16_t data(const std::string& section, const std::string& key) const;
    void data(const std::string& section, const std::string& key, int16_t value);

    // Writes the lines back with CR LF; false (and `error`) when that fails
    // or the file could not be read.
    bool save(std::string* error = nullptr) const;

    const std::string& path() const { return path_; }

private:
    struct Found {
        long header = -1;     // line of the section header
        long last = -1;       // last non-blank line of the section
        long key = -1;        // line of the key
    };
    Found find(const std::string& section, const std::string& key) const;

    std::string path_;
    std::vector<std::string> lines_;
    std::string readError_;
};

// Reads the file, lets `change` set keys and saves it, all under the save
// lock of the file's folder, so that the keys another program writes in
// the meantime are never lost. False (and `error`) when the file could not
// be read or written, or another program held the lock too long.
bool updateIniFile(const std::string& path, const std::function<void(clsIniFile&)>& change,
                   std::string* error = nullptr);

}  // namespace zb
