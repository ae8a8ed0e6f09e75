/*
 * Checks how a link address becomes a command and whether that command may run. The first tests
 * put plain text through parseLinkCommand, the readers of numeric arguments and the table of sort
 * words. The last one tests the decision in its two halves: pageOrigin sorts a page by its file
 * path or URL, and linkPermission weighs such an origin together with the command and a boolean.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "shell/browser_navigation.h"
#include "shell/page_links.h"

using namespace zb;
using namespace zb::test;

TEST(LinkParser, SplitsBothPrefixesAnywhereInTheAddress) {
    struct Case {
        const char* address;
        LinkKind kind;
        const char* name;
        const char* argument;
    };
    // Text before a marker is skipped, the word up to the next "-" is the name, and everything
    // after that is the argument, further dashes included, as in "42-MY+FORM.PFF". In the row
    // holding both markers VUVEDA wins although it comes second.
    const Case cases[] = {
        {"file:///d/html/VUVEDA-MODE_VIEW_TEAM-3", LinkKind::View, "MODE_VIEW_TEAM", "3"},
        {"ZBPOPUP-CREATE_FORMULA-", LinkKind::Command, "CREATE_FORMULA", ""},
        {"x/ZBPOPUP-DOWNLOAD_FORMULA-42-MY+FORM.PFF", LinkKind::Command, "DOWNLOAD_FORMULA", "42-MY+FORM.PFF"},
        {"ZBPOPUP-MY_FORMULAS", LinkKind::Command, "MY_FORMULAS", ""},  // no "-" after the command
        {"ZBPOPUP-HISTORY-VUVEDA-MODE_PLATINUM_PAGE-9", LinkKind::View, "MODE_PLATINUM_PAGE", "9"},
        {"VUVEDA", LinkKind::View, "", ""},
        {"vuveda-MODE_VIEW_TEAM-3", LinkKind::None, "", ""},  // markers are compared with case
        {"http://example.com/page.htm", LinkKind::None, "", ""},
    };
    for (const Case& c : cases) {
        LinkCommand link = parseLinkCommand(c.address);
        EXPECT_EQ(link.kind, c.kind) << c.address;
        EXPECT_EQ(link.name, c.name) << c.address;
        EXPECT_EQ(link.argument, c.argument) << c.address;
    }
    EXPECT_TRUE(isKnownLinkCommand("BOXSCORE"));
    EXPECT_TRUE(isKnownLinkCommand("DOWNLOAD_FORMULA"));
    EXPECT_FALSE(isKnownLinkCommand("boxscore"));
    EXPECT_FALSE(isKnownLinkCommand("FORMAT_DISK"));
}

TEST(LinkParser, NumericArgumentsRoundAndRefuseWhatDoesNotFit) {
    // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text without a leading
    // number gives 0, just as "0" would; only a number outside the 16-bit range gives no value.
    const std::pair<const char*, std::optional<int16_t>> narrow[] = {
        {"3", 3}, {" 7abc", 7}, {"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"-4", -4}, {"32767", 32767},
        {"32768", std::nullopt}, {"99999999999999", std::nullopt},
    };
    for (const auto& [text, value] : narrow) EXPECT_EQ(linkArgument16(text), value) << text;
    EXPECT_EQ(linkArgument32("70000"), 70000);
    EXPECT_EQ(linkArgument32("3000000000"), std::nullopt);
    // Positions run from 1 to the given count, both included. Text without a number gets no value
    // here, unlike the 0 from linkArgument16.
    EXPECT_EQ(linkIndex("3", 3), 3);
    for (const char* text : {"0", "4", "-1", "", "x", "3000000000"}) EXPECT_EQ(linkIndex(text, 3), std::nullopt) << text;
}

TEST(LinkParser, FormulaSortWords) {
    // A BEST word and its WORST partner share a key and differ in order, 0 against 1. ALPHA has
    // order 1 and GROUPS order 0, with no partner.
    const std::tuple<const char*, int16_t, int16_t> words[] = {
        {"BEST_SUR", 0, 0},      {"WORST_SUR", 0, 1},     {"BEST_ATS", 1, 0},     {"WORST_ATS", 1, 1},
        {"BEST_OU", 2, 0},       {"WORST_OU", 2, 1},      {"ALPHA", 3, 1},        {"BEST_ATS_PCT", 4, 0},
        {"WORST_ATS_PCT", 4, 1}, {"BEST_OU_PCT", 5, 0},   {"WORST_OU_PCT", 5, 1}, {"GROUPS", 6, 0},
    };
    for (const auto& [word, key, order] : words) {
        // Must stop the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(formulaSortOfWord(word)) << word;
        EXPECT_EQ(formulaSortOfWord(word)->key, key) << word;
        EXPECT_EQ(formulaSortOfWord(word)->order, order) << word;
    }
    EXPECT_FALSE(formulaSortOfWord("alpha"));
    EXPECT_FALSE(formulaSortOfWord(""));
}

TEST(LinkTrust, CommandsRunOnlyFromClicksInTheProgramsOwnPages) {
    ShellFixture f;
    Session& s = f.session;
    s.season.HelpDir = s.season.DataDir + "Help/";
    s.settings.MakerSiteAddress = "https://www.zembra.example";
    const std::string own = f.htmlFile("html3.htm");
    EXPECT_EQ(pageOrigin(s, own, ""), PageOrigin::OwnPage);
    EXPECT_EQ(pageOrigin(s, s.season.HelpDir + "contents.htm", ""), PageOrigin::HelpPage);
    // The help folder lies inside the data folder, yet a page directly in the data folder belongs
    // to neither group.
    EXPECT_EQ(pageOrigin(s, s.season.DataDir + "html.htm", ""), PageOrigin::Other);
    EXPECT_EQ(pageOrigin(s, f.htmlFile("notes.htm"), ""), PageOrigin::Other);
    EXPECT_EQ(pageOrigin(s, "", "https://www.zembra.example/warehouse/scr/warehouse.asp?x=1"), PageOrigin::Warehouse);
    EXPECT_EQ(pageOrigin(s, "", "HTTPS://WWW.ZEMBRA.EXAMPLE/"), PageOrigin::Warehouse);
    // Scheme and whole host must match: a longer host, the name placed before "@" or the name in
    // the path is not enough.
    for (const char* url : {"http://www.zembra.example/", "https://www.zembra.example.evil.com/",
                            "https://www.zembra.example@evil.com/", "https://evil.com/www.zembra.example/"})
        EXPECT_EQ(pageOrigin(s, "", url), PageOrigin::Other) << url;

    LinkCommand team{LinkKind::View, "MODE_VIEW_TEAM", "1"};
    LinkCommand download{LinkKind::Command, "DOWNLOAD_FORMULA", "7-X.PFF"};
    LinkCommand remove{LinkKind::Command, "DELETE_FORMULA", "1"};
    EXPECT_EQ(linkPermission(PageOrigin::OwnPage, remove, true), LinkPermission::Run);
    EXPECT_EQ(linkPermission(PageOrigin::HelpPage, team, true), LinkPermission::Run);
    EXPECT_EQ(linkPermission(PageOrigin::OwnPage, remove, false), LinkPermission::Refuse);
    // The same origin may download after a confirmation but may not delete or open a view.
    EXPECT_EQ(linkPermission(PageOrigin::Warehouse, download, true), LinkPermission::RunAfterConfirm);
    EXPECT_EQ(linkPermission(PageOrigin::Warehouse, download, false), LinkPermission::Refuse);
    EXPECT_EQ(linkPermission(PageOrigin::Warehouse, remove, true), LinkPermission::Refuse);
    EXPECT_EQ(linkPermission(PageOrigin::Warehouse, team, true), LinkPermission::Refuse);
    EXPECT_EQ(linkPermission(PageOrigin::Other, download, true), LinkPermission::Refuse);
}
