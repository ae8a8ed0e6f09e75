/*
 * Turns the games of one engine scan into bit sets and small codes, so that many opponent and
 * after conditions can be counted without filtering the games again. The constructor builds the
 * set of games the query itself keeps, a set per after condition, and a key per game that leads to
 * the table cells it adds to. Preparing an opponent condition finds its games once; a counter then
 * narrows them by the after conditions, orders them by streak and adds them to a running table
 * from the longest streak down. Preparing writes to the index, so it must be over before counters
 * share it.
 */
#include "trends/scan_index.h"

#include <algorithm>
#include <stdexcept>

namespace zb {

namespace {

constexpr int kAfterBits = 12;       // after::Winning .. after::BadTeam
constexpr int32_t kAfterMask = 0xFFF;
constexpr int kMaxStreak = 255;      // streaks are kept up to this length
// With a range of at most 127 from a 16-bit cell code, 16 patterns keep the largest key at 127 *
// 256 + 255 = 32767, which fits the 16-bit key_.
constexpr int kMaxPatterns = 16;     // kinds of situation bits a cell code has
// Fewer games than a 16th of the scan are walked as a list, not as bits.
constexpr size_t kDenseShare = 16;

// Game 130 is bit 2 of word 2.
bool has(const std::vector<uint64_t>& bits, int32_t g) {
    return (bits[static_cast<size_t>(g) >> 6] >> (g & 63)) & 1;
}
void set(std::vector<uint64_t>& bits, int32_t g) { bits[static_cast<size_t>(g) >> 6] |= uint64_t{1} << (g & 63); }

// A push sets the "has a result" bit but not the "decided" one: a spread push with an over gives 1
// + 4 + 8 = 13.
uint8_t resultsOf(const TrendGameSlot& s) {
    const int8_t spread = s.Results[1], total = s.Results[2];
    return static_cast<uint8_t>((spread ? 1 : 0) | (spread == 1 || spread == 2 ? 2 : 0) | (total ? 4 : 0) |
                                (total == 1 || total == 2 ? 8 : 0));
}

}  // namespace

ScanIndex::ScanIndex(const TrendEngine& engine, const TrendQuery& scan, int situations, bool pointRanges)
    : query_(scan), situations_(std::clamp(situations, 1, 9)), pointRanges_(pointRanges) {
    const TrendVocabulary& v = *engine.inputs().vocabulary;
    allLines_ = v.AllLinesIndex;
    rows_ = static_cast<size_t>(allLines_) + 1;
    const TrendResults& r = engine.results();
    // A game's number from here on is its place in this walk. The pointers lead into the engine's
    // own results, so they hold only until it scans again.
    for (size_t i = 1; i < r.TMD_Data.size(); ++i)
        for (size_t j = 1; j < r.TMD_Data[i].size(); ++j) slots_.push_back(&r.TMD_Data[i][j]);
    n_ = static_cast<int32_t>(slots_.size());
    words_ = (slots_.size() + 63) / 64;

    base_.assign(words_, 0);
    after_.assign(slots_.size(), 0);
    streaks_.assign(slots_.size() * kAfterBits, 0);
    key_.assign(slots_.size(), 0);
    results_.assign(slots_.size(), 0);
    afterSets_.assign(kAfterBits, std::vector<uint64_t>(words_, 0));
    patternOf_.assign(256, -1);
    keyCells_.resize(rows_ * kMaxPatterns * 16);

    for (int32_t g = 0; g < n_; ++g) {
        const TrendGameSlot& s = *slots_[static_cast<size_t>(g)];
        if (engine.keepsGame(query_, s)) set(base_, g);
        for (int b = 0; b < kAfterBits; ++b) {
            const int32_t bit = 1 << b;
            const AfterOfSlot a = afterOfSlot(query_, s, bit);
            const uint8_t streak = static_cast<uint8_t>(std::clamp<int>(a.streak, 0, kMaxStreak));
            streaks_[static_cast<size_t>(g) * kAfterBits + static_cast<size_t>(b)] = streak;
            // The flag and the margin must both hold before the game counts as meeting the
            // condition.
            const bool met = (s.PrevAfter & bit) && a.marginPasses();
            if (!met) continue;
            after_[static_cast<size_t>(g)] = static_cast<uint16_t>(after_[static_cast<size_t>(g)] | bit);
            // A met condition with a streak of 0 stays out of the set but keeps its bit in after_;
            // on the list path, countStreaks drops such a game by its depth.
            if (streak >= 1) set(afterSets_[static_cast<size_t>(b)], g);
        }
        key_[static_cast<size_t>(g)] = static_cast<uint16_t>(keyOf(s.Cell, s.Results[1], s.Results[2]));
        results_[static_cast<size_t>(g)] = resultsOf(s);
    }
}

// Gives games that add to the same cells one shared key, and lists those cells the first time the
// key is seen.
int32_t ScanIndex::keyOf(int16_t cell, int8_t spread, int8_t total) {
    const int range = cell / 256, bits = cell & 0xFF;
    // Such a value would lead outside keyCells_ or into another key's cells, so the build stops
    // instead.
    if (range < 0 || range >= allLines_ || spread < 0 || spread > 3 || total < 0 || total > 3)
        throw std::logic_error("a scanned game outside the result table");
    // Situation bytes are numbered in the order they first appear, which squeezes 256 possible
    // values into at most 16 patterns.
    int16_t& pattern = patternOf_[static_cast<size_t>(bits)];
    if (pattern < 0) {
        const auto used = std::count_if(patternOf_.begin(), patternOf_.end(), [](int16_t p) { return p >= 0; });
        if (used >= kMaxPatterns) throw std::logic_error("more kinds of situation than the counts hold");
        pattern = static_cast<int16_t>(used);
    }
    // Range 2, pattern 3, spread 1 and total 2 give ((2 * 16 + 3) * 4 + 1) * 4 + 2 = 566.
    const int32_t key = ((range * kMaxPatterns + pattern) * 4 + spread) * 4 + total;
    std::vector<uint32_t>& cells = keyCells_[static_cast<size_t>(key)];
    // A game with neither result keeps an empty cell list and adds nothing.
    if (!cells.empty() || (!spread && !total)) return key;
    // The cells the tally adds such a game to: All Games and the
    // situation of each bit, in its range and in All Lines.
    std::vector<int> situations{1};
    // Bits 0 and 2 give situations 1, 2 and 4.
    for (int bit = 0; bit < 8; ++bit)
        if (bits & (1 << bit)) situations.push_back(bit + 2);
    for (int situation : situations) {
        if (situation > situations_) continue;
        for (int row : {static_cast<int>(allLines_), range}) {
            if (row == range && !pointRanges_) continue;
            // Each situation and range owns six cells, three for the spread and three for the
            // total. With 5 rows, situation 2 and range 3 start at (1 * 5 + 3) * 6 = 48, so a
            // total of 2 lands in cell 52.
            const size_t at = (static_cast<size_t>(situation - 1) * rows_ + static_cast<size_t>(row)) * 6;
            if (spread) cells.push_back(static_cast<uint32_t>(at + static_cast<size_t>(spread - 1)));
            if (total) cells.push_back(static_cast<uint32_t>(at + 3 + static_cast<size_t>(total - 1)));
        }
    }
    return key;
}

// The reach is summed while the list still exists, because the dense form empties it. Of 6400
// games, 401 or more become bits and 400 stay a list.
void ScanIndex::finish(Candidates& c) const {
    c.reach = {};
    for (int32_t g : c.list) c.reach.add(results_[static_cast<size_t>(g)]);
    c.dense = c.list.size() * kDenseShare > slots_.size();
    if (c.dense) {
        c.bits.assign(words_, 0);
        for (int32_t g : c.list) set(c.bits, g);
        c.list.clear();
    }
}

int64_t ScanIndex::keyOfKind(int32_t oppKind, int16_t oppValue) {
    // The opponent kinds that test a flag of the game ignore the value.
    const bool valued = oppKind == opp::ExactLine || oppKind == opp::Stadium || oppKind == opp::VsConference;
    // The unsigned cast keeps a negative value from spilling into the kind's bits above it.
    return (static_cast<int64_t>(oppKind) << 16) | static_cast<uint16_t>(valued ? oppValue : 0);
}

// Starts from the games the query's own conditions keep, so only the opponent test is run here.
void ScanIndex::find(int32_t oppKind, int16_t oppValue, Candidates& c) const {
    TrendQuery q = query_;
    q.OppKind = oppKind;
    q.OppValue = oppValue;
    c.list.clear();
    for (int32_t g = 0; g < n_; ++g)
        if (has(base_, g) && TrendEngine::keepsOpponent(q, *slots_[static_cast<size_t>(g)])) c.list.push_back(g);
    finish(c);
}

void ScanIndex::prepare(int32_t oppKind, int16_t oppValue) {
    if (oppKind == opp::HeadToHead) {
        if (opponentsBuilt_) return;
        // Every opponent's games in one walk, as most of them are asked for.
        for (int32_t g = 0; g < n_; ++g) {
            if (!has(base_, g)) continue;
            const int16_t o = slots_[static_cast<size_t>(g)]->Opponent;
            if (o < 0) continue;  // met by no query's value
            if (static_cast<size_t>(o) >= opponents_.size()) opponents_.resize(static_cast<size_t>(o) + 1);
            opponents_[static_cast<size_t>(o)].list.push_back(g);
        }
        // Opponents that no game named are finished too, leaving them an empty list and a reach of
        // zero.
        for (Candidates& c : opponents_) finish(c);
        opponentsBuilt_ = true;
        return;
    }
    const int64_t at = keyOfKind(oppKind, oppValue);
    if (candidates_.count(at)) return;
    find(oppKind, oppValue, candidates_[at]);
}

// Null means the condition was never prepared and has to be searched for; the shared empty set
// means it was prepared and holds no games.
const ScanIndex::Candidates* ScanIndex::prepared(int32_t oppKind, int16_t oppValue) const {
    if (oppKind == opp::HeadToHead) {
        if (!opponentsBuilt_) return nullptr;
        static const Candidates none;
        return oppValue >= 0 && static_cast<size_t>(oppValue) < opponents_.size()
                   ? &opponents_[static_cast<size_t>(oppValue)]
                   : &none;
    }
    const auto it = candidates_.find(keyOfKind(oppKind, oppValue));
    return it == candidates_.end() ? nullptr : &it->second;
}

bool ScanIndex::mayReach(int32_t oppKind, int16_t oppValue, const CountLimits& limits) const {
    const Candidates* c = prepared(oppKind, oppValue);
    // Nothing is known of an unprepared condition, so it passes as one that may reach the limits.
    return !c || c->reach.reaches(limits);
}

// Sizes and zeroes the tables for this index; keys and cell numbers of another index would not fit
// them.
void StreakCounter::use(const ScanIndex& index) {
    index_ = &index;
    rows_ = index.rows_;
    perKey_.assign(index.keyCells_.size(), 0);
    touched_.assign(index.keyCells_.size(), 0);
    keysUsed_.clear();
    keysTouched_.clear();
    table_.assign(static_cast<size_t>(index.situations_) * rows_ * 6, 0);
}

// Counts the games by key first and then adds each key's count to its cells, so 500 games of 20
// kinds walk 20 cell lists, not 500. The per-key counts are back at zero on return, while the
// touched keys are remembered for clearing the table later.
void StreakCounter::addGames(size_t from, size_t to) {
    const ScanIndex& x = *index_;
    for (size_t i = from; i < to; ++i) {
        const int32_t key = x.key_[static_cast<size_t>(sorted_[i])];
        if (perKey_[static_cast<size_t>(key)]++ == 0) keysUsed_.push_back(key);
    }
    for (int32_t key : keysUsed_) {
        const int32_t count = perKey_[static_cast<size_t>(key)];
        for (uint32_t cell : x.keyCells_[static_cast<size_t>(key)]) table_[cell] += count;
        perKey_[static_cast<size_t>(key)] = 0;
        if (!touched_[static_cast<size_t>(key)]) {
            touched_[static_cast<size_t>(key)] = 1;
            keysTouched_.push_back(key);
        }
    }
    keysUsed_.clear();
}

void StreakCounter::countStreaks(int32_t oppKind, int16_t oppValue, int32_t afterBits, int16_t longest,
                                 const CountLimits& limits, const std::function<void(int16_t, bool)>& visit) {
    if (longest < 1) return;
    const ScanIndex& x = *index_;
    const ScanIndex::Candidates* prepared = x.prepared(oppKind, oppValue);
    if (!prepared) x.find(oppKind, oppValue, found_);
    const ScanIndex::Candidates& c = prepared ? *prepared : found_;
    // After conditions can only remove games, so if all of the opponent's games together fall
    // short, every combination does.
    if (!c.reach.reaches(limits)) return;
    const int32_t combo = afterBits & kAfterMask;
    const int cap = std::min<int>(longest, kMaxStreak);
    const size_t depths = static_cast<size_t>(cap) + 1;

    // The games of the combination, each with the longest streak it is
    // kept for (the shortest run among its after bits).
    perDepth_.assign(depths, 0);
    reachOfDepth_.assign(depths, ScanIndex::Reach{});
    games_.clear();
    depth_.clear();
    const auto take = [&](int32_t g) {
        // With streaks of 5 and 3 and a cap of 10 the depth is 3, as both conditions must have
        // held for N games. Without after conditions the depth stays at the cap, so the game
        // counts for every N.
        int depth = cap;
        for (int32_t rest = combo; rest; rest &= rest - 1)
            depth = std::min<int>(depth, x.streaks_[static_cast<size_t>(g) * kAfterBits +
                                                  static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(rest)))]);
        if (depth < 1) return;
        games_.push_back(g);
        depth_.push_back(depth);
        ++perDepth_[static_cast<size_t>(depth)];
        reachOfDepth_[static_cast<size_t>(depth)].add(x.results_[static_cast<size_t>(g)]);
    };
    if (c.dense) {
        // Narrowed in a copy, since the prepared set may be in use by other counters.
        kept_ = c.bits;
        for (int32_t rest = combo; rest; rest &= rest - 1) {
            const std::vector<uint64_t>& met =
                x.afterSets_[static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(rest)))];
            for (size_t w = 0; w < x.words_; ++w) kept_[w] &= met[w];
        }
        for (size_t w = 0; w < x.words_; ++w)
            for (uint64_t word = kept_[w]; word; word &= word - 1)
                take(static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(word))));
    } else {
        for (int32_t g : c.list)
            if ((x.after_[static_cast<size_t>(g)] & combo) == combo) take(g);
    }
    if (games_.empty()) return;

    // The longest streak whose games can reach the limits; every shorter
    // one keeps those games and more.
    int top = 0;
    ScanIndex::Reach upTo;
    // Adds up from the longest streak. If 10 decided games are needed and streaks 5, 4 and 3 hold
    // 4, 3 and 6, the sums are 4, 7 and 13, so the visits begin at 3.
    for (int d = cap; d >= 1 && !top; --d) {
        const ScanIndex::Reach& r = reachOfDepth_[static_cast<size_t>(d)];
        upTo.spreadGames += r.spreadGames;
        upTo.spreadDecided += r.spreadDecided;
        upTo.totalGames += r.totalGames;
        upTo.totalDecided += r.totalDecided;
        if (upTo.reaches(limits)) top = d;
    }
    if (!top) return;

    // The games by streak, longest first: those of streak d at
    // start_[d] .. start_[d - 1].
    start_.assign(depths + 1, 0);
    // With 2 games of streak 3, 1 of streak 2 and 4 of streak 1, start_[3] to start_[0] are 0, 2,
    // 3 and 7.
    for (int d = cap; d >= 1; --d)
        start_[static_cast<size_t>(d) - 1] =
            start_[static_cast<size_t>(d)] + static_cast<size_t>(perDepth_[static_cast<size_t>(d)]);
    // The write positions move as games are placed, so they are a copy; start_ is still needed for
    // the visits.
    next_.assign(start_.begin(), start_.begin() + static_cast<std::ptrdiff_t>(depths));
    sorted_.resize(games_.size());
    for (size_t i = 0; i < games_.size(); ++i) sorted_[next_[static_cast<size_t>(depth_[i])]++] = games_[i];

    // Games with streaks above top belong in every visited count, so they go in before the first
    // visit.
    addGames(0, start_[static_cast<size_t>(top)]);
    for (int d = top; d >= 1; --d) {
        const size_t from = start_[static_cast<size_t>(d)], to = start_[static_cast<size_t>(d) - 1];
        addGames(from, to);
        // The first visit has no earlier counts to equal; after it, a streak without games of its
        // own leaves the table as it was.
        visit(static_cast<int16_t>(d), d < top && from == to);
    }
    // Clears only the cells this combination wrote, since the next call expects a table of zeros.
    for (int32_t key : keysTouched_) {
        for (uint32_t cell : x.keyCells_[static_cast<size_t>(key)]) table_[cell] = 0;
        touched_[static_cast<size_t>(key)] = 0;
    }
    keysTouched_.clear();
}

}  // namespace zb
