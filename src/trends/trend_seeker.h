#pragma once
// The Trend Seeker's search: every team of the main list and the team
// groups, every requested opponent kind, after condition and streak
// length, each run through the trend engine on one scan per team query;
// every significant against-the-spread and over/under cell that passes
// the sample, units and percentage limits becomes a trend.
//
// The search runs on worker threads: each single team's query goes whole
// to one worker, which scans and indexes it once, and each team group's
// query is scanned and indexed once and its steps shared out. The trends
// are put together in the order of the search, so a run gives the same
// list on any number of threads. The window reads the counters while it
// runs and may ask it to stop.

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "trends/seeker_settings.h"
#include "trends/trend_engine.h"
#include "trends/trend_records.h"

namespace zb {

struct Session;

// One search pass over every team query.
struct SeekerPass {
    int32_t AfterMask = 0;
    int32_t OppMask = 0;
    // False for the opponent pass after the after pass: its "Any Opponent"
    // step without an after condition repeats the after pass's first test,
    // so it is counted but its trends are not kept twice.
    bool keepBaseline = true;
};

// What a run needs, taken from the settings and the database at Start.
struct SeekerSearch {
    std::vector<int16_t> teams;        // the main team list, in its order
    std::vector<int32_t> afterCombos;  // 1..A; 0 unused
    bool goodBad = false;              // also the good and bad team groups
    int16_t gameLimit = 1;
    int16_t margin = 0;
    SeekerDateFilter dates;
    int situations = 1;
    bool pointRanges = false;
    int16_t sampleLimit = 1, unitsLimit = 1;
    double pctLimit = 50;
    std::vector<SeekerPass> passes;
};
SeekerSearch planSeeker(const SeekerSettings& s, const SeasonDb& db, const TrendVocabulary& v, Edition edition);

// The exact number of cells a run tests: its combinations times the
// situations.
int64_t Final_Seek_Count(const SeekerSearch& search);

// Read and written by the workers and the window at once. The workers
// add to the counts now and then; Cancel, which they read all the time,
// keeps a cache line of its own.
struct SeekerCounters {
    std::atomic<int64_t> ScannedCount{0};
    std::atomic<int32_t> FoundCount{0};
    // Scans indexed by the workers: once per team query when none is
    // indexed twice.
    std::atomic<int32_t> IndexBuilds{0};
    alignas(64) std::atomic<bool> Cancel{false};
};

struct SeekerResult {
    std::vector<TrendRecord> trends;  // in the order of the search
    bool cancelled = false;
};

// Whether a significant cell of W, L, P becomes a trend, and its units.
struct KeptCell {
    bool kept = false;
    int32_t units = 0;
};
KeptCell KeepTrend(int32_t wins, int32_t losses, int32_t pushes, float juiceFactor, int16_t sampleLimit,
                   int16_t unitsLimit, double pctLimit);

// The whole search on `threads` workers (0: one per processor). Cancel
// keeps the trends of the team queries finished in order before it; an
// error in a worker stops the run and is raised here.
SeekerResult runSeeker(const TrendEngineInputs& in, const SeekerSearch& search, SeekerCounters& counters,
                       int threads = 0);

// A run on a thread of its own, for a window that keeps answering while
// it runs: it reads the counters, sets Cancel and takes the result once
// finished. Destroyed early, it cancels the run and waits for it.
class SeekerJob {
public:
    SeekerJob(const TrendEngineInputs& in, SeekerSearch search, int threads = 0);
    ~SeekerJob();
    SeekerJob(const SeekerJob&) = delete;
    SeekerJob& operator=(const SeekerJob&) = delete;

    SeekerCounters& counters() { return counters_; }
    bool finished() const { return finished_; }
    // Once finished: the result, or the run's error raised.
    SeekerResult take();

private:
    TrendEngineInputs in_;
    SeekerSearch search_;
    SeekerCounters counters_;
    SeekerResult result_;
    std::exception_ptr error_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// The list a run saves: the trends after the empty record 0 (an empty
// record 1 when none was kept), the finished title, the present time.
TrendListData seekerList(Session& s, const std::string& title, const SeekerResult& result);

}  // namespace zb
