#pragma once
// The parts of the Platinum page: its heading, the formula lists, the key
// trends, the head-to-head record with its list of meetings, the two
// summaries with their verdicts and the footnote.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/html_text.h"
#include "views/platinum_page.h"

namespace zb {

struct SeasonDb;
struct Session;

struct PlatinumGameNames {
    int16_t visitor = 0, home = 0;
    Html visitorName, homeName;
};

// 3.5, or 3 for a whole point.
std::string plainPoints(float points);

Html pageHeading(Session& s, const GameRecord& g, const PlatinumLine& line, const PlatinumGameNames& n);
Html formulaTables(const PlatinumGameNames& n, const std::vector<std::string>& visitor,
                   const std::vector<std::string>& home, const std::vector<std::string>& over,
                   const std::vector<std::string>& under);
// The key-trend tables as the trend engine wrote them, drawn with borders.
Html keyTrendsTable(const std::string& keyTrendsText);

// The visitor's record against the home team and the list of their earlier
// meetings, and the opinions it gives (1 the visitor or the over, 2 the
// home team or the under, 0 none).
struct HeadToHead {
    Html text;
    int16_t side = 0, total = 0;
};
// Without `withText` only the opinions: the text stays empty.
HeadToHead headToHead(Session& s, int32_t game, const PlatinumLine& line, const PlatinumGameNames& n,
                      bool withText = true);

struct ScoreLine {
    PlatinumGameNames names;
    int16_t visitorPoints = 0, homePoints = 0;
};
// The opinions of the formulas, the key trends and the head to head.
using MethodOpinions = std::array<int16_t, 3>;
Html atsSummary(const MethodOpinions& opinions, const PlatinumVerdict& verdict, int16_t outcome,
                const ScoreLine& score);
Html ouSummary(const MethodOpinions& opinions, const PlatinumVerdict& verdict, int16_t outcome,
               const ScoreLine& score);
Html footnote();

}  // namespace zb
