#include "formulas/settings.h"

#include <cfloat>
#include <cmath>
#include <filesystem>

#include "formulas/consensus_data.h"
#include "formulas/font_settings.h"
#include "formulas/formula_files.h"
#include "formulas/ini_file.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

// A stored password value that starts with this names the secret-store
// entry holding it; any other value is the older hexadecimal form.
constexpr char kProtectedMarker = '@';

// A list value: fields each followed by "|". A field counts only when a
// "|" follows it, so text after the last bar is ignored.
class FieldList {
public:
    explicit FieldList(std::string text) : text_(std::move(text)) {}
    bool next(std::string& field) {
        size_t bar = text_.find('|', pos_);
        if (bar == std::string::npos) return false;
        field = text_.substr(pos_, bar - pos_);
        pos_ = bar + 1;
        return true;
    }
    // A field that must be there: its absence is a damaged value.
    std::string required() {
        std::string f;
        if (!next(f)) throw ZbError(err::InvalidCall);
        return f;
    }

private:
    std::string text_;
    size_t pos_ = 0;
};

// Lenient conversions take the leading number; strict ones refuse text that
// is not a number. Both go to the nearest whole number, halves to even.
int16_t lenient16(const std::string& t) { return roundEven<int16_t>(valPrefix(t)); }
int32_t lenient32(const std::string& t) { return roundEven<int32_t>(valPrefix(t)); }

double strictNumber(const std::string& t) {
    double v = 0;
    if (!parseDouble(t, v)) throw ZbError(err::TypeMismatch);
    return v;
}
int16_t strict16(const std::string& t) { return roundEven<int16_t>(strictNumber(t)); }
float strictSingle(const std::string& t) {
    double v = strictNumber(t);
    if (std::fabs(v) > FLT_MAX) throw ZbError(err::Overflow);
    return static_cast<float>(v);
}
// A whole number of points held in single precision.
float strictWholeSingle(const std::string& t) { return strict16(t); }
int16_t strictFlag(const std::string& t) {
    std::string v = trim(t);
    if (iequals(v, "True")) return -1;
    if (iequals(v, "False")) return 0;
    return strictNumber(v) != 0 ? -1 : 0;
}

// Whole numbers of the lists, keeping the minus sign of a negative value
// (a balanced-average flag or a bold font is -1).
std::string numberField(long long v) {
    return v < 0 ? "-" + FN_NumberText(static_cast<double>(-v)) : FN_NumberText(static_cast<double>(v));
}

std::string groupKey(const char* stem, int n) { return stem + std::to_string(n); }

// The consensus keys, shared by the settings reader and the import. A list
// cut short clears `complete` when one is given.
void readConsensus(const clsIniFile& ini, const std::string& ed, ConsensusData& c, int16_t* complete) {
    auto cutShort = [&] {
        if (complete) *complete = 0;
    };
    for (int n = 1; n <= kConsensusGroups; ++n) {
        std::string count = ini.Text(ed, groupKey("Consensus_Number", n));
        if (count.empty()) {
            c.ConsensusGroups[n] = emptyConsensusGroup();
            continue;
        }
        int16_t members = lenient16(count);
        if (members < 1) throw ZbError(err::SubscriptOutOfRange);
        ConsensusGroup& g = c.ConsensusGroups[n];
        g.assign(static_cast<size_t>(members) + 1, ConsensusMember{});
        FieldList names(ini.Text(ed, groupKey("Consensus_Names", n)));
        for (int m = 1; m <= members; ++m)
            if (!names.next(g[m].Name)) {
                cutShort();
                break;
            }
    }
    std::string groupNames = ini.Text(ed, "ConsensusNames");
    if (groupNames.empty()) {
        for (int n = 1; n <= kConsensusGroups; ++n) c.ConsensusNames[n] = kNoConsensusName;
    } else {
        FieldList names(groupNames);
        for (int n = 1; n <= kConsensusGroups; ++n)
            if (!names.next(c.ConsensusNames[n])) {
                cutShort();
                break;
            }
    }
    std::string atLeast = ini.Text(ed, "ConsensusAtLeast");
    c.ConsensusAtLeast = atLeast.empty() ? 0 : lenient16(atLeast);
    std::string unanimous = ini.Text(ed, "Unanimous");
    c.Unanimous = unanimous.empty() ? 0 : strictFlag(unanimous);
}

void readFonts(const clsIniFile& ini, const std::string& ed, FontSettings& fonts, int16_t& complete) {
    FieldList list(ini.Text(ed, "Fonts"));
    for (int i = 0; i < kFontEntries; ++i) {
        FontEntry& e = fonts[i];
        if (!list.next(e.Label)) {
            complete = 0;
            return;
        }
        e.Face = list.required();
        for (int16_t* v : {&e.Size, &e.Bold, &e.Italic, &e.Underline}) *v = lenient16(list.required());
    }
}

std::string readPassword(Session& s, const std::string& stored, bool& legacy) {
    const std::string& fallback = s.settings.DefaultCustomerPassword;
    legacy = false;
    if (stored.empty()) return fallback;
    if (stored[0] == kProtectedMarker) {
        if (stored.substr(1) != kPasswordSecretKey) return fallback;
        auto secret = s.services.protect.load(kPasswordSecretKey);
        return secret ? *secret : fallback;
    }
    try {
        std::string clear = FN_Unscramble(stored, "");
        legacy = true;
        return clear;
    } catch (const ZbError&) {
        return fallback;  // neither form: as if it could not be unprotected
    }
}

// The stored form of the password: a reference to the secret store, or
// nothing when the store refused it. Never the password itself.
std::string protectedPassword(Session& s) {
    if (!s.services.protect.store(kPasswordSecretKey, s.settings.ZembraPassword)) return {};
    return std::string(1, kProtectedMarker) + kPasswordSecretKey;
}

// A password found in the older form leaves the file at once.
void replaceLegacyPassword(Session& s) {
    const std::string stored = protectedPassword(s);
    updateIniFile(settingsFilePath(s), [&](clsIniFile& ini) { ini.Text(kCommonSection, "ZembraPassword", stored); });
}

void readCommon(Session& s, const clsIniFile& ini) {
    Settings& st = s.settings;
    for (auto [key, value] : {std::pair{"DefaultCustomerId", &st.DefaultCustomerId},
                              std::pair{"DefaultCustomerPassword", &st.DefaultCustomerPassword}}) {
        std::string v = ini.Text(kInstallationSection, key);
        if (!v.empty()) *value = v;
    }
    std::string proxy = ini.Text(kCommonSection, "ProxyServer");
    st.ProxyServer = proxy.empty() ? "Null" : proxy;
    for (const AddressKey& a : kAddressKeys) {
        std::string address = trim(ini.Text(kCommonSection, a.key));
        st.*a.value = address.empty() ? a.builtIn : address;
    }
    std::string email = ini.Text(kCommonSection, "ZembraEmail");
    st.ZembraEmail = email.empty() ? st.DefaultCustomerId : email;
    bool legacy = false;
    st.ZembraPassword = readPassword(s, ini.Text(kCommonSection, "ZembraPassword"), legacy);
    if (legacy) replaceLegacyPassword(s);
}

}  // namespace

Settings defaultSettings(Edition edition) {
    Settings st;
    switch (edition) {
        case Edition::PF: st.GoodBad_ngames = 18; break;
        case Edition::CF: st.GoodBad_ngames = 12; break;
        case Edition::CB: st.GoodBad_ngames = 30; break;
        case Edition::PB:
        case Edition::PH: st.GoodBad_ngames = 80; break;
    }
    return st;
}

std::string settingsFilePath(const Session& s) { return joinPath(s.season.SettingsDir, kSettingsFileName); }

std::string storedDataDir(const std::string& dataDir, const std::string& driveRoot) {
    namespace fs = std::filesystem;
    if (dataDir.empty() || driveRoot.empty()) return dataDir;
    const fs::path dir = fs::path(dataDir).lexically_normal(), root = fs::path(asFolder(driveRoot)).lexically_normal();
    if (dir.is_absolute() != root.is_absolute()) return dataDir;
    const fs::path inside = dir.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return dataDir;
    const std::string text = inside.generic_string();
    return text == "." ? "./" : asFolder(text);
}

std::string dataDirOfStored(const std::string& stored, const std::string& driveRoot) {
    namespace fs = std::filesystem;
    const fs::path value(stored);
    if (value.is_absolute() || driveRoot.empty()) return stored;
    const fs::path inside = value.lexically_normal();
    if (!inside.empty() && *inside.begin() == "..") return {};
    const std::string text = inside.generic_string();
    if (text.empty() || text == "." || text == "./") return asFolder(driveRoot);
    return asFolder(joinPath(asFolder(driveRoot), text));
}

void FMS_ReadSettings(Session& s, int16_t& SettingsComplete, int16_t& DataDirPresent) {
    SettingsComplete = -1;
    DataDirPresent = 0;
    const std::string& ed = s.profile.EditionCode;
    Settings& st = s.settings;
    try {
        clsIniFile ini;
        ini.Create(settingsFilePath(s));

        const std::string dataDir = ini.Text(ed, "DataDir");
        s.season.DataDir = dataDirOfStored(dataDir, s.season.DriveRoot);
        if (dataDir.empty()) {
            SettingsComplete = 0;
            return;
        }
        if (s.season.DataDir.empty()) {
            // Only a hand or a damaged file writes such a value.
            s.season.DataDir = asFolder(s.season.DriveRoot) + s.profile.DefaultStatsFolder + "/";
            s.ui().msgBox("The settings file " + settingsFilePath(s) + " names the data folder \"" + dataDir +
                              "\", which leads out of the program's drive folder " + s.season.DriveRoot +
                              ". Zembra uses " + s.season.DataDir + " instead.",
                          platform::mb::Exclamation, "Zembra");
        }
        DataDirPresent = -1;

        FormulaState& fs = s.formulas;
        fs.CurrentFormula.Name = ini.Text(ed, "Formula");
        FMS_ListFormulas(s);
        if (fs.positionOf(fs.CurrentFormula.Name) == 0) {
            if (fs.FormulaCount < 1) throw ZbError(err::SubscriptOutOfRange);
            fs.CurrentFormula.Name = fs.FormulaNames[1];
        }

        FieldList totDef(ini.Text(ed, "TotDef"));
        for (int i = 0; i < DatabaseMethod::Count; ++i) {
            std::string f;
            if (!totDef.next(f)) {
                SettingsComplete = 0;
                break;
            }
            s.season.FMD_Data_Def[i] = lenient32(f);
        }

        readFonts(ini, ed, s.fonts, SettingsComplete);

        std::string lines = ini.Text(ed, "Default_Lines");
        st.Default_Lines = lines.empty() ? 1 : lenient16(lines);
        if (st.Default_Lines < 1 || st.Default_Lines > 5) st.Default_Lines = 1;

        readConsensus(ini, ed, s.consensus, &SettingsComplete);

        // Each takes its default when missing, in the order of the file's
        // keys, so a damaged value leaves the ones after it as they were.
        const Settings d = defaultSettings(s.profile.edition);
        auto text = [&](const char* key) { return ini.Text(ed, key); };
        auto number = [&]<class T>(const char* key, T& v, T fallback, T (*convert)(const std::string&)) {
            std::string t = text(key);
            v = t.empty() ? fallback : convert(t);
        };
        number("GoodBad_badpct", st.GoodBad_badpct, d.GoodBad_badpct, strictSingle);
        number("GoodBad_goodpct", st.GoodBad_goodpct, d.GoodBad_goodpct, strictSingle);
        number("GoodBad_ngames", st.GoodBad_ngames, d.GoodBad_ngames, strict16);
        number("SigTestMethod", st.SigTestMethod, d.SigTestMethod, strict16);
        number("SigTestStd", st.SigTestStd, d.SigTestStd, strictNumber);
        number("SigTestMin", st.SigTestMin, d.SigTestMin, strict16);
        number("FormulaSurFilter", st.FormulaSurFilter, d.FormulaSurFilter, strictWholeSingle);

        readCommon(s, ini);

        std::string install = text("InstallFlag");
        st.InstallFlag = install.empty() ? "YES" : install;
        number("PlatFormATS", s.consensus.PlatFormATS, int16_t{0}, strict16);
        number("PlatFormOU", s.consensus.PlatFormOU, int16_t{0}, strict16);
    } catch (...) {
        ErrorInfo e = currentErrorInfo();
        s.ui().msgBox("Error occurred reading the registry, click OK to fix now",
                      platform::mb::OkOnly | platform::mb::Exclamation,
                      s.profile.FileManagerTitle + "\r" + e.description);
        SettingsComplete = 0;
    }
}

bool FMS_WriteSettings(Session& s, std::string* error) {
    const std::string& ed = s.profile.EditionCode;
    const Settings& st = s.settings;
    const ConsensusData& c = s.consensus;
    // Asked of the secret store before the file is locked: the store may
    // take its time.
    const std::string password = protectedPassword(s);
    const auto write = [&](clsIniFile& ini) {
        auto put = [&](const std::string& key, const std::string& value) { ini.Text(ed, key, value); };

        put("Version", "26.00");
        put("DataDir", storedDataDir(s.season.DataDir, s.season.DriveRoot));
        put("Formula", s.formulas.CurrentFormula.Name);
        std::string list;
        for (int i = 0; i < DatabaseMethod::Count; ++i) list += numberField(s.season.FMD_Data_Def[i]) + "|";
        put("TotDef", list + "|");
        list.clear();
        for (const FontEntry& e : s.fonts.entries) {
            list += e.Label + "|" + e.Face + "|";
            for (int16_t v : {e.Size, e.Bold, e.Italic, e.Underline}) list += numberField(v) + "|";
        }
        put("Fonts", list + "|");
        put("Default_Lines", numberField(st.Default_Lines));
        for (int n = 1; n <= kConsensusGroups; ++n) {
            const ConsensusGroup& g = c.ConsensusGroups[n];
            put(groupKey("Consensus_Number", n), numberField(memberCount(g)));
            list.clear();
            for (size_t m = 1; m < g.size(); ++m) list += g[m].Name + "|";
            put(groupKey("Consensus_Names", n), list + "|");
        }
        list.clear();
        for (int n = 1; n <= kConsensusGroups; ++n) list += c.ConsensusNames[n] + "|";
        put("ConsensusNames", list + "|");
        put("ConsensusAtLeast", std::to_string(c.ConsensusAtLeast));
        put("Unanimous", c.Unanimous != 0 ? "True" : "False");

        ini.Text(kCommonSection, "ProxyServer", st.ProxyServer);
        for (const AddressKey& a : kAddressKeys) ini.Text(kCommonSection, a.key, st.*a.value);
        ini.Text(kCommonSection, "ZembraEmail", st.ZembraEmail);
        ini.Text(kCommonSection, "ZembraPassword", password);

        put("InstallFlag", st.InstallFlag);
        put("GoodBad_badpct", generalText(st.GoodBad_badpct, 7));
        put("GoodBad_goodpct", generalText(st.GoodBad_goodpct, 7));
        put("GoodBad_ngames", std::to_string(st.GoodBad_ngames));
        put("SigTestMethod", std::to_string(st.SigTestMethod));
        put("SigTestStd", generalText(st.SigTestStd));
        put("SigTestMin", std::to_string(st.SigTestMin));
        put("FormulaSurFilter", generalText(st.FormulaSurFilter, 7));
        put("PlatFormATS", std::to_string(c.PlatFormATS));
        put("PlatFormOU", std::to_string(c.PlatFormOU));
    };
    return updateIniFile(settingsFilePath(s), write, error);
}

void FMS_ImportConsensus(Session& s, const std::string& SettingsPath) {
    try {
        clsIniFile ini;
        ini.Create(SettingsPath);
        readConsensus(ini, s.profile.EditionCode, s.consensus, nullptr);
    } catch (...) {
        ErrorInfo e = currentErrorInfo();
        s.ui().msgBox("Error occurred reading INI file", platform::mb::OkOnly | platform::mb::Exclamation,
                      s.profile.FileManagerTitle + "\r" + e.description);
    }
}

}  // namespace zb
