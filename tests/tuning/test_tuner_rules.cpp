// The tuner's rules without a window: the normal deviates, the weights of
// a try, acceptance, the unattended stops and the deviation ladder.
#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <vector>

#include "season/edition_profile.h"
#include "tuning/norm_rand.h"
#include "tuning/tuner_engine.h"
#include "tuning/tuner_rules.h"

using namespace zb;

namespace {

// A uniform generator that answers from a script and counts its draws.
struct Script {
    std::deque<double> values;
    int draws = 0;
    // The function points at this object, so the script must outlive the NormRand that draws from
    // it. Once the values run out it keeps answering 0.75, and those draws are counted too.
    UniformDraw draw() {
        return [this] {
            ++draws;
            const double v = values.empty() ? 0.75 : values.front();
            if (!values.empty()) values.pop_front();
            return v;
        };
    }
};

TEST(NormRand, DrawsPairsAndKeepsTheSecondForTheNextCall) {
    Script script{{0.75, 0.5, 0.9, 0.3}};
    NormRand normal(script.draw());
    // A uniform u becomes 2u - 1: 0.75 and 0.5 give 0.5 and 0, with s = 0.25 and the factor
    // sqrt(-2 ln s / s) = 3.3302. The second coordinate is returned first, as 0, and the first is
    // kept: 0.5 * 3.3302 = 1.6651.
    EXPECT_DOUBLE_EQ(normal(), 0.0);
    EXPECT_TRUE(normal.hasCached());
    EXPECT_DOUBLE_EQ(normal(), 1.6651092223153954);
    EXPECT_EQ(script.draws, 2);
    // 0.9 and 0.3 give 0.8 and -0.4, s = 0.8 and a factor of 0.7469, so -0.2988 comes first and
    // 0.5975 follows from the cache.
    EXPECT_DOUBLE_EQ(normal(), -0.29875980406621605);
    EXPECT_DOUBLE_EQ(normal(), 0.5975196081324321);
    EXPECT_EQ(script.draws, 4);
}

TEST(NormRand, RedrawsPairsOutsideTheUnitCircleOrAtItsCentre) {
    // (0.5, 0.5) is the centre, (0, 0) a corner outside the circle.
    Script script{{0.5, 0.5, 0, 0, 0.75, 0.5}};
    NormRand normal(script.draw());
    // The centre has s = 0, where ln s has no value, and the corner maps to (-1, -1) with s = 2,
    // so both pairs are thrown away and the third one answers.
    EXPECT_DOUBLE_EQ(normal(), 0.0);
    EXPECT_DOUBLE_EQ(normal(), 1.6651092223153954);
    EXPECT_EQ(script.draws, 6);
}

TEST(NormRand, TheSeededGeneratorStaysBelowOne) {
    UniformDraw u = uniformFromSeed(7);
    for (int i = 0; i < 10000; ++i) {
        const double v = u();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

FormulaRecord proFootballBase() {
    FormulaRecord f;
    f.Name = "BASE";
    for (int i = 1; i <= 32; ++i) f.Weights[static_cast<size_t>(i)] = i <= 4 ? 25 : 0;
    f.Weights[33] = 3;
    f.Weights[34] = 1;
    f.Weights[35] = 1;
    f.Weights[36] = 10;
    return f;
}

// Everything is switched off first, so a parameter that is not listed keeps its weight and uses up
// no draw.
TunerControls only(const EditionProfile& p, const std::vector<std::pair<int, double>>& enabled) {
    TunerControls c = defaultControls(p);
    std::fill(c.enabled.begin(), c.enabled.end(), 0);
    for (auto [i, d] : enabled) {
        c.enabled[static_cast<size_t>(i)] = 1;
        c.deviations[static_cast<size_t>(i)] = d;
    }
    return c;
}

TEST(TunerTry, PerturbsFloorsClampsAndRestoresAsTheRulesSay) {
    const EditionProfile pb = FMS_Constants(Edition::PB);  // 1 home, 2 blowout, 4..5 window
    using Weights = std::array<double, 6>;                 // 1..5
    const Weights base{0, 3, 20, 0, 1.3, 8};
    // 0.75, 0.5 give the deviates 0 and then 1.665...; 0.25, 0.5 give 0
    // and then -1.665...
    const double up = 1.6651092223153954;
    struct Case {
        const char* what;
        Weights base;
        std::deque<double> draws;
        std::vector<std::pair<int, double>> enabled;  // parameter, deviation
        Weights tried;
        int drawn;
    };
    // In the restore case the deviates are 0 and -1.665, so the lower limit stays 6 and the upper
    // becomes 8 - 3.33 = 4.67, floored to 4.5. Since 6 is not below 4.5, both go back to 6 and 8.
    // In the upper clamp, 98 + 3 * 1.665 is about 103 and is cut to 99.
    const Case cases[] = {
        {"a window limit floors to a half point at deviation 0", base, {0.75, 0.5}, {{4, 0}}, {0, 3, 20, 0, 1.0, 8}, 2},
        {"the second deviate comes from the cache", base, {0.75, 0.5}, {{1, 1}, {2, 1}}, {0, 3, 20 + up, 0, 1.3, 8}, 2},
        {"clamped to the lower bound", {0, -500, 20, 0, 1.3, 8}, {0.75, 0.5}, {{1, 0}}, {0, -99, 20, 0, 1.3, 8}, 2},
        {"clamped to the upper bound", {0, 3, 98, 0, 1.3, 8}, {0.75, 0.5}, {{1, 0}, {2, 3}}, {0, 3, 99, 0, 1.3, 8}, 2},
        {"lower not below upper restores both",
         {0, 3, 20, 0, 6, 8},
         {0.25, 0.5},
         {{4, 1}, {5, 2}},
         {0, 3, 20, 0, 6, 8},
         2},
        {"disabled parameters draw nothing", base, {0.75, 0.5}, {}, base, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies the draws, since the script empties its queue as it goes and the cases are
        // constant.
        Script script{c.draws};
        NormRand normal(script.draw());
        FormulaRecord f;
        for (size_t i = 1; i <= 5; ++i) f.Weights[i] = c.base[i];
        std::array<double, kFormulaWeights + 1> w{};
        ASSERT_TRUE(tryWeights(pb, f, only(pb, c.enabled), normal, w));
        for (size_t i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(w[i], c.tried[i]) << "weight " << i;
        EXPECT_EQ(script.draws, c.drawn);
    }
}

TEST(TunerTry, ProFootballStatWeightsSumTo100AndNoneMeansNoTest) {
    const EditionProfile pf = FMS_Constants(Edition::PF);
    FormulaRecord base = proFootballBase();
    base.Weights[1] = 40;  // the opened formula sums to 115
    NormRand normal(uniformFromSeed(3));
    std::array<double, kFormulaWeights + 1> w{};
    for (int round = 0; round < 20; ++round) {
        // The base at 115 and the random deviates both throw the sum off; each try must still come
        // out at 100, apart from rounding.
        ASSERT_TRUE(tryWeights(pf, base, defaultControls(pf), normal, w));
        EXPECT_NEAR(std::accumulate(w.begin() + 1, w.begin() + 33, 0.0), 100, 1e-9);
    }
    // Without any stat weight the try cannot be scaled.
    FormulaRecord none = proFootballBase();
    for (int i = 1; i <= 32; ++i) none.Weights[static_cast<size_t>(i)] = 0;
    // Only parameter 33 may move, so the stat weights stay at 0 and there is no sum to scale by;
    // false tells the caller there is nothing to test.
    EXPECT_FALSE(tryWeights(pf, none, only(pf, {{33, 1}}), normal, w));
    // Other editions do not rescale.
    const EditionProfile cf = FMS_Constants(Edition::CF);
    FormulaRecord college;
    college.Weights[6] = 40;
    college.Weights[5] = 10;
    ASSERT_TRUE(tryWeights(cf, college, only(cf, {}), normal, w));
    EXPECT_DOUBLE_EQ(w[6], 40);
}

TEST(TunerAcceptance, EveryChosenTargetMustImproveStrictly) {
    const TunerScore best{10, 5, 55, 60, 52};
    struct Case {
        const char* what;
        TunerTargets targets;
        TunerScore test;
        bool accepted;
    };
    // The columns are ATS units, totals units, then the percentages straight up, ATS and totals.
    // Scores under targets not chosen are ignored, even when they fall to 0. With no target chosen
    // the answer is no, not yes for want of a failure.
    const Case cases[] = {
        {"better ATS units", {true, false, false, false, false}, {10.5, 0, 0, 0, 0}, true},
        {"a tie is rejected", {true, false, false, false, false}, {10, 9, 99, 99, 99}, false},
        {"one of two targets only", {true, true, false, false, false}, {11, 5, 0, 0, 0}, false},
        {"both of two targets", {true, true, false, false, false}, {11, 6, 0, 0, 0}, true},
        {"no target never accepts", {false, false, false, false, false}, {99, 99, 99, 99, 99}, false},
        {"SU pct", {false, false, true, false, false}, {0, 0, 55.1, 0, 0}, true},
        {"ATS pct below", {false, false, false, true, false}, {99, 0, 0, 59, 0}, false},
        {"totals pct", {false, false, false, false, true}, {0, 0, 0, 0, 53}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(tryImproves(c.targets, c.test, best), c.accepted) << c.what;
}

TEST(TunerAcceptance, AHundredPercentWinsOnItsUnits) {
    // The ATS and totals percentages stand at 100, which no try can exceed, so an equal 100 is
    // decided by the matching units: 5 beats 4, 3.5 beats 3, and equal units still lose.
    const TunerScore best{4, 3, 0, 100, 100};
    const TunerTargets ats{false, false, false, true, false}, totals{false, false, false, false, true};
    EXPECT_TRUE(tryImproves(ats, {5, 0, 0, 100, 0}, best));
    EXPECT_FALSE(tryImproves(ats, {4, 0, 0, 100, 0}, best));
    EXPECT_TRUE(tryImproves(totals, {0, 3.5, 0, 0, 100}, best));
    EXPECT_FALSE(tryImproves(totals, {0, 2, 0, 0, 100}, best));
}

TEST(TunerStops, TheLastTargetInVerdictOrderDecides) {
    TarnwellBatch limits;
    limits.TarnwellMinUnits = 10;
    limits.TarnwellMinPercent = 60;
    limits.unitsLimitOn = limits.percentLimitOn = true;
    // Reached: ATS units, ATS pct; missed: totals units, totals pct, SU pct.
    const TunerScore best{12, 3, 50, 65, 40};
    struct Case {
        TunerTargets targets;
        bool verdict;
    };
    // Each chosen target replaces the verdict of the one before it, in the order the row notes
    // give, so a goal missed last undoes one reached earlier: with 0 and 1 chosen, 12 reaches the
    // 10 units but 3 does not, and that decides.
    const Case cases[] = {
        {{true, false, false, false, false}, true},   {{true, true, false, false, false}, false},  // 0 then 1
        {{false, true, false, true, false}, false},                                                // 3 then 1
        {{true, false, false, true, false}, true},                                                 // 0 then 3
        {{false, false, true, true, false}, false},                                                // 3 then 2
        {{false, false, false, false, false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(targetVerdict(c.targets, best, limits), c.verdict);
    // A disabled limit is no limit, whatever value the last batch left.
    limits.unitsLimitOn = false;
    // ATS units of 12 would pass a limit of 0, so it is the switch that makes this false.
    limits.TarnwellMinUnits = 0;
    EXPECT_FALSE(targetVerdict({true, false, false, false, false}, best, limits));
}

TEST(TunerLadder, StepsByTheDefaultAboveOneAndByATenthBelow) {
    struct Case {
        double shown, sigma;
        bool raise;
        double next;
    };
    // At exactly 1 the step depends on the direction: up adds the default, 1 to 2, while down
    // takes 0.1, 1 to 0.9. From 1.5 down the step is still the whole 1, giving 0.5, and 0 goes no
    // lower.
    const Case cases[] = {
        {1, 1, true, 2},      {1, 1, false, 0.9}, {0, 1, false, 0},      {2.5, 1, false, 1.5},
        {1.5, 1, false, 0.5}, {0.9, 1, true, 1},  {0.1, 0.1, true, 0.2}, {5, 3, true, 6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(steppedDeviation(c.shown, c.sigma, c.raise), c.next, 1e-12)
            << c.shown << (c.raise ? " up" : " down");
    // Rounding to three decimals also hides binary remainders such as the one 0.1 + 0.2 leaves.
    EXPECT_DOUBLE_EQ(shownDeviation(0.30000000000000004), 0.3);
    EXPECT_DOUBLE_EQ(shownDeviation(1.23456), 1.235);
}

}  // namespace
