#pragma once
// Formula files: DataDir + name + "." + FormulaExt, a text file of labels
// and values one per line, with a signature line over the formula's method
// and weights. The reader also accepts the older layout without analysis
// header and signature (the formula wizard still writes it) and upgrades
// what it reads to the current layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/formula_record.h"

namespace zb {

struct EditionProfile;
struct Session;

inline constexpr const char* kFormErrName = "FORMERR";
inline constexpr const char* kInvalidFormulaNameMessage = "The Formula Name You Entered Is Not Valid";
inline constexpr size_t kMaxFormulaNameLength = 200;

// Whether a formula name may become a file name: a plain base name, not
// blank, without "/" or "\", "..", control characters or a leading dot, at
// most kMaxFormulaNameLength characters. Every place that turns a name into
// a path asks this first and refuses others with kInvalidFormulaNameMessage.
bool FMS_ValidFormulaName(std::string_view name);

// A date in the system's short form, month/day/year without leading zeros,
// as formula files and the modified date of a saved formula carry it.
std::string shortDateText(int year, int month, int day);

// The file of a formula: the existing file whose name matches without
// regard to case, else DataDir + the upper-case file name.
std::string formulaFilePath(const std::string& dataDir, const EditionProfile& profile, const std::string& name);

// Whether the data folder holds a file for that formula name (any case).
bool formulaFileExists(const std::string& dataDir, const EditionProfile& profile, const std::string& name);

// The file text of a formula in the current layout, with `dateText` on the
// "Date:" line and a fresh signature.
std::string formulaFileText(const FormulaRecord& f, const std::string& dateText);

// Parses a formula file of either layout into `f` (whose Name and
// LastModified it leaves alone); `rewrite` tells whether the file should
// be written back in the current layout. Throws ZbError on a damaged file.
void parseFormulaText(const std::string& text, const EditionProfile& profile, FormulaRecord& f, bool& rewrite);

// Reads the named formula into CurrentFormula, writing it back when it was
// upgraded. A file that cannot be read is reported and leaves a reset record
// marked ReadFailed ("Error" comment, method 0); false then.
bool FMS_ReadFormula(Session& s, const std::string& name);

// The record a failed read leaves: the name given, "Error" as comment and
// date, method 0, marked ReadFailed.
FormulaRecord failedFormulaRead(const std::string& name);

// Writes CurrentFormula to the file of `name` with a fresh signature. On a
// failure (including a name FMS_ValidFormulaName refuses) it reports it,
// sets `name` and CurrentFormula.Name to "FORMERR" and tries once more
// under that name. False when no file was written: the second attempt
// failed too, or the record is a failed read of that same file.
bool FMS_WriteFormula(Session& s, std::string& name);

// Refills FormulaNames/FormulaCount from the formula files of DataDir.
void FMS_ListFormulas(Session& s);

// Files matching a full path whose file name holds "*" or "?" wildcards.
int16_t FMS_CountFiles(const std::string& pattern);
// Their upper-case names into list[1..count]; grows list when needed.
void FMS_ListFiles(const std::string& pattern, std::vector<std::string>& list, int16_t& count);
void FMS_SortNames(std::vector<std::string>& list, int16_t count);

}  // namespace zb
