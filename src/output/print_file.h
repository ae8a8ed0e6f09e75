#pragma once
// The plain-text print file: lines ended with CR LF, and columns placed by
// tab positions counted in characters from 1.

#include <string>
#include <string_view>

namespace zb {

class PrintFile {
public:
    // Moves to tab position n (below 1 counts as 1): a shorter line is
    // padded with blanks to n - 1 characters; a line that already holds n
    // characters or more is ended and a new one of n - 1 blanks begun.
    void tab(int n);
    void write(std::string_view text) { line_ += text; }
    void writeAt(int n, std::string_view text) {
        tab(n);
        write(text);
    }
    void endLine();
    // The lines ended so far.
    const std::string& text() const { return done_; }

private:
    std::string done_;
    std::string line_;
};

}  // namespace zb
