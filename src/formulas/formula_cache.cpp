#include "formulas/formula_cache.h"

#include <filesystem>

#include "formulas/formula_files.h"
#include "season/edition_profile.h"
#include "season/file_io.h"
#include "session/session.h"

namespace zb {

namespace {

FormulaFileVersion versionOf(const std::string& path) {
    namespace fs = std::filesystem;
    FormulaFileVersion v;
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return v;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return v;
    v.exists = true;
    v.size = size;
    v.modified = time.time_since_epoch().count();
    return v;
}

// The file's path; a name that can be no file name keeps its entry under
// the name alone and is never looked at on disk.
std::string pathOf(const Session& s, const std::string& name, bool valid) {
    if (!valid) return name;
    const std::string expected = joinPath(s.season.DataDir, name + "." + s.profile.FormulaExt);
    const std::string found = resolveNoCase(expected);
    return found.empty() ? expected : found;
}

}  // namespace

const FormulaRecord* FMS_CachedFormula(Session& s, const std::string& name) {
    FormulaCache& cache = s.formulaFiles;
    if (cache.openRuns > 0)
        if (auto seen = cache.lookedAt.find(name); seen != cache.lookedAt.end())
            // An entry the program's own write has dropped is looked up again.
            if (auto it = cache.files.find(seen->second); it != cache.files.end())
                return it->second.readable ? &it->second.record : nullptr;
    const bool valid = FMS_ValidFormulaName(name);
    const std::string path = pathOf(s, name, valid);
    ++cache.looks;
    if (cache.openRuns > 0) cache.lookedAt[name] = path;
    const FormulaFileVersion now = valid ? versionOf(path) : FormulaFileVersion{};
    if (auto it = cache.files.find(path); it != cache.files.end() && it->second.version == now)
        return it->second.readable ? &it->second.record : nullptr;

    const FormulaRecord kept = s.formulas.CurrentFormula;
    CachedFormula entry;
    try {
        entry.readable = FMS_ReadFormula(s, name);
        entry.record = s.formulas.CurrentFormula;
    } catch (...) {
        s.formulas.CurrentFormula = kept;
        throw;
    }
    s.formulas.CurrentFormula = kept;
    ++cache.reads;
    // An older layout was written back: the entry is the new version.
    entry.version = valid ? versionOf(path) : FormulaFileVersion{};
    CachedFormula& stored = cache.files[path] = std::move(entry);
    return stored.readable ? &stored.record : nullptr;
}

bool FMS_ReadFormulaCached(Session& s, const std::string& name) {
    if (const FormulaRecord* f = FMS_CachedFormula(s, name)) {
        s.formulas.CurrentFormula = *f;
        s.formulas.CurrentFormula.Name = name;
        return true;
    }
    s.formulas.CurrentFormula = failedFormulaRead(name);
    return false;
}

}  // namespace zb
