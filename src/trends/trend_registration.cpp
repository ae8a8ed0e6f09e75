#include "trends/trend_registration.h"

#include "trends/trend_files.h"

namespace zb {

void registerTrends(Session& s) {
    installTrendListHooks(s);
}

}  // namespace zb
