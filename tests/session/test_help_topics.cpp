/*
 * Checks the lookup from help context numbers to pages, by picked numbers and by a sweep compared
 * with the table's own page list, then the joining of folder and page.
 */
#include <gtest/gtest.h>

#include <set>

#include "session/help_topics.h"

using namespace zb;

TEST(HelpTopics, ContextNumbersLeadToTheirPages) {
    const std::pair<int32_t, const char*> cases[] = {
        {2180, "sec10-2.htm"}, {1740, "contents.htm"}, {2570, "contents.htm"}, {2850, "contents.htm"},
        {1950, "sec4-1.htm"},  {1000, "sec4-1.htm"},   {300, "sec8-4.htm"},    {200, "sec9-6.htm"},
        {2860, "sec8-12.htm"}, {2690, "sec7-3.htm"},   {2790, "sec9-1.htm"},   {1200, "sec9.htm"},
        // Exact keys only: no nearest page for numbers between or around them.
        {2185, ""}, {0, ""}, {-2180, ""}, {1001, ""},
    };
    for (const auto& [id, page] : cases) EXPECT_EQ(helpPageForContext(id), page) << id;
}

TEST(HelpTopics, SeventyNumbersLeadToThirtySixPages) {
    int numbers = 0;
    std::set<std::string> reached;
    for (int32_t id = -10; id <= 10000; ++id) {
        std::string page = helpPageForContext(id);
        // An empty page means the number has no entry, so the count covers just the keys from -10
        // to 10000 that have one.
        if (page.empty()) continue;
        ++numbers;
        reached.insert(page);
    }
    EXPECT_EQ(numbers, 70);
    EXPECT_EQ(reached.size(), 36u);
    std::vector<std::string> pages = helpTablePages();
    // Sets drop order and repeats; a table page that no swept number reaches fails here.
    EXPECT_EQ(std::set<std::string>(pages.begin(), pages.end()), reached);
    EXPECT_EQ(pages.front(), kHelpContentsPage);
}

TEST(HelpTopics, EntryPathWithoutPageIsTheHelpFolder) {
    // The folder already ends in a slash, which the result must not double.
    EXPECT_EQ(helpEntryPath("/opt/zembra/Help/", "sec4.htm"), "/opt/zembra/Help/sec4.htm");
    EXPECT_EQ(helpEntryPath("/opt/zembra/Help/", ""), "/opt/zembra/Help/");
}
