#pragma once
// Reads a written workbook back for the tests: the sheet's name and its
// cells by address ("A1"), texts as texts and numbers as the workbook
// writes them. The parts of the package come out through unzip.

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zb::test {

inline std::string zipEntry(const std::string& zip, const std::string& entry) {
    const std::string command = "unzip -p '" + zip + "' '" + entry + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run unzip");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

inline std::string xmlText(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (size_t p; (p = s.find(from)) != std::string::npos;) s.replace(p, std::string(from).size(), to);
    return s;
}

// The text between the first `open` at or after `from` (with its attributes)
// and the next `close`; npos in `from` when there is none.
inline std::string element(const std::string& xml, const std::string& open, const std::string& close, size_t& from) {
    size_t b = xml.find(open, from);
    if (b == std::string::npos) {
        from = std::string::npos;
        return {};
    }
    b = xml.find('>', b) + 1;
    const size_t e = xml.find(close, b);
    from = e + close.size();
    return xml.substr(b, e - b);
}

struct Workbook {
    std::string sheetName;
    std::map<std::string, std::string> cells;      // address -> text or number
    std::map<std::string, bool> numeric;           // address -> written as a number
    std::map<std::string, double> columnWidths;    // "A" -> width
};

inline Workbook readWorkbook(const std::string& path) {
    Workbook w;
    const std::string book = zipEntry(path, "xl/workbook.xml");
    const size_t name = book.find("<sheet name=\"");
    if (name != std::string::npos) {
        const size_t b = name + 13;
        w.sheetName = xmlText(book.substr(b, book.find('"', b) - b));
    }
    std::vector<std::string> strings;
    const std::string shared = zipEntry(path, "xl/sharedStrings.xml");
    for (size_t from = 0; from != std::string::npos;) {
        std::string si = element(shared, "<si>", "</si>", from);
        if (from == std::string::npos) break;
        size_t inner = 0;
        strings.push_back(xmlText(element(si, "<t", "</t>", inner)));
    }
    const std::string sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    for (size_t at = sheet.find("<c r=\""); at != std::string::npos; at = sheet.find("<c r=\"", at + 1)) {
        const size_t b = at + 6;
        const std::string ref = sheet.substr(b, sheet.find('"', b) - b);
        const size_t tagEnd = sheet.find('>', at);
        const bool isString = sheet.substr(at, tagEnd - at).find("t=\"s\"") != std::string::npos;
        size_t from = at;
        const std::string v = element(sheet, "<v>", "</v>", from);
        w.numeric[ref] = !isString;
        w.cells[ref] = isString ? strings.at(std::stoul(v)) : v;
    }
    for (size_t at = sheet.find("<col "); at != std::string::npos; at = sheet.find("<col ", at + 1)) {
        const size_t min = sheet.find("min=\"", at) + 5;
        const size_t width = sheet.find("width=\"", at) + 7;
        const int column = std::stoi(sheet.substr(min));
        w.columnWidths[std::string(1, static_cast<char>('A' + column - 1))] = std::stod(sheet.substr(width));
    }
    return w;
}

}  // namespace zb::test
