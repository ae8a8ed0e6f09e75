#pragma once
// The sorts that order games, teams, values and names for the views. Their
// order of equal keys is part of what the views show (ranks of near ties,
// rows of equal values), so each keeps its own exact algorithm.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct SeasonDb;

// Shared sort buffers: a caller fills them 1..n, sorts and reads them back.
struct SortBuffers {
    std::vector<float> SortValues;
    std::vector<int32_t> SortIndex;
    std::vector<int32_t> SortIndexLong;
    void resize(size_t n) {
        SortValues.assign(n + 1, 0.0f);
        SortIndex.assign(n + 1, 0);
        SortIndexLong.assign(n + 1, 0);
    }
};

// Ascending quicksort of SortValues(1..n), moving SortIndex with it.
void UT_SortValuesWithIndex(SortBuffers& b, int32_t n);
// The same, moving SortIndexLong.
void UT_SortValuesWithIndexLong(SortBuffers& b, int32_t n);

// Gap-halving sorts by character code, 1-based lists.
void UT_SortStrings(std::vector<std::string>& list, int32_t n);
void UT_SortStringsByKey(std::vector<std::string>& list, int32_t n, int16_t keyStart, int16_t keyLength,
                         int16_t direction, int16_t dateKey);

// Sorts keys(1..n) ascending and moves order(1..n), which starts as 1..n.
void main_index_sort(std::vector<int32_t>& keys, std::vector<int32_t>& order, int32_t n);

template <class T>
void UT_Swap(T& a, T& b) {
    T t = std::move(a);
    a = std::move(b);
    b = std::move(t);
}
inline void UT_SwapInts(int16_t& a, int16_t& b) { UT_Swap(a, b); }
inline void UT_SwapLongs(int32_t& a, int32_t& b) { UT_Swap(a, b); }
inline void UT_SwapLongs2(int32_t& a, int32_t& b) { UT_Swap(a, b); }
inline void UT_SwapRefs(std::string& a, std::string& b) { UT_Swap(a, b); }

// Shell sort of records 1..n by their Name member, as UT_SortStrings.
template <class Record>
void UT_SortRecordsByName(std::vector<Record>& records, int32_t n) {
    int32_t gap = n;
    while (gap > 0) {
        gap /= 2;
        for (int32_t i = 1; i <= n - gap; ++i) {
            if (records[i].Name > records[i + gap].Name) {
                int32_t j = i;
                UT_Swap(records[j], records[j + gap]);
                j -= gap;
                while (j > 0 && records[j].Name > records[j + gap].Name) {
                    UT_Swap(records[j], records[j + gap]);
                    j -= gap;
                }
            }
        }
    }
}

// Orders the games of a date by their rotation numbers in line set
// `lineSet`; the k-th game is GameTable index first + SortIndex(k) - 1.
// Games without a rotation number come first, in table order.
void UT_GamesInRotationOrderOf(const SeasonDb& db, SortBuffers& b, int16_t lineSet, int16_t& count,
                               int32_t& first, int16_t date);
void UT_GamesInRotationOrder(const SeasonDb& db, SortBuffers& b, int16_t lineSet, int16_t& count, int32_t& first);

}  // namespace zb
