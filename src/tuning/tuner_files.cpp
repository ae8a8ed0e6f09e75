/*
 * Guards the tuner's writes to formula files against changes made by other programs. A save under
 * the starting name goes through an update that first compares the file with the formula tuning
 * began from, while a new name goes through file creation. The backup object remembers the exact
 * text it last saw, and both overwriting and removal depend on the file still matching it.
 */
#include "tuning/tuner_files.h"

#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/folder_lock.h"
#include "season/text.h"
#include "shell/formula_actions.h"

namespace zb {

SaveAsCheck checkSaveAsName(const std::string& typed, const std::string& dataDir, const EditionProfile& p,
                            std::string& name) {
    // The caller gets the normalized name even when the check refuses it.
    name = upper(trim(typed));
    // A name that could leave the data folder is never looked up.
    if (!FMS_ValidFormulaName(name)) return SaveAsCheck::InvalidName;
    if (formulaFileExists(dataDir, p, name)) return SaveAsCheck::Exists;
    if (name.find('.') != std::string::npos || name == kTunerBackupName || name == kFormErrName)
        return SaveAsCheck::InvalidName;
    return SaveAsCheck::Valid;
}

std::string formulaChangedWhileTunedText(const std::string& name) {
    return "The formula " + name +
           " was changed by another program while it was being tuned.  The tuned formula was not saved.";
}

bool writeTunedFormula(Session& s, platform::Ui& ui, const FormulaRecord& started, const FormulaRecord& best,
                       FormulaRecord& written) {
    // A difference in case alone still counts as the same formula and takes the update path.
    if (!iequals(best.Name, started.Name)) {
        if (createFormulaFile(s, ui, best, kFormulaExistsMessage) != FormulaCreate::Written) return false;
        written = best;
        return true;
    }
    return updateFormulaFile(
        s, ui, best.Name,
        [&](FormulaRecord& onDisk) -> std::optional<std::string> {
            // Returning a text refuses the update, while nullopt lets the changed record be
            // written.
            if (!predictsAlike(onDisk, started)) return formulaChangedWhileTunedText(best.Name);
            applyFormulaChanges(onDisk, started, best, true);
            return std::nullopt;
        },
        &written);
}

TunerBackupFile::TunerBackupFile(const std::string& dataDir, const EditionProfile& p)
    : dataDir_(dataDir), path_(formulaFilePath(dataDir, p, kTunerBackupName)) {
    const FolderLock lock(dataDir_);
    // No value here means no text could be read, which lets write() create the first backup as
    // long as that is still so.
    seen_ = readFile(path_);
}

// The lock is held from the comparison to the end of the write, so programs that honour it cannot
// slip a change in between.
bool TunerBackupFile::write(const FormulaRecord& backup, const std::string& dateText, std::string& error) {
    const FolderLock lock(dataDir_);
    if (!lock.acquired()) {
        error = "The backup formula " + path_ + " could not be written: " + lock.busyText();
        return false;
    }
    if (readFile(path_) != seen_) {
        error = "The backup formula " + path_ +
                " was written by another program's tuner meanwhile, so this tuner's backup was not written.";
        return false;
    }
    const std::string text = formulaFileText(backup, dateText);
    if (!writeFileAtomic(path_, text, &error)) {
        error = "The backup formula " + path_ + " could not be written: " + error;
        return false;
    }
    // Updated only after a successful write, so a failed one leaves the earlier text as the basis
    // for the next comparison.
    seen_ = text;
    wrote_ = true;
    return true;
}

bool TunerBackupFile::stillOwn() const {
    // The text alone is not enough: seen_ may hold a backup found at opening that this tuner did
    // not write.
    return wrote_ && readFile(path_) == seen_;
}

void TunerBackupFile::removeIfOwn() const {
    const FolderLock lock(dataDir_);
    if (lock.acquired() && stillOwn()) removeFile(path_);
}

}  // namespace zb
