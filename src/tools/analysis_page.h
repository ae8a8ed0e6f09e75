#pragma once
// The detailed analysis page of frmDetailed2, pro football's detailed
// prediction: the steps from the point spread to the predicted winner and
// margin as IN_PredictGame left them, the game's line and total, and per
// statistic a bar of the two teams' rank difference with the formula's
// weight in its label. The page predicts nothing itself; the Predict
// Sides prediction of a game of the table is looked up only to say where
// it differs.

#include <array>
#include <cstdint>
#include <string>

namespace zb {

struct Session;

inline constexpr int kAnalysisStats = 32;
// The bars of each chart and the value axis both charts keep.
inline constexpr int kBarsPerChart = 16;
inline constexpr int kBarAxis = 27;

struct AnalysisBar {
    int16_t value = 0;      // negative toward the visitor, positive toward the home team
    bool weighted = false;  // the formula weights the statistic: colour 4, else colour 7
    std::string label;      // "Points Scored (12.5%)  "
};

struct AnalysisPage {
    std::string title;
    // The four text columns, four lines each: labels, values, labels, values.
    std::array<std::array<std::string, 4>, 4> columns;
    // Where Predict Sides shows another favourite or margin, or none: one
    // line saying so; empty when it agrees or the pairing has no game.
    std::string note;
    std::array<AnalysisBar, kAnalysisStats + 1> bars;  // 1..32
    // Under the charts, as stored (not trimmed).
    std::string visitorShort, homeShort;
};

// From DetailVisitor, DetailHome, DetailGameIndex, DialogMode (the game
// type a pairing was predicted with) and the prediction stages. The
// stages are left as they were.
AnalysisPage analysisPage(Session& s);

}  // namespace zb
