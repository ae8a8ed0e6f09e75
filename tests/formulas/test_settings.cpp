/*
 * Tests how a session's settings travel to the settings file and back, and what the reader does
 * with missing, damaged or shared data. A typical test writes a full file from one fixture,
 * changes a few keys directly through clsIniFile, reads the file again and looks at the session,
 * the two result flags and the message boxes that were raised. A second fixture built on the first
 * shares its files and its secret store, which is how other editions and other running copies are
 * played. Formula files must exist before a read, because the current formula is chosen from those
 * listed in the data folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fixtures/formula_fixtures.h"
#include "fixtures/lock_holder.h"
#include "formulas/formula_files.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"
#include "season/fn_text.h"
#include "season/text.h"

using namespace zb;
using zb::test::FormulaFixture;
using zb::test::readText;
using zb::test::writeText;

namespace {

// The tests expect 0 or -1 in these flags, so the starting value of 99 shows up if a read leaves
// one unset.
struct Flags {
    int16_t complete = 99;
    int16_t dataDir = 99;
};

Flags readSettings(FormulaFixture& fx) {
    Flags f;
    FMS_ReadSettings(fx.session, f.complete, f.dataDir);
    return f;
}

// The body is a bare "x", not a formula. It is enough because reading the settings picks the
// current formula by the names listed in the folder.
void addFormulas(FormulaFixture& fx, std::initializer_list<const char*> names) {
    for (const char* n : names) writeText(fx.dataFile(std::string(n) + "." + fx.session.profile.FormulaExt), "x");
}

// Sets keys of the fixture's settings file, creating it when needed.
void setKeys(FormulaFixture& fx, const std::string& section,
             std::initializer_list<std::pair<const char*, std::string>> keys) {
    clsIniFile ini;
    ini.Create(fx.settingsFile());
    for (const auto& [k, v] : keys) ini.Text(section, k, v);
    // ASSERT_TRUE works here because the function returns void, but a failure leaves only this
    // helper; the calling test carries on.
    ASSERT_TRUE(ini.save());
}

// Opens the file anew on each call, so the answer is what stands on disk at that moment, not what
// a session holds in memory.
std::string iniValue(FormulaFixture& fx, const std::string& section, const std::string& key) {
    clsIniFile ini;
    ini.Create(fx.settingsFile());
    return ini.Text(section, key);
}

// A session whose every setting differs from the defaults.
void setEverything(Session& s) {
    s.season.DataDir = s.season.SettingsDir + "../STATS/";
    s.formulas.CurrentFormula.Name = "BETA";
    // The slots get 100 to 119, a different number in each, so that a swapped or shifted slot
    // shows. Balanced_Flag then overwrites the slot with index 6, which is why the stored list has
    // -1 where 106 would stand.
    for (int i = 0; i < DatabaseMethod::Count; ++i) s.season.FMD_Data_Def[i] = 100 + i;
    s.season.FMD_Data_Def.Balanced_Flag = -1;
    s.fonts[0] = {"Screen Titles", "DejaVu Sans", 16, -1, 1, 0};
    s.fonts[6].Underline = -1;
    s.settings.Default_Lines = 4;
    // Slot 0 of a group is an empty placeholder and the members count from 1. The number stored
    // with a group is therefore its size less one: three slots here are written as 2.
    s.consensus.ConsensusGroups[1] = {{}, {"ALPHA"}, {"BETA"}};
    s.consensus.ConsensusGroups[20] = {{}, {"ALPHA"}, {"BETA"}, {"GAMMA"}};
    s.consensus.ConsensusNames[1] = "Sides";
    s.consensus.ConsensusNames[20] = "";
    s.consensus.ConsensusAtLeast = 3;
    s.consensus.Unanimous = -1;
    s.consensus.PlatFormATS = 1;
    s.consensus.PlatFormOU = 20;
    // 0.25 and 0.8125 are exact in binary, so after the trip through text they can be compared for
    // equality without a tolerance.
    s.settings.GoodBad_badpct = 0.25f;
    s.settings.GoodBad_goodpct = 0.8125f;
    s.settings.GoodBad_ngames = 10;
    s.settings.SigTestMethod = 2;
    s.settings.SigTestStd = 2.5;
    s.settings.SigTestMin = 5;
    s.settings.FormulaSurFilter = 7;
    s.settings.InstallFlag = "NO";
    s.settings.ProxyServer = "proxy.example.com:8080:1";
    s.settings.ServerHost = "http://127.0.0.1:8080";
    s.settings.MakerSiteAddress = "https://www.maker.org";
    s.settings.ScoresSiteAddress = "https://scores.org/";
    s.settings.TextScoresAddress = "https://scores.org/text";
    s.settings.ForumAddress = "https://scores.org/forum";
    s.settings.ZembraEmail = "me@example.com";
    s.settings.ZembraPassword = "s3cret pass";
}

}  // namespace

TEST(SettingsFile, MissingFileStopsAtOnceChangingOnlyDataDir) {
    FormulaFixture fx;
    fx.session.settings.Default_Lines = 3;
    fx.session.formulas.CurrentFormula.Name = "KEEP";
    Flags f = readSettings(fx);
    EXPECT_EQ(f.complete, 0);
    EXPECT_EQ(f.dataDir, 0);
    // The fixture starts with a data folder set, so the empty string shows that the read cleared
    // it before giving up. The values planted above are left alone.
    EXPECT_EQ(fx.session.season.DataDir, "");
    EXPECT_EQ(fx.session.settings.Default_Lines, 3);
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Name, "KEEP");
    EXPECT_TRUE(fx.fake.ui.boxes.empty());
}

TEST(SettingsFile, OnlyDataDirGivesEveryDefault) {
    const std::pair<Edition, int16_t> games[] = {
        {Edition::PF, 18}, {Edition::CF, 12}, {Edition::CB, 30}, {Edition::PB, 80}, {Edition::PH, 80}};
    for (const auto& [edition, ngames] : games) {
        FormulaFixture fx(edition);
        addFormulas(fx, {"GAMMA", "ALPHA"});
        // With this single key in the section the read counts as incomplete, yet it raises no
        // message: a missing key is not an error, a damaged one is.
        setKeys(fx, fx.session.profile.EditionCode, {{"DataDir", fx.session.season.DataDir}});
        // These planted values tell the two kinds of missing key apart. The request method and the
        // font face keep what the session had, while the consensus group and the game count are
        // put back to their defaults.
        fx.session.season.FMD_Data_Def.Request_Method = 3;
        fx.session.fonts[0].Face = "Kept";
        fx.session.consensus.ConsensusGroups[2] = {{}, {"X"}, {"Y"}};
        fx.session.settings.GoodBad_ngames = 1;

        Flags f = readSettings(fx);
        EXPECT_EQ(f.complete, 0);
        EXPECT_EQ(f.dataDir, -1);
        const Session& s = fx.session;
        // GAMMA was written first, so the choice of ALPHA does not follow the order in which the
        // files were made.
        EXPECT_EQ(s.formulas.CurrentFormula.Name, "ALPHA");
        EXPECT_EQ(s.season.FMD_Data_Def.Request_Method, 3);
        EXPECT_EQ(s.fonts[0].Face, "Kept");
        // A group reset to its default still has two slots: the placeholder at index 0 and one
        // member with an empty name.
        EXPECT_EQ(s.consensus.ConsensusGroups[2].size(), 2u);
        EXPECT_EQ(s.consensus.ConsensusGroups[2][1].Name, "");
        EXPECT_EQ(s.consensus.ConsensusNames[20], "No Name");
        EXPECT_EQ(s.settings.Default_Lines, 1);
        EXPECT_EQ(s.settings.GoodBad_ngames, ngames);
        EXPECT_FLOAT_EQ(s.settings.GoodBad_badpct, 0.33333f);
        EXPECT_FLOAT_EQ(s.settings.GoodBad_goodpct, 0.66666f);
        EXPECT_EQ(s.settings.SigTestMethod, 1);
        EXPECT_EQ(s.settings.SigTestStd, 2.0);
        EXPECT_EQ(s.settings.SigTestMin, 0);
        EXPECT_EQ(s.settings.FormulaSurFilter, 0);
        EXPECT_EQ(s.settings.InstallFlag, "YES");
        EXPECT_EQ(s.settings.ProxyServer, "Null");
        EXPECT_EQ(s.settings.ServerHost, "https://stats.zembra.invalid");
        EXPECT_EQ(s.settings.MakerSiteAddress, "https://www.zembra.example");
        EXPECT_EQ(s.settings.ScoresSiteAddress, "https://scores.example/");
        EXPECT_EQ(s.settings.TextScoresAddress, "https://scores.example/text-scores");
        EXPECT_EQ(s.settings.ForumAddress, "https://scores.example/forums/zembra");
        EXPECT_EQ(s.settings.ZembraEmail, "Zeved");
        EXPECT_EQ(s.settings.ZembraPassword, "Zeved");
        EXPECT_EQ(s.consensus.ConsensusAtLeast, 0);
        EXPECT_EQ(s.consensus.Unanimous, 0);
        EXPECT_TRUE(fx.fake.ui.boxes.empty());
    }
}

TEST(SettingsFile, EveryValueSurvivesWriteAndRead) {
    FormulaFixture writer;
    addFormulas(writer, {"ALPHA", "BETA"});
    setEverything(writer.session);
    ASSERT_TRUE(FMS_WriteSettings(writer.session));

    // Lists end with two bars; negative flags keep their sign.
    EXPECT_EQ(iniValue(writer, "PFV", "TotDef"),
              "100|101|102|103|104|105|-1|107|108|109|110|111|112|113|114|115|116|117|118|119||");
    // Each name is closed by a bar and the list by one more. Group 2 was never filled, so its
    // single blank member gives "" and a bar, then the closing bar: "||" with a number of 1.
    EXPECT_EQ(iniValue(writer, "PFV", "Consensus_Names1"), "ALPHA|BETA||");
    EXPECT_EQ(iniValue(writer, "PFV", "Consensus_Number2"), "1");
    EXPECT_EQ(iniValue(writer, "PFV", "Consensus_Names2"), "||");
    EXPECT_EQ(iniValue(writer, "PFV", "Version"), "26.00");
    EXPECT_EQ(iniValue(writer, "PFV", "GoodBad_goodpct"), "0.8125");
    EXPECT_EQ(iniValue(writer, "PFV", "Unanimous"), "True");
    EXPECT_EQ(iniValue(writer, "COMMON", "ProxyServer"), "proxy.example.com:8080:1");

    // The reader has its own session but the writer's files and secret store. The values it ends
    // up with must therefore have passed through storage, the password included.
    FormulaFixture reader(Edition::PF, writer);
    Flags f = readSettings(reader);
    EXPECT_EQ(f.complete, -1);
    EXPECT_EQ(f.dataDir, -1);
    const Session& a = writer.session;
    const Session& b = reader.session;
    EXPECT_EQ(b.season.DataDir, a.season.DataDir);
    EXPECT_EQ(b.formulas.CurrentFormula.Name, "BETA");
    for (int i = 0; i < DatabaseMethod::Count; ++i) EXPECT_EQ(b.season.FMD_Data_Def[i], a.season.FMD_Data_Def[i]);
    for (int i = 0; i < kFontEntries; ++i) {
        EXPECT_EQ(b.fonts[i].Label, a.fonts[i].Label);
        EXPECT_EQ(b.fonts[i].Face, a.fonts[i].Face);
        EXPECT_EQ((std::array{b.fonts[i].Size, b.fonts[i].Bold, b.fonts[i].Italic, b.fonts[i].Underline}),
                  (std::array{a.fonts[i].Size, a.fonts[i].Bold, a.fonts[i].Italic, a.fonts[i].Underline}));
    }
    EXPECT_EQ(b.settings.Default_Lines, 4);
    for (int n = 1; n <= kConsensusGroups; ++n) {
        ASSERT_EQ(b.consensus.ConsensusGroups[n].size(), a.consensus.ConsensusGroups[n].size()) << n;
        // Starts at 1 because slot 0 is the placeholder and is not stored.
        for (size_t m = 1; m < a.consensus.ConsensusGroups[n].size(); ++m)
            EXPECT_EQ(b.consensus.ConsensusGroups[n][m].Name, a.consensus.ConsensusGroups[n][m].Name);
        EXPECT_EQ(b.consensus.ConsensusNames[n], a.consensus.ConsensusNames[n]);
    }
    EXPECT_EQ(b.consensus.ConsensusAtLeast, 3);
    EXPECT_EQ(b.consensus.Unanimous, -1);
    EXPECT_EQ(b.consensus.PlatFormATS, 1);
    EXPECT_EQ(b.consensus.PlatFormOU, 20);
    EXPECT_EQ(b.settings.GoodBad_badpct, 0.25f);
    EXPECT_EQ(b.settings.GoodBad_goodpct, 0.8125f);
    EXPECT_EQ(b.settings.GoodBad_ngames, 10);
    EXPECT_EQ(b.settings.SigTestMethod, 2);
    EXPECT_EQ(b.settings.SigTestStd, 2.5);
    EXPECT_EQ(b.settings.SigTestMin, 5);
    EXPECT_EQ(b.settings.FormulaSurFilter, 7);
    EXPECT_EQ(b.settings.InstallFlag, "NO");
    EXPECT_EQ(b.settings.ProxyServer, a.settings.ProxyServer);
    EXPECT_EQ(b.settings.ServerHost, "http://127.0.0.1:8080");
    EXPECT_EQ(iniValue(writer, "COMMON", "MakerSite"), "https://www.maker.org");
    EXPECT_EQ(iniValue(writer, "COMMON", "ScoresSite"), "https://scores.org/");
    EXPECT_EQ(iniValue(writer, "COMMON", "TextScoresPage"), "https://scores.org/text");
    EXPECT_EQ(iniValue(writer, "COMMON", "ForumPage"), "https://scores.org/forum");
    EXPECT_EQ(b.settings.MakerSiteAddress, "https://www.maker.org");
    EXPECT_EQ(b.settings.ScoresSiteAddress, "https://scores.org/");
    EXPECT_EQ(b.settings.TextScoresAddress, "https://scores.org/text");
    EXPECT_EQ(b.settings.ForumAddress, "https://scores.org/forum");
    EXPECT_EQ(b.settings.ZembraEmail, "me@example.com");
    EXPECT_EQ(b.settings.ZembraPassword, "s3cret pass");
    EXPECT_TRUE(reader.fake.ui.boxes.empty());
}

TEST(SettingsFile, TotDefCutShortKeepsTheRest) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    // A full write first puts the other keys in place, so the incomplete flag checked below can
    // come only from the list that is cut short afterwards.
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    std::string nineteen;
    for (int i = 0; i < 19; ++i) nineteen += std::to_string(i + 1) + "|";
    setKeys(fx, "PFV", {{"DataDir", fx.session.season.DataDir}, {"TotDef", nineteen}});
    // The list holds 1 to 19 for twenty slots. Slot 18 receives 19, and slot 19 has no entry, so
    // it must keep the 77 planted here.
    fx.session.season.FMD_Data_Def[19] = 77;
    Flags f = readSettings(fx);
    EXPECT_EQ(f.complete, 0);
    EXPECT_EQ(fx.session.season.FMD_Data_Def[0], 1);
    EXPECT_EQ(fx.session.season.FMD_Data_Def[18], 19);
    EXPECT_EQ(fx.session.season.FMD_Data_Def[19], 77);
}

TEST(SettingsFile, DefaultLinesOutOfRangeReadsAsOne) {
    const std::pair<const char*, int16_t> cases[] = {{"7", 1}, {"0", 1}, {"-2", 1}, {"x", 1},
                                                     {"4.5", 4}, {"3", 3}, {"5", 5}, {"2 sets", 2}};
    // The leading whole number counts: "2 sets" gives 2 and "4.5" gives 4. Text without one, and
    // the values 0, -2 and 7, fall back to 1. The read stays complete either way, so a bad line
    // count is corrected without being reported.
    for (const auto& [text, lines] : cases) {
        FormulaFixture fx;
        addFormulas(fx, {"ALPHA"});
        ASSERT_TRUE(FMS_WriteSettings(fx.session));
        setKeys(fx, "PFV", {{"DataDir", fx.session.season.DataDir}, {"Default_Lines", text}});
        Flags f = readSettings(fx);
        EXPECT_EQ(fx.session.settings.Default_Lines, lines) << text;
        EXPECT_EQ(f.complete, -1) << text;
    }
}

TEST(SettingsFile, ConsensusListsCutShortOrSplitByABar) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    std::string twentyOne;
    for (int n = 1; n <= 21; ++n) twentyOne += "G" + std::to_string(n) + "|";
    // Cutting three characters takes "G1|" off the front, so the names list runs Odd, One, G2 to
    // G21: 22 entries for 20 names. From the third on, entry n is G(n-1), which puts G19 in place
    // 20 and leaves G20 and G21 over.
    setKeys(fx, "PFV",
            {{"DataDir", fx.session.season.DataDir},
             {"Consensus_Number2", "3"},
             {"Consensus_Names2", "A|B"},  // the last name lacks its bar
             {"Consensus_Number3", "2"},
             {"Consensus_Names3", "C|D||"},
             {"ConsensusNames", "Odd|One" + std::string("|") + twentyOne.substr(3)}});
    Flags f = readSettings(fx);
    EXPECT_EQ(f.complete, 0);
    const auto& g = fx.session.consensus.ConsensusGroups;
    // The stored number sets the size, not the names found: 3 gives four slots with the
    // placeholder. "A" is closed by its bar and is taken; "B" is not, so it and the third member
    // stay blank.
    ASSERT_EQ(g[2].size(), 4u);
    EXPECT_EQ(g[2][1].Name, "A");
    EXPECT_EQ(g[2][2].Name, "");
    EXPECT_EQ(g[2][3].Name, "");
    ASSERT_EQ(g[3].size(), 3u);
    EXPECT_EQ(g[3][2].Name, "D");
    // "Odd|One" was one name: the names after it shift and the last drops.
    const auto& names = fx.session.consensus.ConsensusNames;
    EXPECT_EQ(names[1], "Odd");
    EXPECT_EQ(names[2], "One");
    EXPECT_EQ(names[3], "G2");
    EXPECT_EQ(names[20], "G19");
}

TEST(SettingsFile, DamagedValueIsReportedAndKeepsWhatFollows) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    setKeys(fx, "PFV",
            {{"DataDir", fx.session.season.DataDir},
             {"GoodBad_badpct", "0.2"},
             {"GoodBad_ngames", "eighteen"},
             {"SigTestMin", "9"}});
    // Differs from the 9 in the file, to show where the read stops. The percentage is taken before
    // the bad game count is met, and this value, which comes after it, is never reached.
    fx.session.settings.SigTestMin = 4;
    Flags f = readSettings(fx);
    EXPECT_EQ(f.complete, 0);
    EXPECT_EQ(f.dataDir, -1);
    EXPECT_FLOAT_EQ(fx.session.settings.GoodBad_badpct, 0.2f);
    EXPECT_EQ(fx.session.settings.SigTestMin, 4);
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(fx.fake.ui.boxes[0].text, "Error occurred reading the registry, click OK to fix now");
    EXPECT_EQ(fx.fake.ui.boxes[0].flags, platform::mb::OkOnly | platform::mb::Exclamation);
    // The title carries the program name, a carriage return and then the text of the error that
    // ended the read.
    EXPECT_EQ(fx.fake.ui.boxes[0].title, "Zembra File Manager\rType mismatch");

    // Other read errors of the same kind.
    const std::pair<const char*, std::string> damaged[] = {
        {"Fonts", "Screen Titles|MS Sans Serif|14|"},
        {"Consensus_Number4", "0"},
        {"Unanimous", "maybe"},
    };
    // A font entry that ends early, a group number below one and a word that is no truth value
    // each end the read. A new fixture per case keeps the box count to that one fault.
    for (const auto& [key, value] : damaged) {
        FormulaFixture other;
        addFormulas(other, {"ALPHA"});
        ASSERT_TRUE(FMS_WriteSettings(other.session));
        setKeys(other, "PFV", {{"DataDir", other.session.season.DataDir}, {key, value}});
        EXPECT_EQ(readSettings(other).complete, 0) << key;
        EXPECT_EQ(other.fake.ui.boxes.size(), 1u) << key;
    }
}

TEST(SettingsFile, CurrentFormulaMustBeListed) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA", "BETA"});
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    setKeys(fx, "PFV", {{"DataDir", fx.session.season.DataDir}, {"Formula", "BETA"}});
    readSettings(fx);
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Name, "BETA");
    // Changes this key alone; the DataDir set before stays in the file. "beta" matches no listed
    // name, so the first formula takes its place, as it does when the key is missing.
    setKeys(fx, "PFV", {{"Formula", "beta"}});  // compared with case
    readSettings(fx);
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Name, "ALPHA");

    // With no formula files there is nothing to fall back on, and that is an error with a message,
    // unlike a name that is merely not listed.
    FormulaFixture empty;
    setKeys(empty, "PFV", {{"DataDir", empty.session.season.DataDir}});
    EXPECT_EQ(readSettings(empty).complete, 0);
    EXPECT_EQ(empty.fake.ui.boxTexts(),
              (std::vector<std::string>{"Error occurred reading the registry, click OK to fix now"}));
}

TEST(SettingsFile, TwoEditionsShareTheFileAndLoseNothing) {
    FormulaFixture pf;
    // A comment line and two sections that the settings code does not write itself; they must come
    // through the writes of both editions untouched.
    writeText(pf.settingsFile(), "; kept\r\n[Installation]\r\nDefaultCustomerId=shop\r\n\r\n[OTHER]\r\nKey=1\r\n");
    addFormulas(pf, {"ALPHA"});
    pf.session.settings.Default_Lines = 2;
    ASSERT_TRUE(FMS_WriteSettings(pf.session));

    FormulaFixture cb(Edition::CB, pf);
    cb.session.settings.Default_Lines = 5;
    cb.session.settings.ProxyServer = "cbproxy:80:0";
    ASSERT_TRUE(FMS_WriteSettings(cb.session));

    std::string text = readText(pf.settingsFile());
    // rfind with position 0 tests whether the text begins with this string, so the earlier content
    // must still open the file byte for byte, with new sections placed after it.
    EXPECT_EQ(text.rfind("; kept\r\n[Installation]\r\nDefaultCustomerId=shop\r\n\r\n[OTHER]\r\nKey=1\r\n", 0), 0u);
    EXPECT_EQ(iniValue(pf, "PFV", "Default_Lines"), "2");
    EXPECT_EQ(iniValue(pf, "CBV", "Default_Lines"), "5");
    EXPECT_EQ(iniValue(pf, "COMMON", "ProxyServer"), "cbproxy:80:0");  // the last writer wins
    EXPECT_EQ(iniValue(pf, "Installation", "DefaultCustomerId"), "shop");

    // Writing again changes values in place: one section of each.
    ASSERT_TRUE(FMS_WriteSettings(pf.session));
    std::string again = readText(pf.settingsFile());
    size_t first = again.find("[PFV]");
    EXPECT_EQ(again.find("[PFV]", first + 1), std::string::npos);
    // The second write by the first edition puts its own proxy value back into COMMON, so the
    // texts may differ; an equal number of lines shows that no key was added twice.
    EXPECT_EQ(splitLines(again).size(), splitLines(text).size());
}

TEST(SettingsFile, InstallationDefaultsServeAMissingAccount) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    // These keys supply the account when COMMON has none. Without them the same read gives the
    // default "Zeved" for both values.
    setKeys(fx, "Installation", {{"DefaultCustomerId", "dealer"}, {"DefaultCustomerPassword", "dealer-pass"}});
    setKeys(fx, "PFV", {{"DataDir", fx.session.season.DataDir}});
    readSettings(fx);
    EXPECT_EQ(fx.session.settings.ZembraEmail, "dealer");
    EXPECT_EQ(fx.session.settings.ZembraPassword, "dealer-pass");
}

TEST(SettingsFile, PasswordIsKeptInTheSecretStoreOnly) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    fx.session.settings.ZembraPassword = "abc";
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    std::string text = readText(fx.settingsFile());
    EXPECT_EQ(text.find("abc"), std::string::npos);
    // The scrambled form is looked for as well, since hiding the password that way in the file
    // would pass the plain search above.
    EXPECT_EQ(text.find(FN_Scramble("abc", "")), std::string::npos);
    // The file keeps a reference: an at sign followed by the key under which the secret store
    // holds the password.
    EXPECT_EQ(iniValue(fx, "COMMON", "ZembraPassword"), "@COMMON/ZembraPassword");
    EXPECT_EQ(fx.fake.protect.load("COMMON/ZembraPassword"), "abc");

    // The secret store lost it (another account, a session-only store):
    // the password reads as missing.
    fx.fake.protect.remove("COMMON/ZembraPassword");
    readSettings(fx);
    EXPECT_EQ(fx.session.settings.ZembraPassword, "Zeved");

    // A reference to anything else is not followed.
    fx.fake.protect.store("elsewhere", "other");
    // The store does hold a value under this key, so a password of "other" would show that the
    // reference had been followed.
    setKeys(fx, "COMMON", {{"ZembraPassword", "@elsewhere"}});
    readSettings(fx);
    EXPECT_EQ(fx.session.settings.ZembraPassword, "Zeved");
}

// The password goes to the secret store, which the programs of one user
// share, only when this program changed it: another program's new
// password is not put back by a write that did not touch it, and a
// reference the store cannot answer now is left for it.
TEST(SettingsFile, PasswordGoesToTheSecretStoreOnlyWhenChangedHere) {
    FormulaFixture a;
    addFormulas(a, {"ALPHA"});
    a.session.settings.ZembraPassword = "first";
    ASSERT_TRUE(FMS_WriteSettings(a.session));
    FormulaFixture b(Edition::PF, a);  // another copy
    readSettings(a);
    readSettings(b);
    EXPECT_EQ(b.session.settings.ZembraPassword, "first");
    test::TestProtect& store = a.fake.protect;
    // Counts the store operations so far. The checks below compare against it, because the stored
    // value alone could not tell a repeated store of the same password from none.
    const int before = store.stores;

    b.session.settings.ZembraPassword = "second";
    ASSERT_TRUE(FMS_WriteSettings(b.session));
    EXPECT_EQ(store.stores, before + 1);
    // Changes another setting so that this session has something to write while its password is
    // still "first". Storing that would undo the "second" just saved by the other copy.
    a.session.settings.SigTestMin = 3;
    ASSERT_TRUE(FMS_WriteSettings(a.session));
    EXPECT_EQ(store.stores, before + 1);
    EXPECT_EQ(store.load(kPasswordSecretKey), "second");

    a.session.settings.ZembraPassword = "third";
    ASSERT_TRUE(FMS_WriteSettings(a.session));
    EXPECT_EQ(store.stores, before + 2);
    EXPECT_EQ(store.load(kPasswordSecretKey), "third");

    store.remove(kPasswordSecretKey);
    readSettings(a);
    EXPECT_EQ(a.session.settings.ZembraPassword, "Zeved");
    // The session now holds the default "Zeved" because the store had no answer. The write must
    // neither store that word as a password nor replace the reference, so the count stays and the
    // reference still stands in the file.
    a.session.settings.SigTestMin = 4;
    ASSERT_TRUE(FMS_WriteSettings(a.session));
    EXPECT_EQ(store.stores, before + 2);
    EXPECT_EQ(iniValue(a, "COMMON", "ZembraPassword"), "@COMMON/ZembraPassword");
}

TEST(SettingsFile, OlderHexPasswordIsReadOnceAndReplaced) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    // The older form is the password's bytes in hex: 61, 62 and 63 are a, b and c. Reading it also
    // writes, since the value moves to the secret store and the file is left with the reference,
    // so a second read takes the usual way.
    setKeys(fx, "COMMON", {{"ZembraPassword", "616263"}});
    Flags f = readSettings(fx);
    EXPECT_EQ(f.complete, -1);
    EXPECT_EQ(fx.session.settings.ZembraPassword, "abc");
    EXPECT_EQ(iniValue(fx, "COMMON", "ZembraPassword"), "@COMMON/ZembraPassword");
    EXPECT_EQ(fx.fake.protect.load("COMMON/ZembraPassword"), "abc");

    // A value that is neither form reads as missing, without a read error.
    setKeys(fx, "COMMON", {{"ZembraPassword", "not hex"}});
    f = readSettings(fx);
    EXPECT_EQ(f.complete, -1);
    EXPECT_EQ(fx.session.settings.ZembraPassword, "Zeved");
}

// Two editions writing their settings at once, again and again: each
// write holds the file's lock from its read to its rename, so neither puts
// back the other's keys as they were, and the last write of each stands.
TEST(SettingsFile, TwoEditionsWritingAtOnceLoseNoWrite) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        FormulaFixture pf;
        addFormulas(pf, {"ALPHA"});
        // Made before the fork, so that both children work on the same settings file.
        FormulaFixture cb(Edition::CB, pf);
        std::vector<pid_t> children;
        for (FormulaFixture* fx : {&pf, &cb}) {
            // Separate processes are used, each with its own copy of the session, so they meet
            // only in the file. The child leaves through _exit, which skips destructors and exit
            // handlers; otherwise it would tear down fixtures the parent still needs.
            const pid_t child = ::fork();
            if (child == 0) {
                for (int16_t n = 1; n <= 40; ++n) {
                    fx->session.settings.SigTestMin = n;
                    if (!FMS_WriteSettings(fx->session)) ::_exit(1);
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // Each child ends by writing 40. If one had put back a section as it read it before the
        // other's last write, that section would show a lower number.
        EXPECT_EQ(iniValue(pf, "PFV", "SigTestMin"), "40");
        EXPECT_EQ(iniValue(pf, "CBV", "SigTestMin"), "40");
    }
}

// While another program holds the settings file's lock past the wait,
// nothing is written and the refusal says why.
TEST(SettingsFile, AWriteWhileAnotherProgramHoldsTheFileWritesNothing) {
    const test::ShortLockWait wait;
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    const std::string before = readText(fx.settingsFile());
    // The holder is given the settings folder, as is the text of the refusal, not the path of the
    // file itself.
    test::LockHolder other(fx.session.season.SettingsDir);
    fx.session.settings.SigTestMin = 9;
    std::string error;
    EXPECT_FALSE(FMS_WriteSettings(fx.session, &error));
    EXPECT_EQ(error, anotherProgramSavingText(fx.session.season.SettingsDir));
    EXPECT_EQ(readText(fx.settingsFile()), before);
    other.release();
    // The refused write leaves the session as it was, so after the release the same call succeeds
    // and the 9 still reaches the file.
    EXPECT_TRUE(FMS_WriteSettings(fx.session));
    EXPECT_EQ(iniValue(fx, "PFV", "SigTestMin"), "9");
}

TEST(SettingsFile, FailedWriteIsReported) {
    FormulaFixture fx;
    // The write does not create a missing folder; it returns false and fills in the error text.
    fx.session.season.SettingsDir = fx.drive + "No Such Folder/";
    std::string error;
    EXPECT_FALSE(FMS_WriteSettings(fx.session, &error));
    EXPECT_FALSE(error.empty());
}

TEST(SettingsFile, LongListsAreReadWhole) {
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    // Starts with the placeholder slot, so 400 members make 401 slots and the last, at index 400,
    // is "FORMULA NUMBER 399".
    ConsensusGroup big(1);
    for (int m = 0; m < 400; ++m) big.push_back({"FORMULA NUMBER " + std::to_string(m)});
    fx.session.consensus.ConsensusGroups[5] = big;
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    // Makes sure the list is long enough to mean something: its names and bars come to about 7,500
    // characters, far past 2048.
    ASSERT_GT(iniValue(fx, "PFV", "Consensus_Names5").size(), 2048u);
    FormulaFixture reader(Edition::PF, fx);
    EXPECT_EQ(readSettings(reader).complete, -1);
    ASSERT_EQ(reader.session.consensus.ConsensusGroups[5].size(), 401u);
    EXPECT_EQ(reader.session.consensus.ConsensusGroups[5][400].Name, "FORMULA NUMBER 399");
}

TEST(ConsensusImport, TakesTheGroupsOfAnotherSettingsFile) {
    FormulaFixture fx;
    std::string old = fx.drive + "old.ini";
    writeText(old,
              "[PFV]\r\nConsensus_Number1=2\r\nConsensus_Names1=ALPHA|BETA||\r\n"
              "Consensus_Number2=3\r\nConsensus_Names2=ONLY|\r\n"
              "ConsensusNames=First|Second|\r\nConsensusAtLeast=2\r\nUnanimous=True\r\n"
              "[CFV]\r\nConsensusAtLeast=9\r\n");
    fx.session.consensus.ConsensusNames[3] = "Before";
    // The edition's own section counts, so the 9 under CFV is ignored. Group 2 asks for three
    // members but names one, which leaves two blank, and group 3, absent from the file, is reset.
    // None of this raises a message.
    FMS_ImportConsensus(fx.session, old);
    const ConsensusData& c = fx.session.consensus;
    ASSERT_EQ(c.ConsensusGroups[1].size(), 3u);
    EXPECT_EQ(c.ConsensusGroups[1][2].Name, "BETA");
    ASSERT_EQ(c.ConsensusGroups[2].size(), 4u);
    EXPECT_EQ(c.ConsensusGroups[2][1].Name, "ONLY");
    EXPECT_EQ(c.ConsensusGroups[3].size(), 2u);
    EXPECT_EQ(c.ConsensusNames[1], "First");
    EXPECT_EQ(c.ConsensusNames[2], "Second");
    EXPECT_EQ(c.ConsensusNames[3], "Before");  // the names list stopped there
    EXPECT_EQ(c.ConsensusAtLeast, 2);
    EXPECT_EQ(c.Unanimous, -1);
    EXPECT_TRUE(fx.fake.ui.boxes.empty());

    // A missing file is not an error here: the groups, names and counts go back to their defaults,
    // replacing what the import before had brought in.
    FMS_ImportConsensus(fx.session, fx.drive + "missing.ini");
    EXPECT_EQ(c.ConsensusGroups[1].size(), 2u);
    EXPECT_EQ(c.ConsensusNames[1], "No Name");
    EXPECT_EQ(c.ConsensusAtLeast, 0);
    EXPECT_EQ(c.Unanimous, 0);

    writeText(old, "[PFV]\r\nConsensus_Number1=1\r\nConsensus_Names1=ALPHA||\r\nConsensus_Number2=-1\r\n");
    FMS_ImportConsensus(fx.session, old);
    // Group 1 is read before the number -1 of group 2 ends the import, so it keeps what was read
    // up to there.
    EXPECT_EQ(c.ConsensusGroups[1][1].Name, "ALPHA");
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(fx.fake.ui.boxes[0].text, "Error occurred reading INI file");
    EXPECT_EQ(fx.fake.ui.boxes[0].title, "Zembra File Manager\rSubscript out of range");
}

// The data folder as the settings file keeps it: inside the drive root
// relative to it, so that a drive copied or moved elsewhere keeps to its
// own data; any other folder as its whole path. A relative value is read
// against this start's drive root and may not lead out of it.
TEST(SettingsFile, DataDirInsideTheDriveIsKeptRelativeToItsRoot) {
    const std::string root = "/drives/one/";
    // "/drives/oneandmore/" begins with the same letters as the root but is another folder, so the
    // match has to end at a slash. The root itself is kept as "./", since an empty value could not
    // be told from none.
    const std::pair<const char*, const char*> stored[] = {
        {"/drives/one/STATS/", "STATS/"},
        {"/drives/one/Zembra 2021/../STATS/", "STATS/"},
        {"/drives/one/data/STATS", "data/STATS/"},
        {"/drives/one/", "./"},
        {"/drives/one", "./"},
        {"/drives/oneandmore/STATS/", "/drives/oneandmore/STATS/"},
        {"/drives/STATS/", "/drives/STATS/"},
        {"/elsewhere/STATS/", "/elsewhere/STATS/"},
    };
    for (const auto& [dataDir, kept] : stored) {
        EXPECT_EQ(storedDataDir(dataDir, root), kept) << dataDir;
        // Reading the stored form back must lead to the same folder. Both sides get a slash and
        // are normalised first, because the input may contain ".." or lack its last slash while
        // the result does not.
        EXPECT_EQ(std::filesystem::path(dataDirOfStored(kept, root)).lexically_normal(),
                  std::filesystem::path(std::string(dataDir) + "/").lexically_normal())
            << dataDir;
    }
    // Relative values are normalised and end in a slash, while whole paths come back exactly as
    // written. What counts is where a path ends: "data/../STATS/" stays inside, but
    // "STATS/../../two/STATS/" climbs past the root and gives an empty string.
    const std::pair<const char*, const char*> read[] = {
        {"STATS/", "/drives/one/STATS/"},
        {"STATS", "/drives/one/STATS/"},
        {"./", "/drives/one/"},
        {"data//STATS/", "/drives/one/data/STATS/"},
        {"data/../STATS/", "/drives/one/STATS/"},
        // A whole path, the form of earlier releases, as it stands.
        {"/drives/one/STATS/", "/drives/one/STATS/"},
        {"/drives/two/STATS/", "/drives/two/STATS/"},
        {"/drives/two/STATS", "/drives/two/STATS"},
        // Out of the drive root.
        {"../two/STATS/", ""},
        {"STATS/../../two/STATS/", ""},
        {"..", ""},
    };
    for (const auto& [kept, dataDir] : read) EXPECT_EQ(dataDirOfStored(kept, root), dataDir) << kept;

    // The writer stores the relative form; a value that leads out of the
    // drive is refused with a word and the default data folder serves.
    FormulaFixture fx;
    addFormulas(fx, {"ALPHA"});
    // The stored form is relative to this root, so it must be set before the write for "STATS/" to
    // be what lands in the file.
    fx.session.season.DriveRoot = fx.drive;
    ASSERT_TRUE(FMS_WriteSettings(fx.session));
    EXPECT_EQ(iniValue(fx, "PFV", "DataDir"), "STATS/");
    EXPECT_EQ(readSettings(fx).dataDir, -1);
    EXPECT_EQ(fx.session.season.DataDir, fx.drive + "STATS/");
    EXPECT_TRUE(fx.fake.ui.boxes.empty());

    setKeys(fx, "PFV", {{"DataDir", "STATS/../../../etc/"}});
    Flags f = readSettings(fx);
    // The refusal does not count as a failed read: the default folder takes the place of the
    // value, both flags stay at -1, and the message box is the one sign of it.
    EXPECT_EQ(f.dataDir, -1);
    EXPECT_EQ(f.complete, -1);
    EXPECT_EQ(fx.session.season.DataDir, fx.drive + "STATS/");
    EXPECT_EQ(fx.fake.ui.boxTexts(),
              std::vector<std::string>{"The settings file " + fx.settingsFile() +
                                       " names the data folder \"STATS/../../../etc/\", which leads out of the "
                                       "program's drive folder " +
                                       fx.drive + ". Zembra uses " + fx.drive + "STATS/ instead."});
}
