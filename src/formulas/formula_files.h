#pragma once
// Formula files: DataDir + name + "." + FormulaExt, a text file of labels
// and values one per line, with a signature line over the formula's method
// and weights. The reader also accepts the older layout without analysis
// header and signature (the formula wizard still writes it) and upgrades
// what it reads to the current layout.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/formula_record.h"

namespace platform {
class Ui;
}

namespace zb {

struct EditionProfile;
struct Session;

inline constexpr const char* kFormErrName = "FORMERR";
inline constexpr const char* kInvalidFormulaNameMessage = "The Formula Name You Entered Is Not Valid";
inline constexpr size_t kMaxFormulaNameLength = 200;
inline constexpr const char* kFormulaExistsMessage = "Formula already exists.";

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

// Reads the formula file at `path`, outside the data folder (the formula
// wizard's scratch formula), into CurrentFormula named `name`; never
// rewrites it. A file that cannot be read is reported as FMS_ReadFormula
// reports it: false.
bool FMS_ReadFormulaFile(Session& s, const std::string& path, const std::string& name);

// The record a failed read leaves: the name given, "Error" as comment and
// date, method 0, marked ReadFailed.
FormulaRecord failedFormulaRead(const std::string& name);

// Writes CurrentFormula to the file of `name` with a fresh signature,
// whole, under the data folder's lock. On a
// failure (including a name FMS_ValidFormulaName refuses) it reports it,
// sets `name` and CurrentFormula.Name to "FORMERR" and tries once more
// under that name. False when no file was written: the second attempt
// failed too, or the record is a failed read of that same file.
bool FMS_WriteFormula(Session& s, std::string& name);

// "The formula <name> is no longer in the data folder: another program
// deleted or renamed it.  Nothing was written.": what an action whose
// formula went meanwhile says.
std::string formulaGoneText(const std::string& name);

// This action's change to a formula as its file now stands: it changes
// the record and gives nothing, or gives why the change does not fit the
// formula any more (nothing is written then).
using FormulaChange = std::function<std::optional<std::string>(FormulaRecord& onDisk)>;

// Under the data folder's save lock: reads the named formula's file as it
// stands, applies `change` to it and writes it back through a temporary
// and a rename, so that whatever another program saved there and this
// action did not change stays. The record written goes to `written`.
// False, with its message shown on `ui`, when nothing was written: the
// file is gone or damaged, `change` refused, another program's save held
// the lock all the wait, or the write failed.
bool updateFormulaFile(Session& s, platform::Ui& ui, const std::string& name, const FormulaChange& change,
                       FormulaRecord* written = nullptr);

// Writes `f` as a new formula file under the data folder's lock, unless
// a file of that name (any case) exists by then: `existsText` is shown
// for that (title "Zembra"). Anything but Written has shown its message
// on `ui`.
enum class FormulaCreate { Written, Exists, Failed };
FormulaCreate createFormulaFile(Session& s, platform::Ui& ui, const FormulaRecord& f, const std::string& existsText);

// Refills FormulaNames/FormulaCount from the formula files of DataDir.
void FMS_ListFormulas(Session& s);

// Files matching a full path whose file name holds "*" or "?" wildcards.
int16_t FMS_CountFiles(const std::string& pattern);
// Their upper-case names into list[1..count]; grows list when needed.
void FMS_ListFiles(const std::string& pattern, std::vector<std::string>& list, int16_t& count);
void FMS_SortNames(std::vector<std::string>& list, int16_t count);

}  // namespace zb
