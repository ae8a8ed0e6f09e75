#pragma once
// A spreadsheet workbook (.xlsx) of one worksheet written from export
// tables: the stand-in for a new workbook of the spreadsheet program.
// Texts are taken as the spreadsheet takes typed values: a leading
// apostrophe only marks a text and is not part of it, and an unmarked text
// that reads as a number is that number.

#include <cstdint>
#include <string>
#include <vector>

#include "output/variant_table.h"

namespace zb {

// The first `rows` rows of a table placed from sheet row `firstRow` (from
// 1); fitRows makes the rows as high as their lines.
struct SheetBlock {
    const VariantTable* table = nullptr;
    int32_t firstRow = 1;
    int32_t rows = 0;
    bool fitRows = false;
};

// Writes the workbook with its columns fitted to their contents. A sheet
// name the format does not allow keeps the default name. Raises an error
// when the file cannot be written, leaving no file behind.
void writeWorkbook(const std::string& path, const std::vector<SheetBlock>& blocks, const std::string& sheetName = {});

}  // namespace zb
