/*
 * Exercises an INI file held in memory: Create loads a path, Text and data read a key with two
 * arguments and set it with three, and save writes the lines back. The tests cover lookup, edits
 * that leave the other lines alone, values that contain line breaks, and a save that fails.
 */
#include <gtest/gtest.h>

#include "fixtures/formula_fixtures.h"
#include "formulas/ini_file.h"

using namespace zb;
using zb::test::readText;
using zb::test::TempFolder;
using zb::test::writeText;

namespace {

// Holds blanks around a key and its value, an empty value, bare line feeds and a second [PFV]
// section, each of which a test below relies on.
const char* kSample =
    "; written by hand\n"
    "[PFV]\n"
    "  DataDir = /data/STATS/  \n"
    "Formula=MINE\n"
    "Empty=\n"
    "\n"
    "[common]\n"
    "ProxyServer=Null\n"
    "[PFV]\n"
    "Formula=SHADOWED\n";

}  // namespace

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCase) {
    TempFolder dir;
    writeText(dir.path() + "a.ini", kSample);
    clsIniFile ini;
    ini.Create(dir.path() + "a.ini");
    EXPECT_EQ(ini.Text("pfv", "datadir"), "/data/STATS/");
    EXPECT_EQ(ini.Text("PFV", "FORMULA"), "MINE");  // the first section of a name counts
    EXPECT_EQ(ini.Text("COMMON", "proxyserver"), "Null");
    // An empty value and a missing key read the same through Text.
    EXPECT_EQ(ini.Text("PFV", "Empty"), "");
    EXPECT_EQ(ini.Text("PFV", "ProxyServer"), "");
    EXPECT_EQ(ini.Text("CFV", "DataDir"), "");
    EXPECT_EQ(ini.Text("PFV", "; written by hand"), "");

    // A missing key reads as -1 through data, and a text is read up to its leading number, so "12
    // games" gives 12.
    EXPECT_EQ(ini.data("PFV", "Missing"), -1);
    ini.Text("PFV", "Count", "12 games");
    EXPECT_EQ(ini.data("PFV", "Count"), 12);
    ini.data("PFV", "Count", -3);
    EXPECT_EQ(ini.Text("PFV", "Count"), "-3");

    // A file that does not exist loads as an empty one.
    clsIniFile none;
    none.Create(dir.path() + "missing.ini");
    EXPECT_EQ(none.Text("PFV", "DataDir"), "");
}

TEST(IniFile, ChangesOneKeyInPlaceAndKeepsEveryOtherLine) {
    TempFolder dir;
    std::string path = dir.path() + "a.ini";
    writeText(path, kSample);
    clsIniFile ini;
    ini.Create(path);
    // The edit lands in the first [PFV] section and keeps the key's spelling from the file;
    // SHADOWED stays as it was.
    ini.Text("pfv", "formula", "THEIRS");
    ini.Text("PFV", "Added", "1");
    ini.Text("COMMON", "ZembraEmail", "me@example.com");
    ini.Text("PHV", "Version", "26.00");
    ASSERT_TRUE(ini.save());
    // A new key follows the last key of its section, ahead of the blank line, and a new section
    // goes to the end after a blank line. Every line now ends in CR LF.
    EXPECT_EQ(readText(path),
              "; written by hand\r\n"
              "[PFV]\r\n"
              "  DataDir = /data/STATS/  \r\n"
              "Formula=THEIRS\r\n"
              "Empty=\r\n"
              "Added=1\r\n"
              "\r\n"
              "[common]\r\n"
              "ProxyServer=Null\r\n"
              "ZembraEmail=me@example.com\r\n"
              "[PFV]\r\n"
              "Formula=SHADOWED\r\n"
              "\r\n"
              "[PHV]\r\n"
              "Version=26.00\r\n");
}

TEST(IniFile, ValuesAreWholeAndCannotBreakTheFile) {
    TempFolder dir;
    std::string path = dir.path() + "a.ini";
    clsIniFile ini;
    ini.Create(path);
    std::string longValue(5000, 'x');
    ini.Text("PFV", "Long", longValue);
    ini.Text("PFV", "Name", "a\r\n[COMMON]\r\nZembraPassword=stolen");
    ASSERT_TRUE(ini.save());

    // A second object reads the file, so the checks see what was saved and not what the first one
    // held in memory. CR and LF each became one blank, which keeps the whole value on one line.
    clsIniFile back;
    back.Create(path);
    EXPECT_EQ(back.Text("PFV", "Long"), longValue);
    EXPECT_EQ(back.Text("COMMON", "ZembraPassword"), "");
    EXPECT_EQ(back.Text("PFV", "Name"), "a  [COMMON]  ZembraPassword=stolen");
}

TEST(IniFile, SaveReportsAFolderThatDoesNotExist) {
    TempFolder dir;
    clsIniFile ini;
    // Create accepts the path; the missing folder shows up only at save.
    ini.Create(dir.path() + "missing/a.ini");
    ini.Text("PFV", "Key", "value");
    std::string error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_FALSE(error.empty());
}
