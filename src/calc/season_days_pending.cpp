// Solar terms, seasonal days and museum days: arriving with their calculators.
#include "calc/khol.h"

void TKHol::AddSolarTerms(int32_t, const TKDayTextColors&) {}
void TKHol::AddSeasonDays(int32_t, const TKDayTextColors&) {}
void TKHol::MakeTobikanDays(int32_t, const TKDayTextColors&) {}
void TKHol::MatchPrivateDays(int32_t, int32_t, int32_t) {}
void TKHol::MatchRowDays(int32_t, int32_t, int32_t, int32_t) {}
void TKHol::MatchScheduleDays(int32_t, int32_t, int32_t, int32_t, int32_t) {}
