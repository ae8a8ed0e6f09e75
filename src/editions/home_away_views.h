#pragma once
// The two rating views of the pro basketball and pro hockey editions, with
// the home and road sides beside the overall value. They list the ratings
// the last team database build stored and compute nothing.

namespace zb {

struct Session;

namespace proBasketball {

void MD_PowerRatings(Session& s);        // view 9
void MD_ScheduleDifficulty(Session& s);  // view 11

}  // namespace proBasketball
}  // namespace zb
