#pragma once
// The prediction details of frmDetailed, the rating editions' detailed
// prediction: a table of ten rows and four columns (the visitor's labels
// and values, the home team's labels and values) from the two teams'
// stored ratings through the current formula's adjustments to the
// estimated margin and total, and the caption line that states the pick.
// It restates what the edition's prediction computes, from the values as
// the table shows them; it predicts nothing itself.

#include <string>

#include "output/grid_data.h"

namespace zb {

struct Session;

struct PredictionDetails {
    MainGrid table;       // rows 1..10, columns 1..4, with captions and widths
    std::string caption;  // a carriage return before the total
    // The working values: the adjusted powers as shown, the margin
    // (positive: the home team is favoured; never 0 or a half point) and
    // the estimated total.
    float visitorAdjusted = 0, homeAdjusted = 0;
    float margin = 0, total = 0;
};

// From DetailVisitor, DetailHome, DetailGameIndex and DialogMode (the
// game code, plus 1000 at a neutral site in the college editions).
PredictionDetails predictionDetails(const Session& s);

}  // namespace zb
