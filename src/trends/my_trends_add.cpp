#include "trends/my_trends_add.h"

#include "season/errors.h"
#include "session/session.h"
#include "trends/trend_files.h"

namespace zb {

MyTrendsAdd addToMyTrendsFile(Session& s, const TrendRecord& trend, const std::string& duplicate,
                              const std::function<std::string(int32_t count)>& added) {
    TrendListData& work = s.trends.MyTrendsWork;
    const int32_t n = TMS_LoadMyTrends(s, work);
    for (int32_t i = 1; i <= n; ++i) {
        if (TRND_ConditionsEqual(trend, work.Trends[static_cast<size_t>(i)])) {
            s.ui().msgBox(duplicate, platform::mb::OkOnly, "Zembra");
            return MyTrendsAdd::Duplicate;
        }
    }
    TrendListData grown = work;
    grown.Trends.resize(static_cast<size_t>(n) + 1);
    grown.Trends.push_back(trend);
    try {
        TMS_SaveMyTrends(s, grown);
    } catch (const ZbError& e) {
        s.ui().msgBox(e.description(), platform::mb::OkOnly | platform::mb::Critical, "Zembra");
        return MyTrendsAdd::Failed;
    }
    work = std::move(grown);
    s.ui().msgBox(added(n + 1), platform::mb::OkOnly, "Zembra");
    return MyTrendsAdd::Added;
}

void setTrendUnits(TrendRecord& r, int32_t wins, int32_t losses, float juiceFactor) {
    r.Direction = wins > losses ? 1 : 0;
    r.Units = static_cast<float>(TMS_CellUnits(wins, losses, juiceFactor));
}

}  // namespace zb
