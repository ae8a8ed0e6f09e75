/*
 * Builds one constant word table for an edition and hands out a shared reference to it. The point
 * ranges come from the row list the edition selects; the remaining words and the after-condition
 * sets are the same for the five editions. Callers index the finished tables by position, so the
 * order of entries is part of their meaning.
 */
#include "trends/trend_vocabulary.h"

namespace zb {

namespace {

// These two bits lie above the ten condition bits 0 to 9, so they can be or-ed onto a finished set
// without disturbing it.
constexpr int32_t kGoodOpponent = 1024;
constexpr int32_t kBadOpponent = 2048;

// Rows must stand in ascending order of lastWholePoints, because each one starts where the row
// before it ended.
struct RangeRow {
    int lastWholePoints;  // the range covers the whole points up to this
    const char* name;
};

// Pro football, and the first six ranges of the college editions.
constexpr RangeRow kProFootball[] = {{2, "PK -> 2.5"},   {6, " 3 -> 6.5"},   {9, " 7 -> 9.5"},  {13, "10 -> 13.5"},
                                     {16, "14 -> 16.5"}, {19, "17 -> 19.5"}, {20, "20 +      "}};
constexpr RangeRow kCollege[] = {{2, "PK -> 2.5"},   {6, " 3 -> 6.5"},   {9, " 7 -> 9.5"},   {13, "10 -> 13.5"},
                                 {16, "14 -> 16.5"}, {19, "17 -> 19.5"}, {20, "20 -> 20.5"}, {23, "21 -> 23.5"},
                                 {26, "24 -> 26.5"}, {29, "27 -> 29.5"}, {30, "30 +"}};
// Pro basketball and pro hockey: two whole points a range.
constexpr RangeRow kRatingEditions[] = {{1, "PK -> 1.5"},   {3, " 2 -> 3.5"},   {5, " 4 -> 5.5"},   {7, " 6 -> 7.5"},
                                        {9, " 8 -> 9.5"},   {11, "10 -> 11.5"}, {13, "12 -> 13.5"}, {15, "14 -> 15.5"},
                                        {17, "16 -> 17.5"}, {19, "18 + "}};

// Fills the lookup and the names together, so a range's number is its row's position in the list.
template <size_t N>
void pointRanges(TrendVocabulary& v, const RangeRow (&rows)[N]) {
    v.NoLinesIndex = static_cast<int16_t>(N);
    v.AllLinesIndex = static_cast<int16_t>(N + 1);
    v.MaxRangeLine = static_cast<int16_t>(rows[N - 1].lastWholePoints);
    v.LineToRange.clear();
    for (size_t r = 0; r < N; ++r) {
        // The vector's size is the next whole point to fill. For pro football row 0 fills points 0
        // to 2 and row 1 fills 3 to 6, so a line of 5 finds range 1.
        while (static_cast<int>(v.LineToRange.size()) <= rows[r].lastWholePoints)
            v.LineToRange.push_back(static_cast<int16_t>(r));
        v.PointRangeNames.push_back(rows[r].name);
    }
    // These two names must follow the real ranges directly, since they belong to NoLinesIndex (N)
    // and AllLinesIndex (N + 1).
    v.PointRangeNames.push_back("No Lines ");
    v.PointRangeNames.push_back("All Lines");
}

TrendVocabulary build(Edition edition) {
    TrendVocabulary v;
    switch (edition) {
        case Edition::PF:
            pointRanges(v, kProFootball);
            break;
        case Edition::CF:
        case Edition::CB:
            pointRanges(v, kCollege);
            break;
        case Edition::PB:
        case Edition::PH:
            pointRanges(v, kRatingEditions);
            break;
    }
    v.SituationNames = {"",       "All Games",   "As Home",     "As Away",     "As Favorite",
                        "As Dog", "As Home Fav", "As Home Dog", "As Away Fav", "As Away Dog"};
    for (size_t k = 1; k < v.SituationNames.size(); ++k) v.SituationCaptions[k - 1] = v.SituationNames[k];
    v.OpponentKindNames = {"Any Opponent",     "Regular Season", "Post Season", "Division",     "Conference",
                           "Non-Conference",   "Home",           "Away",        "Head To Head", "vs. Conference",
                           "Exact Line Value", "Good Teams",     "Bad Teams",   "Stadium"};
    v.AfterCombos = TMS_BuildAfterCombos(true);
    v.MonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                    "July", "August",  "September", "October", "November", "December"};
    v.WeekdayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return v;
}

}  // namespace

const TrendVocabulary& TMS_Elaborate(Edition edition) {
    // Built on the first call; the language makes that initialisation thread-safe. The order of
    // the array must match the numeric values of Edition, which index it below.
    static const std::array<TrendVocabulary, 5> tables = {build(Edition::PF), build(Edition::CF), build(Edition::CB),
                                                          build(Edition::PB), build(Edition::PH)};
    return tables[static_cast<size_t>(edition)];
}

std::vector<int32_t> TMS_BuildAfterCombos(bool includeGoodBad) {
    std::vector<int32_t> combos{0};
    // Bits k and k + 4 are opposites (won/lost, covered/failed, over/under,
    // home/road), and so are bits 8 and 9 (favourite/underdog): a set
    // holds one side of a pair or neither.
    for (int32_t j = 1; j <= 1023; ++j) {
        bool opposed = (j & 256) && (j & 512);
        for (int k = 0; k <= 3; ++k) opposed = opposed || ((j >> k) & 1 && (j >> (k + 4)) & 1);
        if (!opposed) combos.push_back(j);
    }
    if (includeGoodBad) {
        // The size is taken before the list grows, so the second pass does not combine both
        // extras. Starting at 1 skips the empty set: 242 plain sets become 242 * 3 = 726.
        const size_t plain = combos.size();
        for (int32_t extra : {kGoodOpponent, kBadOpponent})
            for (size_t i = 1; i < plain; ++i) combos.push_back(combos[i] | extra);
    }
    return combos;
}

}  // namespace zb
