#pragma once
// View numbers and what each view is about. Every report is a view with a
// number; -1 is no view, 1 to 43 are views (4, 7 and 8 unused).

#include <cstdint>

namespace zb {

using ViewId = int16_t;

namespace view {
inline constexpr ViewId None = -1;
inline constexpr ViewId TeamPage = 1;
inline constexpr ViewId PredictSides = 2;
inline constexpr ViewId SituationAnalysis = 5;
inline constexpr ViewId TeamHistory = 6;
inline constexpr ViewId PredictTotals = 15;
inline constexpr ViewId SecondListTeam = 17;
inline constexpr ViewId StatsByTeam = 19;
inline constexpr ViewId StatsByCategory = 20;
inline constexpr ViewId PowerRatingCharts = 21;
inline constexpr ViewId Standings = 29;
inline constexpr ViewId WebPage = 30;
inline constexpr ViewId KeyTrends = 31;
inline constexpr ViewId FormulaList = 35;
inline constexpr ViewId PlatinumPage = 36;
inline constexpr ViewId PlatinumSummary = 37;
inline constexpr ViewId Last = 43;
}  // namespace view

inline constexpr int16_t kStatisticCount = 32;

// The subjects of the views, one record for the run. The page comment keeps
// all of them but the Platinum page's game.
struct ViewSubjects {
    int16_t TeamPosition = 0;    // position in Class1Teams (views 1, 19)
    int16_t TeamNumber = 0;      // the team that stood there when chosen
    int16_t SecondListTeam = 0;  // position in Class2Teams (view 17)
    int16_t StatNumber = 1;      // statistic 1..32 (view 20)
    int16_t SpareSubject = 1;
    int16_t SituationHome = 0;   // the game of the situation analysis (view 5)
    int16_t SituationVisitor = 0;
    int32_t SituationGame = 0;
    int16_t PlatinumHome = 0;    // the game of the Platinum page (view 36)
    int16_t PlatinumVisitor = 0;
    int32_t PlatinumGame = 0;
    int16_t FromDateIndex = 0;   // DateIndex range of views 5 and 31
    int16_t ToDateIndex = 0;
    int16_t StandingsKind = 0;   // 0 by division, 1 by conference, 2 league
};

struct Session;

// True for the views whose page fills the view pane (the grid has no height).
bool isFullPageView(ViewId v);
bool UT_IsFullPageView(const Session& s);

}  // namespace zb
