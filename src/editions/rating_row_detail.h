#pragma once
// The row detail of the main grid in the four rating editions. It differs
// from the pro football one in two views: the team page's rows open
// nothing, and a Predict Sides or Predict Totals row opens the prediction
// details of its game without predicting it (the details restate the
// stored ratings). The other views open what they open in pro football.

namespace zb {

struct Session;

namespace college {
void PI_OpenRowDetail(Session& s);
}  // namespace college

// Installs the rating editions' form in place of pro football's; pro
// football keeps its own.
void registerEditionRowDetail(Session& s);

}  // namespace zb
