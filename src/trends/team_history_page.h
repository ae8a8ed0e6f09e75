#pragma once
// The Team History page (view 6): the record of the team history query's
// teams in each of the nine game situations over all point ranges, each
// row expandable into one row per point range. A three-line header above
// a 9 x 10 grid whose hidden column 10 holds each row's code (point range
// x 256 + situation).

namespace zb {

struct Session;
struct TrendQuery;

void MD_TeamHistory(Session& s, TrendQuery& query);

// View 6 with its subject, the team history query.
void registerTeamHistoryView(Session& s);

}  // namespace zb
