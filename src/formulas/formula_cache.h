#pragma once
// Formula files as parsed records, so that a run over many formulas (the
// consensus reports, the group editor, the Platinum page, the tuner, the
// Formulas page) reads each file once. An entry stands for one version of
// a file: its path, modification time and size. A file that changed is
// read again; one that cannot be read is reported the first time only.
// While a run is open (FormulaCacheRun) a file is looked at on disk once in
// it: a run over many games and dates takes each file as it first found it.

#include <cstdint>
#include <map>
#include <string>

#include "formulas/formula_record.h"

namespace zb {

struct Session;

struct FormulaFileVersion {
    bool exists = false;
    int64_t modified = 0;  // file clock ticks
    uintmax_t size = 0;
    bool operator==(const FormulaFileVersion&) const = default;
};

struct CachedFormula {
    FormulaFileVersion version;
    bool readable = false;
    FormulaRecord record;
};

struct FormulaCache {
    std::map<std::string, CachedFormula> files;  // by the file's path
    int32_t reads = 0;                           // files read from disk so far
    int32_t looks = 0;                           // versions looked up on disk so far

    // The program wrote or removed the file: the next look reads it again
    // even when its time and size happen to be those of the entry.
    void forget(const std::string& path) { files.erase(path); }

    // Of the open runs: the path each formula name was looked up at.
    int openRuns = 0;
    std::map<std::string, std::string> lookedAt;
};

// A run that looks at each formula file on disk once; runs may nest, and
// the outermost one's end lets the next lookup look again.
class FormulaCacheRun {
public:
    explicit FormulaCacheRun(FormulaCache& cache) : cache_(cache) { ++cache_.openRuns; }
    ~FormulaCacheRun() {
        if (--cache_.openRuns == 0) cache_.lookedAt.clear();
    }
    FormulaCacheRun(const FormulaCacheRun&) = delete;
    FormulaCacheRun& operator=(const FormulaCacheRun&) = delete;

private:
    FormulaCache& cache_;
};

// The named formula as its file holds it, read (and, when it is of an older
// layout, written back) only when this version of the file was not read
// before; nullptr when the file is missing or damaged, reported by the
// reader's message the first time. CurrentFormula is unchanged.
const FormulaRecord* FMS_CachedFormula(Session& s, const std::string& name);

// FMS_ReadFormula through the cache: the formula into CurrentFormula, or the
// reset record of a failed read (reported the first time only); false then.
bool FMS_ReadFormulaCached(Session& s, const std::string& name);

}  // namespace zb
