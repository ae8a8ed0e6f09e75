/*
 * Places text in columns by padding the current line: after "abc", tab(6) adds two blanks, so the
 * next text starts at character 6.
 */
#include "output/print_file.h"

namespace zb {

void PrintFile::tab(int n) {
    const size_t column = static_cast<size_t>(n < 1 ? 1 : n);
    if (line_.size() >= column) {
        endLine();
        line_.assign(column - 1, ' ');
    } else if (line_.size() < column - 1) {
        line_.append(column - 1 - line_.size(), ' ');
    }
}

void PrintFile::endLine() {
    done_ += line_;
    done_ += "\r\n";
    line_.clear();
}

}  // namespace zb
