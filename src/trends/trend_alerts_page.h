#pragma once
// View 32, Trend Watch Alerts: for every game of the current date the
// stored trends of the loaded list (My Trends or a Seeker list) that apply
// to either team, in four groups, with the trends' votes for each side
// and for the over or under in a summary table on top. Each trend's
// record links to its history ("ZBPOPUP-HISTORY-" and its place in the
// list the page was built from).

#include <cstdint>
#include <optional>
#include <string>

namespace zb {

struct Session;

inline constexpr int16_t kTrendAlertsView = 32;

void MD_TrendAlerts(Session& s);

// The trend of a "HISTORY" link's argument in the list the page was built
// from: plain digits naming one of its trends; none otherwise.
std::optional<int32_t> alertsLinkTrend(const Session& s, const std::string& argument);

// Registers the view and the "HISTORY" link.
void registerTrendAlertsView(Session& s);

}  // namespace zb
