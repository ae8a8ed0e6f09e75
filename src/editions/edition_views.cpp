/*
 * Registers the views that depend on the edition: pro football keeps the common forms, the other
 * four get their own row detail and stadiums page, and single editions add reports under further
 * view numbers.
 */
#include "editions/edition_views.h"

#include "editions/college_reports.h"
#include "editions/home_away_views.h"
#include "editions/rating_row_detail.h"
#include "session/session.h"
#include "views/view_registration.h"

namespace zb {

void registerEditionViews(Session& s) {
    const Edition e = s.profile.edition;
    if (e == Edition::PF) return;
    registerEditionRowDetail(s);
    if (e == Edition::CF) registerPlain<college::MD_InterConferenceRecords>(s, 16);
    registerPlain<college::MD_Stadiums>(s, 33);
    if (e == Edition::PB || e == Edition::PH) {
        registerPlain<proBasketball::MD_PowerRatings>(s, 9);
        registerPlain<proBasketball::MD_ScheduleDifficulty>(s, 11);
    }
}

}  // namespace zb
