#include "formulas/settings.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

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

// What a read made of each value, by the name StoredValue::id gives it:
// which it came to, and which of those it found whole. One it came to and
// found missing, empty or damaged is written at the next write.
struct ReadMarks {
    std::set<std::string> reached, whole;
    void reach(const std::string& id) { reached.insert(id); }
    // Marks the value reached, and whole when `ok`; gives `ok`.
    bool found(const std::string& id, bool ok) {
        reached.insert(id);
        if (ok) whole.insert(id);
        return ok;
    }
};

std::string commonId(const std::string& key) {
    return std::string(kCommonSection) + "/" + key;
}

// The names of a list value that are there, at most `most`.
std::vector<std::string> listFields(const std::string& text, int most) {
    std::vector<std::string> fields;
    FieldList list(text);
    std::string f;
    while (static_cast<int>(fields.size()) < most && list.next(f)) fields.push_back(f);
    return fields;
}

// The consensus keys, shared by the settings reader and the import. A list
// cut short clears `complete` when one is given; `marks` learns what was
// read whole.
void readConsensus(const clsIniFile& ini, const std::string& ed, ConsensusData& c, int16_t* complete,
                   ReadMarks* marks = nullptr) {
    auto cutShort = [&] {
        if (complete) *complete = 0;
    };
    ReadMarks unmarked;
    ReadMarks& mark = marks ? *marks : unmarked;
    const std::string groupNames = ini.Text(ed, "ConsensusNames");
    const size_t namesThere = listFields(groupNames, kConsensusGroups).size();
    for (int n = 1; n <= kConsensusGroups; ++n) {
        const std::string countKey = groupKey("Consensus_Number", n);
        mark.reach(countKey);
        std::string count = ini.Text(ed, countKey);
        if (count.empty()) {
            c.ConsensusGroups[n] = emptyConsensusGroup();
            continue;
        }
        int16_t members = lenient16(count);
        if (members < 1) throw ZbError(err::SubscriptOutOfRange);
        ConsensusGroup& g = c.ConsensusGroups[n];
        g.assign(static_cast<size_t>(members) + 1, ConsensusMember{});
        FieldList names(ini.Text(ed, groupKey("Consensus_Names", n)));
        bool all = true;
        for (int m = 1; m <= members && all; ++m)
            if (!names.next(g[m].Name)) {
                cutShort();
                all = false;
            }
        mark.found(countKey, all && static_cast<size_t>(n) <= namesThere);
    }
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
    mark.reach("ConsensusAtLeast");
    c.ConsensusAtLeast = atLeast.empty() ? 0 : lenient16(atLeast);
    mark.found("ConsensusAtLeast", !atLeast.empty());
    std::string unanimous = ini.Text(ed, "Unanimous");
    mark.reach("Unanimous");
    c.Unanimous = unanimous.empty() ? 0 : strictFlag(unanimous);
    mark.found("Unanimous", !unanimous.empty());
}

// False when the list is cut short.
bool readFonts(const clsIniFile& ini, const std::string& ed, FontSettings& fonts, int16_t& complete) {
    FieldList list(ini.Text(ed, "Fonts"));
    for (int i = 0; i < kFontEntries; ++i) {
        FontEntry& e = fonts[i];
        if (!list.next(e.Label)) {
            complete = 0;
            return false;
        }
        e.Face = list.required();
        for (int16_t* v : {&e.Size, &e.Bold, &e.Italic, &e.Underline}) *v = lenient16(list.required());
    }
    return true;
}

// How the file held the password.
enum class PasswordForm { Missing, Protected, Legacy, Unreadable };

std::string readPassword(Session& s, const std::string& stored, PasswordForm& form) {
    const std::string& fallback = s.settings.DefaultCustomerPassword;
    form = PasswordForm::Missing;
    if (stored.empty()) return fallback;
    form = PasswordForm::Unreadable;
    if (stored[0] == kProtectedMarker) {
        if (stored.substr(1) != kPasswordSecretKey) return fallback;
        // The reference is whole even when the store cannot give the
        // password now (locked, another account): writing the fallback over
        // it would lose the password the store keeps.
        form = PasswordForm::Protected;
        auto secret = s.services.protect.load(kPasswordSecretKey);
        return secret ? *secret : fallback;
    }
    try {
        std::string clear = FN_Unscramble(stored, "");
        form = PasswordForm::Legacy;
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

// A password found in the older form leaves the file at once, unless
// another program has replaced it meanwhile. True when the file now holds
// a reference.
bool replaceLegacyPassword(Session& s, const std::string& legacy) {
    bool referenced = false;
    updateIniFile(settingsFilePath(s), [&](clsIniFile& ini) {
        if (ini.Text(kCommonSection, "ZembraPassword") != legacy) return;
        const std::string stored = protectedPassword(s);
        ini.Text(kCommonSection, "ZembraPassword", stored);
        referenced = !stored.empty();
    });
    return referenced;
}

void readCommon(Session& s, const clsIniFile& ini, ReadMarks& marks) {
    Settings& st = s.settings;
    for (auto [key, value] : {std::pair{"DefaultCustomerId", &st.DefaultCustomerId},
                              std::pair{"DefaultCustomerPassword", &st.DefaultCustomerPassword}}) {
        std::string v = ini.Text(kInstallationSection, key);
        if (!v.empty()) *value = v;
    }
    auto present = [&](const char* key, const std::string& value) {
        return marks.found(commonId(key), !value.empty());
    };
    std::string proxy = ini.Text(kCommonSection, "ProxyServer");
    st.ProxyServer = present("ProxyServer", proxy) ? proxy : "Null";
    for (const AddressKey& a : kAddressKeys) {
        std::string address = trim(ini.Text(kCommonSection, a.key));
        st.*a.value = present(a.key, address) ? address : a.builtIn;
    }
    std::string email = ini.Text(kCommonSection, "ZembraEmail");
    st.ZembraEmail = present("ZembraEmail", email) ? email : st.DefaultCustomerId;
    const std::string stored = ini.Text(kCommonSection, "ZembraPassword");
    PasswordForm form = PasswordForm::Missing;
    marks.reach(commonId("ZembraPassword"));
    st.ZembraPassword = readPassword(s, stored, form);
    marks.found(commonId("ZembraPassword"),
                form == PasswordForm::Protected || (form == PasswordForm::Legacy && replaceLegacyPassword(s, stored)));
}

// One value of the file in the form the writer gives it: a key, or a
// consensus group (its count and names keys, and its field of
// "ConsensusNames", which the list's own entry puts together).
struct StoredValue {
    enum class Kind { Key, Password, Group, GroupNames };
    Kind kind = Kind::Key;
    bool common = false;  // a key of COMMON, else of the edition's section
    std::string key;      // a group's count key
    int group = 0;        // 1..20 for a group
    std::string value;    // as written; the password itself for the password

    std::string id() const { return common ? commonId(key) : key; }
};

// A list value: each field and its bar, and the closing bar.
std::string joinList(const std::vector<std::string>& fields) {
    std::string list;
    for (const std::string& f : fields) list += f + "|";
    return list + "|";
}

std::string groupMembers(const ConsensusGroup& g) {
    std::vector<std::string> names;
    for (size_t m = 1; m < g.size(); ++m) names.push_back(g[m].Name);
    return joinList(names);
}

// A group as one value: its count, its names and its name.
std::string groupValue(const ConsensusData& c, int n) {
    const ConsensusGroup& g = c.ConsensusGroups[static_cast<size_t>(n)];
    return numberField(memberCount(g)) + "\n" + groupMembers(g) + "\n" + c.ConsensusNames[static_cast<size_t>(n)];
}


// Every value the file keeps for this program, in the order of the file.
std::vector<StoredValue> storedValues(const Session& s) {
    using Kind = StoredValue::Kind;
    const Settings& st = s.settings;
    const ConsensusData& c = s.consensus;
    std::vector<StoredValue> v;
    auto key = [&](const char* k, std::string value) { v.push_back({Kind::Key, false, k, 0, std::move(value)}); };
    auto common = [&](const char* k, std::string value) { v.push_back({Kind::Key, true, k, 0, std::move(value)}); };

    key("Version", "26.00");
    key("DataDir", storedDataDir(s.season.DataDir, s.season.DriveRoot));
    key("Formula", s.formulas.CurrentFormula.Name);
    std::string list;
    for (int i = 0; i < DatabaseMethod::Count; ++i) list += numberField(s.season.FMD_Data_Def[i]) + "|";
    key("TotDef", list + "|");
    list.clear();
    for (const FontEntry& e : s.fonts.entries) {
        list += e.Label + "|" + e.Face + "|";
        for (int16_t f : {e.Size, e.Bold, e.Italic, e.Underline}) list += numberField(f) + "|";
    }
    key("Fonts", list + "|");
    key("Default_Lines", numberField(st.Default_Lines));
    for (int n = 1; n <= kConsensusGroups; ++n) {
        v.push_back({Kind::Group, false, groupKey("Consensus_Number", n), n, groupValue(c, n)});
    }
    v.push_back({Kind::GroupNames, false, "ConsensusNames", 0, {}});
    key("ConsensusAtLeast", std::to_string(c.ConsensusAtLeast));
    key("Unanimous", c.Unanimous != 0 ? "True" : "False");

    common("ProxyServer", st.ProxyServer);
    for (const AddressKey& a : kAddressKeys) common(a.key, st.*a.value);
    common("ZembraEmail", st.ZembraEmail);
    v.push_back({Kind::Password, true, "ZembraPassword", 0, st.ZembraPassword});

    key("InstallFlag", st.InstallFlag);
    key("GoodBad_badpct", generalText(st.GoodBad_badpct, 7));
    key("GoodBad_goodpct", generalText(st.GoodBad_goodpct, 7));
    key("GoodBad_ngames", std::to_string(st.GoodBad_ngames));
    key("SigTestMethod", std::to_string(st.SigTestMethod));
    key("SigTestStd", generalText(st.SigTestStd));
    key("SigTestMin", std::to_string(st.SigTestMin));
    key("FormulaSurFilter", generalText(st.FormulaSurFilter, 7));
    key("PlatFormATS", std::to_string(c.PlatFormATS));
    key("PlatFormOU", std::to_string(c.PlatFormOU));
    return v;
}

// Whether this program changed the value since it last read or wrote it,
// or has not yet found it whole in the file.
bool changedHere(const SettingsSnapshot& stored, const StoredValue& v) {
    if (v.kind == StoredValue::Kind::GroupNames) return false;
    auto it = stored.values.find(v.id());
    return it == stored.values.end() || it->second != v.value;
}

// The values as read. One the read did not come to (it stopped before)
// counts as it is in memory: the file's value, unknown here, stays unless
// this program changes it or it goes missing.
void rememberRead(Session& s, const ReadMarks& marks) {
    SettingsSnapshot& stored = s.settingsAsStored;
    stored.values.clear();
    for (const StoredValue& v : storedValues(s))
        if (v.kind != StoredValue::Kind::GroupNames && (marks.whole.count(v.id()) || !marks.reached.count(v.id())))
            stored.values[v.id()] = v.value;
}

// The group without the members of that name (compared in lower case);
// the empty group when none is left.
ConsensusGroup withoutMember(const ConsensusGroup& g, const std::string& lowerName) {
    ConsensusGroup kept(1);
    for (size_t i = 1; i < g.size(); ++i)
        if (lower(g[i].Name) != lowerName) kept.push_back(g[i]);
    return kept.size() > 1 ? kept : emptyConsensusGroup();
}

// Takes a deleted formula out of every group as the file holds it.
void removeMemberOnDisk(clsIniFile& ini, const std::string& ed, const std::string& lowerName) {
    for (int n = 1; n <= kConsensusGroups; ++n) {
        const std::string countKey = groupKey("Consensus_Number", n), namesKey = groupKey("Consensus_Names", n);
        const std::string count = ini.Text(ed, countKey);
        int16_t members = 0;
        try {
            members = count.empty() ? 0 : lenient16(count);
        } catch (const ZbError&) {
            continue;  // damaged: the next read reports it
        }
        if (members < 1) continue;
        ConsensusGroup g(static_cast<size_t>(members) + 1);
        FieldList names(ini.Text(ed, namesKey));
        int m = 1;
        while (m <= members && names.next(g[static_cast<size_t>(m)].Name)) ++m;
        const ConsensusGroup kept = withoutMember(g, lowerName);
        if (groupMembers(kept) == groupMembers(g)) continue;
        ini.Text(ed, countKey, numberField(memberCount(kept)));
        ini.Text(ed, namesKey, groupMembers(kept));
    }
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
    ReadMarks marks;
    const auto read = [&] {
        clsIniFile ini;
        ini.Create(settingsFilePath(s));

        const std::string dataDir = ini.Text(ed, "DataDir");
        s.season.DataDir = dataDirOfStored(dataDir, s.season.DriveRoot);
        // A folder inside the drive root kept as a whole path (the form of
        // earlier releases) is rewritten relative to it.
        marks.found("DataDir", !dataDir.empty() && !s.season.DataDir.empty() &&
                                   storedDataDir(s.season.DataDir, s.season.DriveRoot) == dataDir);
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
        marks.found("Version", ini.Text(ed, "Version") == "26.00");

        FormulaState& fs = s.formulas;
        fs.CurrentFormula.Name = ini.Text(ed, "Formula");
        marks.reach("Formula");
        FMS_ListFormulas(s);
        if (!marks.found("Formula", fs.positionOf(fs.CurrentFormula.Name) != 0)) {
            if (fs.FormulaCount < 1) throw ZbError(err::SubscriptOutOfRange);
            fs.CurrentFormula.Name = fs.FormulaNames[1];
        }

        FieldList totDef(ini.Text(ed, "TotDef"));
        marks.reach("TotDef");
        bool whole = true;
        for (int i = 0; i < DatabaseMethod::Count; ++i) {
            std::string f;
            if (!totDef.next(f)) {
                SettingsComplete = 0;
                whole = false;
                break;
            }
            s.season.FMD_Data_Def[i] = lenient32(f);
        }
        marks.found("TotDef", whole);

        marks.reach("Fonts");
        marks.found("Fonts", readFonts(ini, ed, s.fonts, SettingsComplete));

        std::string lines = ini.Text(ed, "Default_Lines");
        marks.reach("Default_Lines");
        st.Default_Lines = lines.empty() ? 1 : lenient16(lines);
        if (!marks.found("Default_Lines", !lines.empty() && st.Default_Lines >= 1 && st.Default_Lines <= 5))
            st.Default_Lines = 1;

        readConsensus(ini, ed, s.consensus, &SettingsComplete, &marks);

        // Each takes its default when missing, in the order of the file's
        // keys, so a damaged value leaves the ones after it as they were.
        const Settings d = defaultSettings(s.profile.edition);
        auto text = [&](const char* key) { return ini.Text(ed, key); };
        auto number = [&]<class T>(const char* key, T& v, T fallback, T (*convert)(const std::string&)) {
            std::string t = text(key);
            marks.reach(key);
            v = t.empty() ? fallback : convert(t);
            marks.found(key, !t.empty());
        };
        number("GoodBad_badpct", st.GoodBad_badpct, d.GoodBad_badpct, strictSingle);
        number("GoodBad_goodpct", st.GoodBad_goodpct, d.GoodBad_goodpct, strictSingle);
        number("GoodBad_ngames", st.GoodBad_ngames, d.GoodBad_ngames, strict16);
        number("SigTestMethod", st.SigTestMethod, d.SigTestMethod, strict16);
        number("SigTestStd", st.SigTestStd, d.SigTestStd, strictNumber);
        number("SigTestMin", st.SigTestMin, d.SigTestMin, strict16);
        number("FormulaSurFilter", st.FormulaSurFilter, d.FormulaSurFilter, strictWholeSingle);

        readCommon(s, ini, marks);

        std::string install = text("InstallFlag");
        st.InstallFlag = marks.found("InstallFlag", !install.empty()) ? install : "YES";
        number("PlatFormATS", s.consensus.PlatFormATS, int16_t{0}, strict16);
        number("PlatFormOU", s.consensus.PlatFormOU, int16_t{0}, strict16);
    };
    try {
        read();
    } catch (...) {
        ErrorInfo e = currentErrorInfo();
        s.ui().msgBox("Error occurred reading the registry, click OK to fix now",
                      platform::mb::OkOnly | platform::mb::Exclamation,
                      s.profile.FileManagerTitle + "\r" + e.description);
        SettingsComplete = 0;
    }
    rememberRead(s, marks);
}

bool FMS_WriteSettings(Session& s, std::string* error) {
    using Kind = StoredValue::Kind;
    const std::string& ed = s.profile.EditionCode;
    SettingsSnapshot& stored = s.settingsAsStored;
    const std::vector<StoredValue> now = storedValues(s);
    std::vector<char> put(now.size());
    std::optional<std::string> reference;
    auto passwordReference = [&]() -> const std::string& {
        if (!reference) reference = protectedPassword(s);
        return *reference;
    };
    for (size_t i = 0; i < now.size(); ++i) {
        put[i] = changedHere(stored, now[i]);
        // Asked of the secret store before the file is locked: the store
        // may take its time.
        if (put[i] && now[i].kind == Kind::Password) passwordReference();
    }
    const auto write = [&](clsIniFile& ini) {
        const std::vector<std::string> namesThere = listFields(ini.Text(ed, "ConsensusNames"), kConsensusGroups);
        std::array<bool, kConsensusGroups + 1> groupPut{};
        for (size_t i = 0; i < now.size(); ++i) {
            const StoredValue& v = now[i];
            const std::string section = v.common ? kCommonSection : ed;
            switch (v.kind) {
                case Kind::Key:
                case Kind::Password:
                    // A value missing from the file is written whoever changed it.
                    if (!put[i]) put[i] = ini.Text(section, v.key).empty();
                    if (put[i]) ini.Text(section, v.key, v.kind == Kind::Key ? v.value : passwordReference());
                    break;
                case Kind::Group: {
                    const ConsensusGroup& g = s.consensus.ConsensusGroups[static_cast<size_t>(v.group)];
                    const std::string namesKey = groupKey("Consensus_Names", v.group);
                    if (!put[i])
                        put[i] = ini.Text(ed, v.key).empty() || ini.Text(ed, namesKey).empty() ||
                                 static_cast<size_t>(v.group) > namesThere.size();
                    if (!put[i]) break;
                    groupPut[static_cast<size_t>(v.group)] = true;
                    ini.Text(ed, v.key, numberField(memberCount(g)));
                    ini.Text(ed, namesKey, groupMembers(g));
                    break;
                }
                case Kind::GroupNames: {
                    // The names of the groups written here, the others' as
                    // the file holds them.
                    if (std::find(groupPut.begin(), groupPut.end(), true) == groupPut.end()) break;
                    std::vector<std::string> names(namesThere);
                    names.resize(kConsensusGroups);
                    for (int n = 1; n <= kConsensusGroups; ++n)
                        if (groupPut[static_cast<size_t>(n)])
                            names[static_cast<size_t>(n - 1)] = s.consensus.ConsensusNames[n];
                    ini.Text(ed, v.key, joinList(names));
                    break;
                }
            }
        }
        for (const std::string& formula : stored.removedMembers) removeMemberOnDisk(ini, ed, formula);
    };
    if (!updateIniFile(settingsFilePath(s), write, error)) return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (put[i]) stored.values[now[i].id()] = now[i].value;
    stored.removedMembers.clear();
    return true;
}

void FMS_RemoveConsensusMember(Session& s, const std::string& formula) {
    SettingsSnapshot& stored = s.settingsAsStored;
    const std::string gone = lower(formula);
    const std::vector<StoredValue> before = storedValues(s);
    for (const StoredValue& v : before) {
        if (v.kind != StoredValue::Kind::Group) continue;
        ConsensusGroup& g = s.consensus.ConsensusGroups[static_cast<size_t>(v.group)];
        ConsensusGroup kept = withoutMember(g, gone);
        if (groupMembers(kept) == groupMembers(g)) continue;
        const bool unsaved = changedHere(stored, v);
        g = std::move(kept);
        // Changed here by the removal only: the file's group loses the
        // member at the write, and this copy is not written over it.
        if (!unsaved) stored.values[v.id()] = groupValue(s.consensus, v.group);
    }
    stored.removedMembers.push_back(gone);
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
