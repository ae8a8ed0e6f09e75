#pragma once
// One scan of the trend engine in word-parallel form, for a search that
// filters and tallies the same scanned games under many conditions (the
// Trend Seeker). Each scanned game is a bit: one bit set per opponent
// condition and per after condition holds the games that meet it, the
// games of a combination are the AND of those sets, and a combination's
// against-the-spread and over/under counts are taken by kinds of game
// (point range, situation, results) rather than game by game.
//
// What it keeps for a combination is exactly what TMS_FilterGames keeps
// for the query with that opponent kind and value, after bits and streak,
// and the counts are TMS_TallyResults's columns 4 to 9.
//
// The index is the scan's; the counts are a StreakCounter's, so that
// workers may share one index, each counting with a counter of its own.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "trends/trend_engine.h"

namespace zb {

// No cell with fewer decided games (wins and losses) or fewer games
// (wins, losses and pushes) than these is of interest to the caller: a
// combination none of whose cells can reach them is not counted.
struct CountLimits {
    int32_t minDecided = 0;
    int32_t minGames = 0;
};

class StreakCounter;

// The index of one scan. Once built, and once the opponent kinds and
// values it will be asked for are prepared, it is only read: several
// counters, one per worker, may count over it at once.
class ScanIndex {
public:
    // Over the games the engine's last scan holds, which must be the scan
    // of `scan`; the games are judged with `scan`'s team kind, rest and
    // per-game date filters and its margins. Counts are kept for the
    // situations 1..situations, and for every point range besides All
    // Lines only when `pointRanges` is set. The index reads the engine's
    // games until the engine scans again.
    ScanIndex(const TrendEngine& engine, const TrendQuery& scan, int situations, bool pointRanges);

    // Finds the games of an opponent kind and value ahead of the counts
    // (for "Head To Head", those of every opponent), so that counting them
    // reads what was found; a kind and value not prepared are found again
    // by each count.
    void prepare(int32_t oppKind, int16_t oppValue);
    // False when the games of a prepared kind and value cannot reach
    // `limits` under any after condition: counting them visits nothing.
    bool mayReach(int32_t oppKind, int16_t oppValue, const CountLimits& limits) const;

private:
    friend class StreakCounter;
    // How many games have a spread result, a decided one (a cover or a
    // failure), a total result and a decided one.
    struct Reach {
        int32_t spreadGames = 0, spreadDecided = 0, totalGames = 0, totalDecided = 0;
        void add(uint8_t results) {
            spreadGames += results & 1;
            spreadDecided += (results >> 1) & 1;
            totalGames += (results >> 2) & 1;
            totalDecided += (results >> 3) & 1;
        }
        bool reaches(const CountLimits& l) const {
            return (spreadDecided >= l.minDecided && spreadGames >= l.minGames) ||
                   (totalDecided >= l.minDecided && totalGames >= l.minGames);
        }
    };
    // The games an opponent condition keeps, as bits or, when few, as a
    // list, and what they hold.
    struct Candidates {
        bool dense = false;
        std::vector<uint64_t> bits;
        std::vector<int32_t> list;
        Reach reach;
    };
    // The prepared games of a kind and value, or null.
    const Candidates* prepared(int32_t oppKind, int16_t oppValue) const;
    // The games of a kind and value found anew into `c`.
    void find(int32_t oppKind, int16_t oppValue, Candidates& c) const;
    void finish(Candidates& c) const;
    static int64_t keyOfKind(int32_t oppKind, int16_t oppValue);
    int32_t keyOf(int16_t cell, int8_t spread, int8_t total);

    TrendQuery query_;
    int situations_ = 1;
    bool pointRanges_ = false;
    int16_t allLines_ = 0;
    size_t rows_ = 0;  // ranges 0..AllLinesIndex
    int32_t n_ = 0;
    size_t words_ = 0;

    std::vector<const TrendGameSlot*> slots_;
    std::vector<uint64_t> base_;  // games the query's own conditions keep
    // Per game: the after bits it meets with the margins, the streak of
    // each (at most 255), its kind of game for the counts, and which
    // results it has (1 spread result, 2 decided, 4 total result, 8 decided).
    std::vector<uint16_t> after_;
    std::vector<uint8_t> streaks_;  // 12 a game
    std::vector<uint16_t> key_;
    std::vector<uint8_t> results_;
    std::vector<std::vector<uint64_t>> afterSets_;  // per after bit: met, with a streak of 1 or more

    std::unordered_map<int64_t, Candidates> candidates_;
    std::vector<Candidates> opponents_;  // head to head by opponent, once prepared
    bool opponentsBuilt_ = false;

    // Kinds of game: point range, situation bits and the two results;
    // each adds one to the cells listed for it.
    std::vector<int16_t> patternOf_;  // by the cell code's situation bits
    std::vector<std::vector<uint32_t>> keyCells_;
};

// The counts of one worker over an index: the cells of the combination it
// visits and the scratch that finds its games, its own.
class StreakCounter {
public:
    StreakCounter() = default;
    explicit StreakCounter(const ScanIndex& index) { use(index); }
    // Counts over `index` from now on, which must outlive the counts.
    void use(const ScanIndex& index);

    // The games that meet the opponent kind and value and whose after
    // conditions `afterBits` held in at least N games, for N = longest
    // down to 1. For each N whose counts can reach `limits`, `visit(N,
    // sameAsLonger)` is called with the counts of N in cells();
    // sameAsLonger says they equal those of N + 1 of the previous call.
    void countStreaks(int32_t oppKind, int16_t oppValue, int32_t afterBits, int16_t longest,
                      const CountLimits& limits, const std::function<void(int16_t, bool)>& visit);

    // The wins, losses and pushes (covers, failures, pushes; overs,
    // unders, pushes) of a situation, range and column 4 or 7, during a
    // visit.
    const int32_t* cells(int situation, int range, int column) const {
        return &table_[(static_cast<size_t>(situation - 1) * rows_ + static_cast<size_t>(range)) * 6 +
                       (column == kAgainstSpread ? 0 : 3)];
    }

private:
    void addGames(size_t from, size_t to);

    const ScanIndex* index_ = nullptr;
    size_t rows_ = 0;
    std::vector<int32_t> perKey_;
    std::vector<int32_t> keysUsed_, keysTouched_;
    std::vector<uint8_t> touched_;
    std::vector<int32_t> table_;

    // Scratch of a combination: its games by the longest streak each is
    // kept for.
    ScanIndex::Candidates found_;  // the games of a kind and value not prepared
    std::vector<uint64_t> kept_;
    std::vector<int32_t> games_, depth_, sorted_;
    std::vector<int32_t> perDepth_;
    std::vector<ScanIndex::Reach> reachOfDepth_;
    std::vector<size_t> start_, next_;
};

}  // namespace zb
