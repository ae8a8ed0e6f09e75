// Tuner settings files and the names Save As takes.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/formula_fixtures.h"
#include "formulas/formula_files.h"
#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/text.h"
#include "tuning/tuner_files.h"
#include "tuning/tuner_settings.h"

using namespace zb;
using namespace zb::test;

namespace {

// Some parameters off, deviations of every shape, two targets on.
TunerControls mixed(const EditionProfile& p) {
    TunerControls c = defaultControls(p);
    c.enabled[2] = 0;
    // Parameters count from 1, so this index is the last one; turning it off tests the far end of
    // the enable lines.
    c.enabled[static_cast<size_t>(p.FormulaParamCount)] = 0;
    c.deviations[1] = 0.5;
    c.deviations[3] = 2.25;
    // A deviation of 0 on an enabled parameter must survive the round trip; it is not the same as
    // being off.
    c.deviations[4] = 0;
    c.targets = {false, true, false, true, false};
    return c;
}

TEST(TunerSettings, RoundTripInEveryEdition) {
    // Each parameter takes two lines, its enable flag and its deviation, and five target lines
    // follow: 17 parameters give 2 * 17 + 5 = 39 lines, and 77 lines mean 36 parameters.
    const std::pair<Edition, size_t> editions[] = {
        {Edition::PF, 77}, {Edition::CF, 49}, {Edition::CB, 87}, {Edition::PB, 39}, {Edition::PH, 39}};
    for (auto [edition, lineCount] : editions) {
        const EditionProfile p = FMS_Constants(edition);
        SCOPED_TRACE(p.EditionCode);
        const std::string text = tunerSettingsText(p, mixed(p));
        EXPECT_EQ(splitLines(text).size(), lineCount);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // Nine characters cover parameter 1, on with deviation 0.5, and the flag of parameter 2,
        // which is off.
        EXPECT_EQ(text.substr(0, 9), "1\r\n0.5\r\n0");
        TunerControls back = defaultControls(p);
        ASSERT_TRUE(parseTunerSettings(text, p, back));
        EXPECT_EQ(back.enabled, mixed(p).enabled);
        EXPECT_EQ(back.deviations, mixed(p).deviations);
        EXPECT_EQ(back.targets, mixed(p).targets);
    }
}

TEST(TunerSettings, AFileIsTakenWholeOrNotAtAll) {
    const EditionProfile p = FMS_Constants(Edition::PB);  // 17 parameters, 39 lines
    const std::vector<std::string> good = splitLines(tunerSettingsText(p, mixed(p)));
    const auto with = [&](size_t line, const std::string& text) {
        std::vector<std::string> l = good;
        l[line] = text;
        return joinCrLf(l);
    };
    // One target line short and one line too many: the line count must match the edition exactly.
    std::vector<std::string> shorter(good.begin(), good.end() - 1), longer = good;
    longer.push_back("1");
    const EditionProfile pf = FMS_Constants(Edition::PF);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case refused[] = {
        {"short", joinCrLf(shorter)},
        {"long", joinCrLf(longer)},
        {"another edition's", tunerSettingsText(pf, defaultControls(pf))},
        {"nan", with(1, "nan")},
        {"inf", with(3, "inf")},
        {"negative", with(1, "-0.5")},
        {"text", with(1, "abc")},
        {"a target that is no number", with(36, "yes")},
        {"empty", ""},
    };
    for (const Case& c : refused) {
        // Fresh controls for each case, so a value taken over before the bad line was met would
        // show here.
        TunerControls kept = defaultControls(p);
        EXPECT_FALSE(parseTunerSettings(c.text, p, kept)) << c.what;
        EXPECT_EQ(kept.deviations, defaultControls(p).deviations) << c.what;
        EXPECT_EQ(kept.targets, defaultControls(p).targets) << c.what;
    }
    // Blanks and a missing leading zero are the number form; an enable line
    // is on unless exactly "0"; no final line end is needed.
    std::string relaxed = with(1, " .5 ");
    relaxed = relaxed.substr(0, relaxed.size() - 2);
    std::vector<std::string> l = splitLines(relaxed);
    // Neither "00" nor " 0" is exactly "0", so parameters 2 and 17, both off in the file, come
    // back on, although blanks are ignored in a deviation.
    l[2] = "00";
    l[32] = " 0";  // parameter 17, off in the file written
    TunerControls c = defaultControls(p);
    ASSERT_TRUE(parseTunerSettings(joinCrLf(l), p, c));
    EXPECT_DOUBLE_EQ(c.deviations[1], 0.5);
    EXPECT_EQ(c.enabled[2], 1);
    EXPECT_EQ(c.enabled[17], 1);
    EXPECT_EQ(c.targets, (TunerTargets{false, true, false, true, false}));
}

TEST(TunerSettings, WrittenAtomicallyAndReadBackFromDisk) {
    FormulaFixture fx(Edition::CF);
    const EditionProfile& p = fx.session.profile;
    const std::string path = fx.dataFile("mine.cft");
    ASSERT_TRUE(writeTunerSettings(path, p, mixed(p)));
    TunerControls c = defaultControls(p);
    ASSERT_TRUE(readTunerSettings(path, p, c));
    EXPECT_EQ(c.deviations, mixed(p).deviations);
    TunerTargets targets{};
    // Takes the targets alone from the same file; the flags and deviations are not handed out.
    ASSERT_TRUE(readSettingsTargets(path, p, targets));
    EXPECT_EQ(targets, mixed(p).targets);
    EXPECT_FALSE(readTunerSettings(fx.dataFile("none.cft"), p, c));
    // The folder is not created on the way: writing into a missing one fails.
    EXPECT_FALSE(writeTunerSettings(fx.dataFile("no folder/x.cft"), p, c));
    EXPECT_EQ(tunerSettingsFilter(p), "Tuner Settings File (*.cft)|*.cft|AllFiles (*.*)|*.*");
}

// A folder or a device chosen as a settings file is refused like a bad
// file, false with nothing changed, and the reason is handed back; a bad
// file read whole has no such reason.
TEST(TunerSettings, AFolderOrADeviceIsRefusedWithItsReason) {
    FormulaFixture fx(Edition::PF);
    const EditionProfile& p = fx.session.profile;
    std::filesystem::create_directory(fx.dataFile("folder.pft"));
    writeText(fx.dataFile("short.pft"), "1\r\n");
    struct Case {
        std::string path, unreadable;
    };
    // /dev/zero has no end, so reading it whole would never finish; it has to be refused by its
    // kind, not by its content.
    const Case cases[] = {
        {fx.dataFile("folder.pft"), "it is a folder"},
        {"/dev/zero", "it is not a regular file"},
        {fx.dataFile("short.pft"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts from values other than the defaults, so that falling back to the defaults on a
        // refusal would show too.
        TunerControls controls = mixed(p);
        std::string why;
        EXPECT_FALSE(readTunerSettings(c.path, p, controls, &why));
        EXPECT_EQ(why, c.unreadable);
        EXPECT_EQ(controls.deviations, mixed(p).deviations);
        EXPECT_EQ(controls.targets, mixed(p).targets);
        TunerTargets targets{true, true, true, true, true};
        // Cleared so that a reason left by the first reader cannot pass for the second one's.
        why.clear();
        EXPECT_FALSE(readSettingsTargets(c.path, p, targets, &why));
        EXPECT_EQ(why, c.unreadable);
        EXPECT_EQ(targets, (TunerTargets{true, true, true, true, true}));
    }
}

TEST(TunerSaveAs, NamesAreTrimmedUpperCasedAndChecked) {
    FormulaFixture fx(Edition::PF);
    // An existing file is named before any other refusal; reserved names
    // are refused either way.
    for (const char* file : {"TAKEN.PFF", "TAKEN.OLD.PFF", "FORMERR.PFF"}) writeText(fx.dataFile(file), "x");
    struct Case {
        std::string typed;
        SaveAsCheck check;
        std::string name;
    };
    // The file check comes first: "taken.old" has a dot like the refused "my.formula", yet the
    // answer is Exists because TAKEN.OLD.PFF is there.
    const Case cases[] = {
        {"  new one ", SaveAsCheck::Valid, "NEW ONE"},
        {"taken", SaveAsCheck::Exists, "TAKEN"},
        {" taken.old", SaveAsCheck::Exists, "TAKEN.OLD"},
        {"formerr", SaveAsCheck::Exists, "FORMERR"},
        {"", SaveAsCheck::InvalidName, ""},
        {"   ", SaveAsCheck::InvalidName, ""},
        {"my.formula", SaveAsCheck::InvalidName, "MY.FORMULA"},
        {"_tuner_", SaveAsCheck::InvalidName, "_TUNER_"},
        {"a/b", SaveAsCheck::InvalidName, "A/B"},
        {std::string(kMaxFormulaNameLength + 1, 'x'), SaveAsCheck::InvalidName,
         std::string(kMaxFormulaNameLength + 1, 'X')},
    };
    for (const Case& c : cases) {
        std::string name;
        EXPECT_EQ(checkSaveAsName(c.typed, fx.session.season.DataDir, fx.session.profile, name), c.check) << c.typed;
        // The trimmed, upper-cased name is handed back even when it is refused.
        EXPECT_EQ(name, c.name);
    }
}

}  // namespace

// Two tuners at once on one data folder: the backup is the first one's;
// the other is told and writes none, and removes none after its save.
TEST(TunerBackup, TwoTunersNeverTakeTurnsOverOneBackup) {
    FormulaFixture fx;
    // The leftover is there before either tuner is made, so it belongs to neither and the first
    // write may replace it.
    writeText(fx.dataFile("_TUNER_.PFF"), "left by an earlier run");
    TunerBackupFile first(fx.session.season.DataDir, fx.session.profile);
    // Made before the first write, so the file this tuner later meets is no longer the one that
    // was there at its start.
    TunerBackupFile second(fx.session.season.DataDir, fx.session.profile);
    FormulaRecord backup;
    backup.Name = "_TUNER_";
    backup.DataMethod = 1;
    std::string error;
    ASSERT_TRUE(first.write(backup, "11/1/2021", error)) << error;
    EXPECT_FALSE(second.write(backup, "11/1/2021", error));
    EXPECT_EQ(error, "The backup formula " + second.path() +
                         " was written by another program's tuner meanwhile, so this tuner's backup was not written.");
    backup.Weights[1] = 12;
    // Writing again over its own file is allowed, and finding weight 12 in the text shows that the
    // file really changed.
    ASSERT_TRUE(first.write(backup, "11/1/2021", error)) << error;
    EXPECT_NE(readText(fx.dataFile("_TUNER_.PFF")).find(" 12 "), std::string::npos);
    EXPECT_TRUE(first.stillOwn());
    EXPECT_FALSE(second.stillOwn());

    second.removeIfOwn();
    EXPECT_TRUE(existsNoCase(second.path()));

    // Once another program rewrote it, it is no longer the first one's.
    writeText(fx.dataFile("_TUNER_.PFF"), "another program's");
    EXPECT_FALSE(first.stillOwn());
    // Ownership is checked again at removal, so a file that another program has since rewritten
    // stays.
    first.removeIfOwn();
    EXPECT_EQ(readText(second.path()), "another program's");
}
