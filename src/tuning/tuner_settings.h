#pragma once
// Tuner settings files: per parameter an enable line ("1" or "0") and its
// deviation, then the five targets, each line ending in CR LF.

#include <string>
#include <vector>

#include "tuning/tuner_rules.h"

namespace zb {

struct EditionProfile;

std::string tunerSettingsText(const EditionProfile& p, const TunerControls& c);
// Written through a temporary file; false when it could not be.
bool writeTunerSettings(const std::string& path, const EditionProfile& p, const TunerControls& c);

// Reads a settings file into the enable marks, deviations and targets of
// `c`, only when the whole file is good: exactly 2 x FormulaParamCount + 5
// lines (a final line end allowed), every deviation a finite number not
// below 0, every target line a number. An enable line is on unless it is
// exactly "0"; a target is on when its number is not 0. False, changing
// nothing, otherwise.
bool parseTunerSettings(const std::string& text, const EditionProfile& p, TunerControls& c);
// The same from a file. A path that is not a file that can be read (a
// folder, a device, no permission) is false too, with `unreadable` (when
// given) saying why; a file read but not good leaves `unreadable` as it was.
bool readTunerSettings(const std::string& path, const EditionProfile& p, TunerControls& c,
                       std::string* unreadable = nullptr);

// The five target lines of a settings file, for the batch tuner's choice
// of limits: the lines after the 2 x FormulaParamCount parameter lines,
// each on when its leading number is not 0. False when the file cannot be
// read (`unreadable` as above) or ends before its target lines.
bool readSettingsTargets(const std::string& path, const EditionProfile& p, TunerTargets& targets,
                         std::string* unreadable = nullptr);

// "Tuner Settings File (*.pft)|*.pft|AllFiles (*.*)|*.*" for the edition.
std::string tunerSettingsFilter(const EditionProfile& p);

}  // namespace zb
