#include "trends/my_trends_add.h"

#include "season/errors.h"
#include "session/session.h"
#include "trends/trend_files.h"

namespace zb {

MyTrendsAdd addToMyTrendsFile(Session& s, const TrendRecord& trend, const std::string& duplicate,
                              const std::function<std::string(int32_t count)>& added) {
    TrendListData& work = s.trends.MyTrendsWork;
    bool held = false;
    int32_t count = 0;
    TrendListData grown;
    // The check for the trend and the add are made on the list as it
    // stands under the lock, so that two programs adding at once keep
    // both trends, and add one trend once.
    const auto add = [&](TrendListData& list, bool readable) {
        work = list;
        // A list that cannot be read starts afresh with this trend, as it
        // always has; the save keeps the unreadable one as the previous
        // version.
        const int32_t n = readable ? list.upperBound() : 0;
        for (int32_t i = 1; i <= n; ++i) {
            if (TRND_ConditionsEqual(trend, list.Trends[static_cast<size_t>(i)])) {
                held = true;
                return false;
            }
        }
        list.Trends.resize(static_cast<size_t>(n) + 1);
        list.Trends.push_back(trend);
        count = n + 1;
        grown = list;
        return true;
    };
    try {
        updateMyTrends(s, add);
    } catch (const ZbError& e) {
        s.ui().msgBox(e.description(), platform::mb::OkOnly | platform::mb::Critical, "Zembra");
        return MyTrendsAdd::Failed;
    }
    if (held) {
        s.ui().msgBox(duplicate, platform::mb::OkOnly, "Zembra");
        return MyTrendsAdd::Duplicate;
    }
    work = std::move(grown);
    s.ui().msgBox(added(count), platform::mb::OkOnly, "Zembra");
    return MyTrendsAdd::Added;
}

void setTrendUnits(TrendRecord& r, int32_t wins, int32_t losses, float juiceFactor) {
    r.Direction = wins > losses ? 1 : 0;
    r.Units = static_cast<float>(TMS_CellUnits(wins, losses, juiceFactor));
}

}  // namespace zb
