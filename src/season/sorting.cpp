/*
 * Sorts 1-based arrays in place, where element 0 is left alone and n is the last position used.
 * Number sorts carry an index array along, so a caller can trace a sorted value back to its
 * source; string sorts compare a key cut from the text. The rotation order functions fill the
 * SortBuffers from one date's games and then run the index quicksort on them.
 */
#include "season/sorting.h"

#include "season/date_index.h"
#include "season/season_db.h"

namespace zb {

namespace {

// The iterative quicksort shared by both index variants. The pending-range
// stack grows as needed, so no input is left partly sorted.
void quicksortWithIndex(std::vector<float>& v, std::vector<int32_t>& index, int32_t n) {
    if (n < 2) return;
    std::vector<std::pair<int32_t, int32_t>> stack;
    stack.reserve(100);
    stack.emplace_back(1, n);
    while (!stack.empty()) {
        auto [lo, hi] = stack.back();
        stack.pop_back();
        // Works on the upper part at once and leaves the lower part on the stack. Equal values are
        // swapped as well, so ties do not keep their order.
        while (lo < hi) {
            int32_t mid = (lo + hi) / 2;
            float pivot = v[mid];
            int32_t i = lo, j = hi;
            for (;;) {
                while (v[i] < pivot && i < n) ++i;
                while (v[j] > pivot && j > 1) --j;
                if (j < i) break;
                std::swap(v[i], v[j]);
                std::swap(index[i], index[j]);
                ++i;
                --j;
                // Leaves before the scans above run again: after a swap at position n or 1, i can
                // be n + 1 or j can be 0.
                if (j < i) break;
            }
            if (lo < j) stack.emplace_back(lo, j);
            lo = i;
        }
    }
}

template <class Key>
void shellSortByKey(std::vector<std::string>& list, int32_t n, Key key, bool descending) {
    auto greater = [&](int32_t a, int32_t b) {
        return descending ? key(list[a]) < key(list[b]) : key(list[a]) > key(list[b]);
    };
    int32_t gap = n;
    while (gap > 0) {
        // For n = 10 the gaps are 5, 2, 1 and 0. The pass with gap 0 compares each text with
        // itself and changes nothing, because the comparison is strict; one that accepted equal
        // keys would loop there forever.
        gap /= 2;
        for (int32_t i = 1; i <= n - gap; ++i) {
            if (greater(i, i + gap)) {
                int32_t j = i;
                std::swap(list[j], list[j + gap]);
                j -= gap;
                while (j > 0 && greater(j, j + gap)) {
                    std::swap(list[j], list[j + gap]);
                    j -= gap;
                }
            }
        }
    }
}

std::string piece(const std::string& s, int start, int length) {
    // Positions count from 1, and a start below 1 is taken as 1. A start past the end gives an
    // empty key, so short texts sort first in ascending order.
    if (start < 1) start = 1;
    if (static_cast<size_t>(start) > s.size()) return {};
    return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

}  // namespace

void UT_SortValuesWithIndex(SortBuffers& b, int32_t n) {
    quicksortWithIndex(b.SortValues, b.SortIndex, n);
}

void UT_SortValuesWithIndexLong(SortBuffers& b, int32_t n) {
    quicksortWithIndex(b.SortValues, b.SortIndexLong, n);
}

void UT_SortStrings(std::vector<std::string>& list, int32_t n) {
    shellSortByKey(
        list, n, [](const std::string& s) -> const std::string& { return s; }, false);
}

void UT_SortStringsByKey(std::vector<std::string>& list, int32_t n, int16_t keyStart, int16_t keyLength,
                         int16_t direction, int16_t dateKey) {
    bool descending = direction == -1;
    // With a date key, keyStart and keyLength are ignored: characters 8 to 16 are compared first,
    // then characters 5 to 10.
    if (dateKey != 0)
        shellSortByKey(
            list, n, [](const std::string& s) { return piece(s, 8, 9) + piece(s, 5, 6); }, descending);
    else
        shellSortByKey(
            list, n, [&](const std::string& s) { return piece(s, keyStart, keyLength); }, descending);
}

// Sorts the keys themselves and leaves in order[r] the original position of the key at rank r:
// keys 30, 10, 20 become 10, 20, 30 with order 2, 3, 1. The caller's keys must already reach index
// n, as only order is grown.
void main_index_sort(std::vector<int32_t>& keys, std::vector<int32_t>& order, int32_t n) {
    if (static_cast<int32_t>(order.size()) < n + 1) order.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) order[i] = i;
    // Shell sort on halving gaps; each key smaller than the one a gap below
    // it moves down its chain past every larger key, never past an equal
    // one (the ranks of equal keys depend on that order).
    int32_t* k = keys.data();
    int32_t* o = order.data();
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t j = 1 + gap; j <= n; ++j) {
            const int32_t key = k[j];
            if (!(key < k[j - gap])) continue;
            const int32_t index = o[j];
            int32_t c = j;
            do {
                k[c] = k[c - gap];
                o[c] = o[c - gap];
                c -= gap;
            } while (c - gap >= 1 && key < k[c - gap]);
            k[c] = key;
            o[c] = index;
        }
    }
}

void UT_GamesInRotationOrderOf(const SeasonDb& db, SortBuffers& b, int16_t lineSet, int16_t& count, int32_t& first,
                               int16_t date) {
    count = 0;
    first = 0;
    int32_t pos = FMS_DateIndexFind(db, date);
    if (pos == 0 || db.DateIndex[pos].Games == 0) return;
    const DateIndexEntry& e = db.DateIndex[pos];
    count = static_cast<int16_t>(e.Games);
    first = e.FirstGame;
    b.resize(static_cast<size_t>(count));
    float unnumbered = 0.0f;
    int k = 0;
    for (int32_t g = first; g <= db.GameTableCount && k < count; ++g) {
        const GameRecord& game = db.GameTable[g];
        if (game.Date != date) break;
        ++k;
        // A line set out of range counts as no rotation number, which leaves the games in table
        // order.
        int16_t rotation = (lineSet >= 0 && lineSet < kLineSets) ? game.Rotation[lineSet] : 0;
        if (rotation != 0) {
            b.SortValues[k] = rotation;
        } else {
            // Games without a number get 0, 0.01, 0.02 and so on. The quicksort does not keep ties
            // in order, so these distinct rising values are what holds them in table order.
            b.SortValues[k] = unnumbered;
            unnumbered += 0.01f;
        }
        // The index is relative to the date: the game at sorted place k is first + SortIndex[k] -
        // 1.
        b.SortIndex[k] = k;
    }
    count = static_cast<int16_t>(k);
    UT_SortValuesWithIndex(b, count);
}

void UT_GamesInRotationOrder(const SeasonDb& db, SortBuffers& b, int16_t lineSet, int16_t& count, int32_t& first) {
    UT_GamesInRotationOrderOf(db, b, lineSet, count, first, db.Current_Date);
}

}  // namespace zb
