#include "tuning/tuner_files.h"

#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/text.h"
#include "shell/formula_actions.h"

namespace zb {

SaveAsCheck checkSaveAsName(const std::string& typed, const std::string& dataDir, const EditionProfile& p,
                            std::string& name) {
    name = upper(trim(typed));
    // A name that could leave the data folder is never looked up.
    if (!FMS_ValidFormulaName(name)) return SaveAsCheck::InvalidName;
    if (formulaFileExists(dataDir, p, name)) return SaveAsCheck::Exists;
    if (name.find('.') != std::string::npos || name == kTunerBackupName || name == kFormErrName)
        return SaveAsCheck::InvalidName;
    return SaveAsCheck::Valid;
}

bool writeFormulaRecord(const FormulaRecord& f, const std::string& dataDir, const EditionProfile& p,
                        const std::string& dateText, std::string& error) {
    if (!FMS_ValidFormulaName(f.Name)) {
        error = kInvalidFormulaNameMessage;
        return false;
    }
    const std::string path = formulaFilePath(dataDir, p, f.Name);
    if (writeFileAtomic(path, formulaFileText(f, dateText), &error)) return true;
    error = "The backup formula " + path + " could not be written: " + error;
    return false;
}

}  // namespace zb
