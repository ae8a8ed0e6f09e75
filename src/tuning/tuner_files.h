#pragma once
// The tuner's formula files: the name Save As may take, and the backup
// formula "_TUNER_" written after every improvement.

#include <optional>
#include <string>

#include "formulas/formula_files.h"
#include "formulas/formula_record.h"

namespace platform {
class Ui;
}

namespace zb {

struct EditionProfile;
struct Session;

enum class SaveAsCheck { Valid, InvalidName, Exists };

// The typed name trimmed and in upper case; Valid only for a formula file
// name without "." that is neither the backup nor the writer's fallback
// name, and whose file does not exist in `dataDir`. A file name whose
// file exists is Exists before the other refusals.
SaveAsCheck checkSaveAsName(const std::string& typed, const std::string& dataDir, const EditionProfile& p,
                            std::string& name);

// "The formula <name> was changed by another program while it was being
// tuned.  The tuned formula was not saved."
std::string formulaChangedWhileTunedText(const std::string& name);

// Writes the tuner's result `best`, tuned from `started`, and gives the
// record written. Under the name tuning started from it goes only onto
// that formula: while the file still has the method, value and weights
// tuning started from, what the tuning changed (the weights and the
// stored test) is written onto the file as it stands; otherwise `ui` is
// told why and nothing is written. Under a new name it is a new file,
// refused when one of that name exists by then.
bool writeTunedFormula(Session& s, platform::Ui& ui, const FormulaRecord& started, const FormulaRecord& best,
                       FormulaRecord& written);

// The tuner's backup formula "_TUNER_": rewritten at every improvement,
// but only over the file as this tuner found it when it opened or last
// wrote it, so that two tuners never take turns over one backup; and
// removed after a save only while it is still this tuner's.
class TunerBackupFile {
public:
    TunerBackupFile(const std::string& dataDir, const EditionProfile& p);
    bool write(const FormulaRecord& backup, const std::string& dateText, std::string& error);
    // Whether this tuner wrote the backup and the file is still that.
    bool stillOwn() const;
    // Removes the backup, under the folder's lock, while it is still own.
    void removeIfOwn() const;
    const std::string& path() const { return path_; }

private:
    std::string dataDir_;
    std::string path_;
    std::optional<std::string> seen_;  // the file as this tuner last saw it
    bool wrote_ = false;
};

}  // namespace zb
