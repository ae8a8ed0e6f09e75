#pragma once
// Predict Sides (view 2) and Predict Totals (view 15): the current
// formula's prediction of every game of the current date in rotation
// order, beside the line or the total, with the recommended play and, for
// games already played, how it fared and the record of the date.

#include "output/html_text.h"

namespace zb {

struct Session;

// A prediction page's title: pro football adds the week, whose games its
// pages cover.
Html predictPageTitle(const Session& s, const Html& name);

// On a date without games both switch to no view and write no page.
void MD_PredictSides(Session& s);
void MD_PredictTotals(Session& s);

}  // namespace zb
