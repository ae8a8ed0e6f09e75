#pragma once
// Trends in words: the description of a whole query, the phrase of its
// after conditions, and the long and short phrases of its date filter.
// A team, conference, date position or season outside its table raises
// the subscript error to the caller.

#include <string>

#include "trends/trend_records.h"
#include "trends/trend_vocabulary.h"

namespace zb {

struct SeasonDb;

// Team part, ", After ", the conditions, rest, ", vs. ", the opponent part,
// ", " and a carriage return, then the date part.
std::string TMS_Describe(const SeasonDb& db, const TrendVocabulary& v, const TrendQuery& q);
// "Any Game", or the conditions joined by "+" ("Winning (>7)+At Home").
std::string TMS_AfterText(const TrendQuery& q);
std::string TMS_WhenText(const SeasonDb& db, const TrendVocabulary& v, const TrendQuery& q);
std::string TMS_WhenShortText(const SeasonDb& db, const TrendVocabulary& v, const TrendDef& d);
// Whether the dates, season, month and weekday the date filter names are
// in the loaded tables: a stored trend may name a date or season that is
// no longer loaded, or a damaged file anything at all.
bool trendDatesKnown(const SeasonDb& db, const TrendVocabulary& v, const TrendDef& d);

// The phrase of a stadium type (" Dome", ...); empty for 1 and unknown
// types.
std::string stadiumTypeText(int16_t type);
// The opponent-kind name of a one-bit kind; another value raises the
// invalid-call error.
const std::string& opponentKindName(const TrendVocabulary& v, int32_t oppKind);

}  // namespace zb
