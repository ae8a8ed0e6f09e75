#pragma once
// The tuner's formula files: the name Save As may take, and the backup
// formula "_TUNER_" written after every improvement.

#include <string>

#include "formulas/formula_record.h"

namespace zb {

struct EditionProfile;

enum class SaveAsCheck { Valid, InvalidName, Exists };

inline constexpr const char* kFormulaExistsMessage = "Formula already exists.";

// The typed name trimmed and in upper case; Valid only for a formula file
// name without "." that is neither the backup nor the writer's fallback
// name, and whose file does not exist in `dataDir`. A file name whose
// file exists is Exists before the other refusals.
SaveAsCheck checkSaveAsName(const std::string& typed, const std::string& dataDir, const EditionProfile& p,
                            std::string& name);

// Writes a formula record to its file in `dataDir` without a window; the
// modified date is `dateText`.
bool writeFormulaRecord(const FormulaRecord& f, const std::string& dataDir, const EditionProfile& p,
                        const std::string& dateText, std::string& error);

}  // namespace zb
