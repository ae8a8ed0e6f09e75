/*
 * Writes blocks of table rows to one worksheet with libxlsxwriter and moves the finished file into
 * place. The sheet must be added before blocks are written; writing also records the widest
 * content of each column, and closing applies those widths and saves. The work goes to a ".part"
 * file that is renamed at the end, so a failure while writing leaves an earlier workbook at the
 * path as it was.
 */
#include "output/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/code_page.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/text.h"

namespace zb {

namespace {

constexpr size_t kMaxCellText = 32767;
constexpr double kMaxColumnWidth = 255;
constexpr double kLineHeight = 15;

// A text as the cell holds it: without the apostrophe that marks a text,
// in UTF-8, without the control characters a workbook cannot hold.
bool marked(std::string_view text) { return !text.empty() && text.front() == '\''; }

std::string cellText(std::string_view text) {
    // Just one apostrophe is the mark; a second one belongs to the text.
    if (marked(text)) text.remove_prefix(1);
    std::string kept;
    // The cast matters where char is signed: without it bytes from 0x80 up would be negative and
    // be dropped with the control characters. CR goes too, so CR LF becomes a single LF.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') kept += c;
    // Cut while a character is still one byte; after the conversion a cut could split a UTF-8
    // sequence.
    if (kept.size() > kMaxCellText) kept.resize(kMaxCellText);
    return cp1252ToUtf8(kept);
}

// The widest line of a text, in characters.
size_t widestLine(std::string_view text) {
    size_t widest = 0;
    for (const std::string& line : split(text, '\n')) widest = std::max(widest, line.size());
    return widest;
}

void check(lxw_error e, const std::string& path) {
    if (e != LXW_NO_ERROR) throw ZbError(err::PathNotFound, "Cannot write " + path + ": " + lxw_strerror(e));
}

class Workbook {
public:
    explicit Workbook(const std::string& path) : path_(path), book_(workbook_new(path.c_str())) {
        // Throwing here skips the destructor, which is right because there is no book to close.
        if (!book_) throw ZbError(err::OutOfMemory);
        wrap_ = workbook_add_format(book_);
        format_set_text_wrap(wrap_);
    }
    ~Workbook() {
        // Reached with a book when an error interrupts the writing. The result is dropped, as a
        // destructor must not throw, and the file this may leave is removed by writeWorkbook's
        // handler, which runs after the unwinding.
        if (book_) workbook_close(book_);
    }
    void addSheet(const std::string& name) {
        const std::string utf8 = cp1252ToUtf8(name);
        const bool valid = !name.empty() && workbook_validate_sheet_name(book_, utf8.c_str()) == LXW_NO_ERROR;
        // With a null name the library gives the sheet its default name.
        sheet_ = workbook_add_worksheet(book_, valid ? utf8.c_str() : nullptr);
        if (!sheet_) throw ZbError(err::OutOfMemory);
    }
    void write(const SheetBlock& b) {
        const int32_t rows = std::min(b.rows, b.table->rows());
        // Checked before the first cell is written, in 64 bits so that the sum cannot overflow.
        // Ten rows from sheet row 3 end at row 3 + 10 - 1 = 12.
        if (b.firstRow < 1 || static_cast<int64_t>(b.firstRow) + rows - 1 > LXW_ROW_MAX ||
            b.table->columns() > LXW_COL_MAX)
            throw ZbError(err::SubscriptOutOfRange, "The table does not fit on a worksheet");
        for (int32_t r = 1; r <= rows; ++r) {
            // Both counts start at 1 but the library's at 0: with firstRow 3, table row 1 goes to
            // 3 + 1 - 2 = 2, the third sheet row.
            const lxw_row_t row = static_cast<lxw_row_t>(b.firstRow + r - 2);
            size_t lines = 1;
            for (int32_t c = 1; c <= b.table->columns(); ++c) {
                const lxw_col_t col = static_cast<lxw_col_t>(c - 1);
                const VariantCell& cell = b.table->at(r, c);
                const auto* text = std::get_if<std::string>(&cell);
                // A number typed without the apostrophe is a number to the
                // spreadsheet, as a page's figures are.
                if (text && !marked(*text) && isNumericText(*text)) {
                    check(worksheet_write_number(sheet_, row, col, numericValue(*text), nullptr), path_);
                    widen(col, trimBlanks(*text).size());
                } else if (text) {
                    const std::string t = cellText(*text);
                    // One line feed makes two lines. Such a text gets the wrap format, without
                    // which the breaks would not show as lines.
                    const size_t n = static_cast<size_t>(std::count(t.begin(), t.end(), '\n')) + 1;
                    lines = std::max(lines, n);
                    check(worksheet_write_string(sheet_, row, col, t.c_str(), n > 1 ? wrap_ : nullptr), path_);
                    widen(col, widestLine(t));
                } else if (std::holds_alternative<std::monostate>(cell)) {
                    continue;
                } else {
                    const double v = std::holds_alternative<double>(cell) ? std::get<double>(cell)
                                                                          : static_cast<double>(std::get<int64_t>(cell));
                    check(worksheet_write_number(sheet_, row, col, v, nullptr), path_);
                    widen(col, variantText(cell).size());
                }
            }
            // Three lines give a row of 3 * 15 = 45; rows with single lines keep the default
            // height.
            if (b.fitRows && lines > 1) check(worksheet_set_row(sheet_, row, kLineHeight * lines, nullptr), path_);
        }
    }
    void close() {
        // Set last because all blocks share the columns and any of them may hold the widest
        // content. Ten characters give a width of 12; a column without contents has no entry and
        // keeps the default width.
        for (auto [col, chars] : widths_)
            check(worksheet_set_column(sheet_, col, col, std::min(kMaxColumnWidth, chars + 2.0), nullptr), path_);
        lxw_workbook* book = book_;
        // Cleared before the check can throw, as workbook_close frees the book even when it fails
        // and the destructor must not close it again.
        book_ = nullptr;
        check(workbook_close(book), path_);
    }

private:
    void widen(lxw_col_t col, size_t chars) {
        // A column seen for the first time starts at 0.
        double& w = widths_[col];
        w = std::max(w, static_cast<double>(chars));
    }

    std::string path_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* wrap_ = nullptr;
    std::map<lxw_col_t, double> widths_;
};

}  // namespace

void writeWorkbook(const std::string& path, const std::vector<SheetBlock>& blocks, const std::string& sheetName) {
    const std::string part = path + ".part";
    try {
        Workbook book(part);
        book.addSheet(sheetName);
        // A block without a table is skipped.
        for (const SheetBlock& b : blocks)
            if (b.table) book.write(b);
        book.close();
    } catch (...) {
        removeFile(part);
        throw;
    }
    std::error_code ec;
    // The book is closed by now, so the file is complete; it lies in the same folder as its
    // target, and the rename replaces an existing workbook in one step.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        removeFile(part);
        throw ZbError(err::PathNotFound, "Cannot write " + path + ": " + ec.message());
    }
}

}  // namespace zb
