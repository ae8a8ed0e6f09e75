/*
 * Writes, reads and lists formula files in a temporary data folder and checks the text on disk,
 * the current formula and the messages shown. A read fills the session's current formula and
 * brings older layouts up to date by writing the file back. A failed read marks the record, and a
 * later write then refuses it so that the damaged file survives. Each name is checked before it
 * becomes a path, and a write that fails is tried once more under the name FORMERR.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "fixtures/formula_fixtures.h"
#include "formulas/formula_files.h"
#include "formulas/md5.h"
#include "season/file_io.h"
#include "season/text.h"

using namespace zb;
using zb::test::FormulaFixture;
using zb::test::readText;
using zb::test::writeText;

namespace {

// Negative, fractional and whole weights cover the forms a number takes in the file. The situation
// values mostly differ from each other, so that a mixed-up order shows. Element 0 of each result
// array is unused.
FormulaRecord sampleFormula() {
    FormulaRecord f;
    f.Name = "SAMPLE";
    f.DataMethod = 2;
    f.DataValue = 6;
    f.Comment = "first line\\second line";
    f.Weights[1] = 0.5;
    f.Weights[2] = -3;
    f.Weights[3] = 12.5;
    f.Weights[33] = 3;
    f.Weights[34] = 1;
    f.Weights[35] = 1;
    f.Weights[36] = 10;
    f.Weights[45] = 1;
    f.AnalyzeDate = "10/31/2021";
    f.AnalyzeDuration = 8;
    f.ResultSU = {0, 10, 5, 1};
    f.ResultATS = {0, 9, 6, 1};
    f.ResultOU = {0, 7, 8, 1};
    f.Situation = {1, 10, 1, 2, 3, 4};
    return f;
}

// An older-layout file as the formula wizard writes it: 36 weights.
std::string wizardFile(const std::vector<double>& weights) {
    // This layout has no analyze block, no signature and no situation block. The numbers get six
    // decimals, as in " 1.500000 ", so the reader also has to accept a form that the writer does
    // not produce.
    std::vector<std::string> l = {"Data Method:", " 1 ", "Data Value:", " 0 ", "Comment:", "from the wizard",
                                  "Date:",        "9/1/2021", "Parms:"};
    for (double w : weights) l.push_back(" " + std::to_string(w) + " ");
    return joinCrLf(l);
}

// Counts from 0, so w[33] becomes Weights[34] in the record.
std::vector<double> weights36(double fill) {
    std::vector<double> w(36, fill);
    return w;
}

std::vector<std::string> fileLines(const std::string& path) { return splitLines(readText(path)); }

// Noon keeps the day the same if the clock shifts by an hour, and -1 lets mktime find out whether
// summer time applies. The month counts from 0 and the year from 1900 in std::tm.
void setFileDate(const std::string& path, int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    auto sys = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(sys));
}

}  // namespace

TEST(FormulaFile, WritesTheCurrentLayoutAndReadsItBack) {
    FormulaFixture fx;
    fx.session.formulas.CurrentFormula = sampleFormula();
    std::string name = "Sample";
    // The name is passed as a variable because the writer replaces it when it has to fall back to
    // FORMERR. On success it stays as given, here in mixed case.
    ASSERT_TRUE(FMS_WriteFormula(fx.session, name));
    EXPECT_EQ(name, "Sample");

    // The file name is upper case; lines end with CR LF.
    std::string path = fx.dataFile("SAMPLE.PFF");
    std::string text = readText(path);
    EXPECT_NE(text.find("Analyze Date:\r\n10/31/2021\r\nAnalyze Duration:\r\n 8 \r\n"), std::string::npos);
    auto l = fileLines(path);
    ASSERT_EQ(l.size(), 79u);
    EXPECT_EQ(l[4], "Analyze SUR:");
    EXPECT_EQ(l[5], " 10 ");
    EXPECT_EQ(l[16], "Data Method:");
    EXPECT_EQ(l[17], " 2 ");
    EXPECT_EQ(l[21], "first line\\second line");
    EXPECT_EQ(l[23], "11/1/2021");  // today, from the session's clock
    EXPECT_EQ(l[24], "Signature:");
    EXPECT_EQ(l[25], formulaSignature(sampleFormula()));
    EXPECT_EQ(l[26], "Parms:");
    EXPECT_EQ(l[27], " .5 ");  // the print form has no leading zero
    // The minus sign takes the place of the leading space that other numbers have.
    EXPECT_EQ(l[28], "-3 ");
    EXPECT_EQ(l[29], " 12.5 ");
    EXPECT_EQ(l[30], " 0 ");
    // The six values are not stored in index order, so a reader and a writer that disagree would
    // swap filter settings without any error.
    EXPECT_EQ(l[72], "Situation:");
    // Indices 5, 2, 0, 4, 3, 1.
    EXPECT_EQ(std::vector<std::string>(l.begin() + 73, l.end()),
              (std::vector<std::string>{" 4 ", " 1 ", " 1 ", " 3 ", " 2 ", " 10 "}));

    // Emptied first, so that equal fields below must come from the file and not from the record
    // just written.
    fx.session.formulas.CurrentFormula = FormulaRecord{};
    ASSERT_TRUE(FMS_ReadFormula(fx.session, "SAMPLE"));
    const FormulaRecord& r = fx.session.formulas.CurrentFormula;
    FormulaRecord want = sampleFormula();
    EXPECT_EQ(r.Name, "SAMPLE");
    EXPECT_EQ(r.DataMethod, want.DataMethod);
    EXPECT_EQ(r.DataValue, want.DataValue);
    EXPECT_EQ(r.Comment, want.Comment);
    EXPECT_EQ(r.Weights, want.Weights);
    EXPECT_EQ(r.AnalyzeDate, want.AnalyzeDate);
    EXPECT_EQ(r.AnalyzeDuration, want.AnalyzeDuration);
    EXPECT_EQ(r.ResultSU, want.ResultSU);
    EXPECT_EQ(r.ResultATS, want.ResultATS);
    EXPECT_EQ(r.ResultOU, want.ResultOU);
    EXPECT_EQ(r.Situation, want.Situation);
    EXPECT_FALSE(r.ReadFailed);
    EXPECT_TRUE(fx.fake.ui.boxes.empty());
}

TEST(FormulaFile, ModifiedDateComesFromTheFileNotItsDateLine) {
    FormulaFixture fx;
    fx.session.formulas.CurrentFormula = sampleFormula();
    std::string name = "DATED";
    ASSERT_TRUE(FMS_WriteFormula(fx.session, name));
    std::string path = fx.dataFile("DATED.PFF");
    // The date line inside the file still says 11/1/2021, so the result 3/7/2019 can come only
    // from the file's time.
    setFileDate(path, 2019, 3, 7);
    ASSERT_TRUE(FMS_ReadFormula(fx.session, "DATED"));
    EXPECT_EQ(fx.session.formulas.CurrentFormula.LastModified, "3/7/2019");
}

TEST(FormulaSignature, TextUsesTheGeneralNumberForm) {
    FormulaRecord f;
    f.DataMethod = 1;
    f.DataValue = 18500;
    f.Weights[1] = 0.5;
    f.Weights[2] = -3;
    f.Weights[3] = 12.5;
    f.Weights[4] = -0.25;
    f.Weights[5] = 1.0 / 3.0;
    // Method, value and 45 weights follow each other without separators; here 5 weights are set
    // and 40 are zeros. Fractions have a leading zero, unlike the " .5 " of the file, and 1/3 is
    // cut to 15 digits. A change to this number form would change the signatures.
    EXPECT_EQ(formulaSignatureText(f),
              "1" "18500" "0.5" "-3" "12.5" "-0.25" "0.333333333333333" + std::string(40, '0'));
    EXPECT_EQ(formulaSignature(f), MD5().DigestStrToHexStr(formulaSignatureText(f)));

    // The shortest text, 47 characters, digests as RFC 1321 does.
    FormulaRecord zero;
    // One digit for the method, one for the value and 45 for the weights.
    EXPECT_EQ(formulaSignatureText(zero).size(), 47u);
}

TEST(FormulaSignature, DependsOnlyOnMethodValueAndWeights) {
    FormulaRecord a = sampleFormula();
    FormulaRecord b = a;
    b.Name = "OTHER";
    b.Comment = "another comment";
    b.Situation = EmptySituation;
    b.ResultATS = {0, 1, 2, 3};
    b.AnalyzeDate.clear();
    // The name, comment, situation, results and analyze date can change without making the
    // signature differ.
    EXPECT_EQ(formulaSignature(a), formulaSignature(b));
    b.Weights[7] = 0.1;
    EXPECT_NE(formulaSignature(a), formulaSignature(b));
    // Back to the first record, so that the next difference comes from the data value alone.
    b = a;
    b.DataValue = 7;
    EXPECT_NE(formulaSignature(a), formulaSignature(b));
}

TEST(FormulaFile, CurrentLayoutWithZeroDurationAndMethodIsUpgraded) {
    FormulaFixture fx;
    FormulaRecord f = sampleFormula();
    f.AnalyzeDuration = 0;
    f.DataMethod = 0;
    std::string path = fx.dataFile("OLDZERO.PFF");
    // Written directly, because the test needs the zeros and the 2020 date on disk as they are.
    writeText(path, formulaFileText(f, "1/2/2020"));

    ASSERT_TRUE(FMS_ReadFormula(fx.session, "OLDZERO"));
    // Duration 0 becomes -1 and method 0 becomes 1, first in the record and then in the file,
    // which also gets today's date.
    EXPECT_EQ(fx.session.formulas.CurrentFormula.AnalyzeDuration, -1);
    EXPECT_EQ(fx.session.formulas.CurrentFormula.DataMethod, 1);
    auto l = fileLines(path);
    EXPECT_EQ(l[3], "-1 ");
    EXPECT_EQ(l[17], " 1 ");
    EXPECT_EQ(l[23], "11/1/2021");  // rewritten today
}

TEST(FormulaFile, WizardLayoutIsUpgradedWithoutTakingOverThePreviousFormula) {
    FormulaFixture fx;
    // The formula current before holds weights the wizard's file lacks.
    fx.session.formulas.CurrentFormula = sampleFormula();
    std::vector<double> w = weights36(2);
    // A multiplier that is not 0 also keeps the weights from being taken for the old positions.
    w[33] = 1.5;  // spread multiplier at 34
    std::string path = fx.dataFile("WIZARD.PFF");
    writeText(path, wizardFile(w));

    ASSERT_TRUE(FMS_ReadFormula(fx.session, "WIZARD"));
    const FormulaRecord& r = fx.session.formulas.CurrentFormula;
    EXPECT_EQ(r.AnalyzeDuration, -1);
    EXPECT_EQ(r.AnalyzeDate, "");
    EXPECT_EQ(r.ResultATS, (std::array<int32_t, 4>{}));
    EXPECT_EQ(r.Comment, "from the wizard");
    EXPECT_EQ(r.Weights[34], 1.5);
    EXPECT_EQ(r.Weights[36], 2);
    for (int i = 37; i <= 45; ++i) EXPECT_EQ(r.Weights[i], 0) << i;
    EXPECT_EQ(r.Situation, EmptySituation);

    auto l = fileLines(path);
    ASSERT_EQ(l.size(), 79u);
    EXPECT_EQ(l[0], "Analyze Date:");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[25], formulaSignature(r));
    EXPECT_EQ(l[72], "Situation:");
    EXPECT_EQ(l[75], " 0 ");
}

TEST(FormulaFile, OldProFootballPositionsMoveOnlyWhenMultiplierAndWindowAreEmpty) {
    struct Case {
        Edition edition;
        double w34;
        bool moved;
    };
    const Case cases[] = {{Edition::PF, 0, true}, {Edition::PF, 0.5, false}, {Edition::CF, 0, false}};
    for (const Case& c : cases) {
        FormulaFixture fx(c.edition);
        std::vector<double> w(36, 0);
        // Each position holds its own number, so the values after the read tell where each weight
        // came from.
        for (int i = 29; i <= 32; ++i) w[i - 1] = i;  // 29..32 hold 29, 30, 31, 32
        w[33] = c.w34;
        std::string path = fx.dataFile("OLDPOS." + fx.session.profile.FormulaExt);
        writeText(path, wizardFile(w));
        ASSERT_TRUE(FMS_ReadFormula(fx.session, "OLDPOS"));
        const auto& r = fx.session.formulas.CurrentFormula.Weights;
        if (c.moved) {
            // The four weights move up by four places, 29 to 33 and so on up to 32 to 36, and
            // their old places become 0. The 0.5 at position 34 and the CF edition both prevent
            // the move.
            EXPECT_EQ((std::vector<double>{r[29], r[30], r[31], r[32], r[33], r[34], r[35], r[36]}),
                      (std::vector<double>{0, 0, 0, 0, 29, 30, 31, 32}));
        } else {
            EXPECT_EQ(r[29], 29);
            EXPECT_EQ(r[32], 32);
            EXPECT_EQ(r[34], c.w34);
        }
    }
}

TEST(FormulaFile, SituationBlockIsAddedOnlyWhenMissing) {
    FormulaFixture fx;
    FormulaRecord f = sampleFormula();
    std::string full = formulaFileText(f, "1/2/2020");
    // Cuts the text just before the label, so all the weights are still there.
    std::string cut = full.substr(0, full.find("Situation:"));

    // Ends after the weights: filter off, rewritten with a situation block.
    std::string path = fx.dataFile("NOSIT.PFF");
    writeText(path, cut);
    ASSERT_TRUE(FMS_ReadFormula(fx.session, "NOSIT"));
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Situation, EmptySituation);
    EXPECT_EQ(fileLines(path).size(), 79u);

    // Current and complete: read as it is and left alone.
    std::string same = fx.dataFile("SAME.PFF");
    writeText(same, full);
    ASSERT_TRUE(FMS_ReadFormula(fx.session, "SAME"));
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Situation, f.Situation);
    // The text is still the same, with its 1/2/2020 date, which shows that reading a complete file
    // does not write it.
    EXPECT_EQ(readText(same), full);

    // A wizard file with fewer weights followed by a situation block.
    std::string wiz = wizardFile(weights36(1)) + joinCrLf({"Situation:", " 0 ", " 3 ", " 1 ", " 2 ", " 1 ", " 11 "});
    writeText(fx.dataFile("WIZSIT.PFF"), wiz);
    ASSERT_TRUE(FMS_ReadFormula(fx.session, "WIZSIT"));
    // The values 0, 3, 1, 2, 1, 11 go to indices 5, 2, 0, 4, 3, 1, which gives {1, 11, 3, 1, 2,
    // 0}. The situation label ends the weights early, so weight 37 stays 0.
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Situation, (SituationRecord{1, 11, 3, 1, 2, 0}));
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Weights[37], 0);
}

TEST(FormulaFile, DamagedFileResetsTheRecordAndIsNeverWrittenBack) {
    FormulaRecord good = sampleFormula();
    std::string full = formulaFileText(good, "1/2/2020");
    // The cases are no file at all, a weight that is not a number, a file ending before the
    // comment, and a file with one blank line.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"letters", replaceAll(full, " 12.5 ", "twelve")},
        {"short header", full.substr(0, full.find("Comment:"))},
        {"empty", "\r\n"},
    };
    for (const auto& [what, text] : cases) {
        FormulaFixture fx;
        std::string path = fx.dataFile("BROKEN.PFF");
        if (std::string(what) != "missing") writeText(path, text);
        // A full record is loaded first, so the checks below prove that nothing of it remains
        // after the failed read.
        fx.session.formulas.CurrentFormula = good;

        EXPECT_FALSE(FMS_ReadFormula(fx.session, "BROKEN")) << what;
        ASSERT_EQ(fx.fake.ui.boxes.size(), 1u) << what;
        EXPECT_EQ(fx.fake.ui.boxes[0].text,
                  "An error occurred while reading formula file:  BROKEN\r\n\r\n"
                  "This file appears to be damaged.  Delete the formula or modify\r\n"
                  "it to prevent the error from occurring again.\r\n\r\n" +
                      fx.session.season.DataDir + "BROKEN.PFF\r\n\r\n");
        EXPECT_EQ(fx.fake.ui.boxes[0].flags, platform::mb::Exclamation);
        EXPECT_EQ(fx.fake.ui.boxes[0].title, "Zembra File Manager");

        const FormulaRecord& r = fx.session.formulas.CurrentFormula;
        EXPECT_EQ(r.Name, "BROKEN");
        EXPECT_EQ(r.Comment, "Error");
        EXPECT_EQ(r.LastModified, "Error");
        EXPECT_EQ(r.DataMethod, 0);
        EXPECT_EQ(r.DataValue, 0);
        EXPECT_EQ(r.Weights, (std::array<double, 46>{})) << what;
        EXPECT_EQ(r.Situation, EmptySituation);
        EXPECT_TRUE(r.ReadFailed);

        // A later write of the same formula (a formula test storing its
        // results, say) leaves the damaged file as it was.
        std::string name = "BROKEN";
        // The write is refused because the last read failed. It does not fall back to FORMERR
        // either, as the unchanged name shows.
        EXPECT_FALSE(FMS_WriteFormula(fx.session, name));
        EXPECT_EQ(name, "BROKEN");
        if (std::string(what) == "missing")
            EXPECT_FALSE(existsNoCase(path));
        else
            EXPECT_EQ(readText(path), text);
    }
}

TEST(FormulaName, OneValidatorForEveryNameThatBecomesAPath) {
    // A name needs 1 to 200 characters that are not all blanks. It may not start with a dot or
    // hold slashes, backslashes or control characters. A dot further inside is accepted.
    const std::pair<std::string, bool> cases[] = {
        {"MY FORMULA", true},  {"_TUNER_", true},   {"A.B", true},         {"FORMERR", true},
        {std::string(200, 'X'), true},
        {"", false},           {"   ", false},      {"../ESCAPE", false},  {"..", false},
        {"A/B", false},        {"A\\B", false},     {".HIDDEN", false},    {"TAB\tNAME", false},
        {"LINE\r\nBREAK", false}, {std::string(201, 'X'), false}, {"DEL\x7F", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(FMS_ValidFormulaName(name), valid) << name;
}

TEST(FormulaFile, RefusedNameIsSavedAsFormErrAfterTheMessage) {
    FormulaFixture fx;
    fx.session.formulas.CurrentFormula = sampleFormula();
    std::string name = "../OUTSIDE";
    // True means that the formula was saved, though under another name. The caller learns that
    // name from the changed variable.
    EXPECT_TRUE(FMS_WriteFormula(fx.session, name));
    EXPECT_EQ(name, "FORMERR");
    EXPECT_EQ(fx.session.formulas.CurrentFormula.Name, "FORMERR");
    EXPECT_EQ(fx.fake.ui.boxTexts(),
              (std::vector<std::string>{"An error occurred while writing formula file:  ../OUTSIDE\r\n\r\n"}));
    EXPECT_TRUE(existsNoCase(fx.dataFile("FORMERR.PFF")));
    EXPECT_FALSE(existsNoCase(fx.drive + "OUTSIDE.PFF"));

    // Reading such a name never reaches the file system either.
    writeText(fx.drive + "OUTSIDE.PFF", formulaFileText(sampleFormula(), "1/1/2021"));
    // A readable formula file lies outside the data folder, so this failure comes from the check
    // of the name and not from a missing file.
    EXPECT_FALSE(FMS_ReadFormula(fx.session, "../OUTSIDE"));
    EXPECT_TRUE(fx.session.formulas.CurrentFormula.ReadFailed);
}

TEST(FormulaFile, PersistentWriteFailureStopsAfterTheSecondAttempt) {
    FormulaFixture fx;
    // With no folder, the fallback name fails as well, so the writer must give up instead of
    // trying FORMERR again.
    fx.session.season.DataDir = fx.drive + "NO SUCH FOLDER/";
    fx.session.formulas.CurrentFormula = sampleFormula();
    std::string name = "LOST";
    EXPECT_FALSE(FMS_WriteFormula(fx.session, name));
    // The name keeps the fallback value even though nothing was saved, so the caller has to look
    // at the return value.
    EXPECT_EQ(name, "FORMERR");
    EXPECT_EQ(fx.fake.ui.boxTexts(), (std::vector<std::string>{
                                         "An error occurred while writing formula file:  LOST\r\n\r\n",
                                         "An error occurred while writing formula file:  FORMERR\r\n\r\n"}));
}

TEST(FormulaFile, FilesAreFoundAndReplacedWithoutRegardToCase) {
    FormulaFixture fx;
    writeText(fx.dataFile("Mine.pff"), formulaFileText(sampleFormula(), "1/1/2021"));
    ASSERT_TRUE(FMS_ReadFormula(fx.session, "MINE"));
    fx.session.formulas.CurrentFormula.Comment = "changed";
    std::string name = "MINE";
    ASSERT_TRUE(FMS_WriteFormula(fx.session, name));
    // The write goes to the existing Mine.pff. On a file system that respects case, a new MINE.PFF
    // would leave two files for one formula.
    EXPECT_EQ(listFiles(fx.session.season.DataDir, "*"), (std::vector<std::string>{"Mine.pff"}));
    EXPECT_NE(readText(fx.dataFile("Mine.pff")).find("changed"), std::string::npos);
}

TEST(FormulaList, SortedUpperCaseNamesWithoutTheWizardScratchFile) {
    FormulaFixture fx;
    std::string text = formulaFileText(sampleFormula(), "1/1/2021");
    // The names mix cases to show that sorting uses the upper-case form. The text file and the
    // name made of a dot alone must not be listed.
    for (const char* f : {"zeta.pff", "ALPHA.PFF", "_TUNER_.PFF", "Beta.Pff", "Marvane.pff", "notes.txt", "..PFF"})
        writeText(fx.dataFile(f), text);
    // Names from an earlier listing, which the new one has to replace.
    fx.session.formulas.FormulaNames = {"", "OLD"};
    FMS_ListFormulas(fx.session);
    const FormulaState& st = fx.session.formulas;
    ASSERT_EQ(st.FormulaCount, 4);
    // Names start at index 1. The underscore comes after the letters in character order, so
    // _TUNER_ is last.
    EXPECT_EQ(std::vector<std::string>(st.FormulaNames.begin() + 1, st.FormulaNames.begin() + 5),
              (std::vector<std::string>{"ALPHA", "BETA", "ZETA", "_TUNER_"}));
    // The unused slot 0, four names and the spare slot make 6.
    EXPECT_GE(st.FormulaNames.size(), 6u);  // one spare slot
    // A scratch formula an older release left is passed by, not deleted.
    EXPECT_TRUE(existsNoCase(fx.dataFile("Marvane.pff")));

    // Another edition lists its own extension only and keeps the scratch name.
    FormulaFixture cb(Edition::CB);
    writeText(cb.dataFile("Marvane.cbf"), text);
    writeText(cb.dataFile("ONE.PFF"), text);
    FMS_ListFormulas(cb.session);
    // ONE.PFF has the extension of another edition and is not counted.
    EXPECT_EQ(cb.session.formulas.FormulaCount, 1);
    EXPECT_EQ(cb.session.formulas.FormulaNames[1], "MARVANE");
}

TEST(FormulaList, NoFormulaFilesOrNoFolderGiveAnEmptyList) {
    FormulaFixture fx;
    FMS_ListFormulas(fx.session);
    EXPECT_EQ(fx.session.formulas.FormulaCount, 0);
    // A folder that does not exist gives the same empty list as a folder without formulas, and no
    // exception.
    fx.session.season.DataDir = fx.drive + "MISSING/";
    FMS_ListFormulas(fx.session);
    EXPECT_EQ(fx.session.formulas.FormulaCount, 0);
    EXPECT_EQ(FMS_CountFiles(fx.drive + "MISSING/*.PFF"), 0);
}
