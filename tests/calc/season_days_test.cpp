/*
 * Checks the solar-term and seasonal-day records that `TableCalendar().MakeYear` appends to
 * `PublicDays`: their dates in sample years, their order and fields over 1980 to 2100, and that
 * years far outside that range still yield the same counts. The last 28 records of the list are
 * always expected to be 22 solar terms followed by 6 seasonal days, preceded by a holiday. Every
 * year also carries 24 `TobikanDays`.
 */
#include "calc/calendar.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Defaulted `==` and the stream operator below let `EXPECT_EQ` compare dates and print them on
// failure.
struct Dated {
    int month;
    int day;
    bool operator==(const Dated&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Dated& d)
{
    return os << d.month << "/" << d.day;
}

// Keyed by text, so if two records of a kind share a text, the later one overwrites the earlier.
std::map<std::u16string, Dated> RecordsOfKind(const TKHol& hol, TKDayKind kind)
{
    std::map<std::u16string, Dated> result;
    for (const TKHDay& d : hol.PublicDays) {
        if (d.Kind == kind)
            result[d.Text.Text()] = {d.Rule.Month, d.Rule.Day};
    }
    return result;
}

}  // namespace

TEST(SeasonDays, Dates)
{
    struct Case {
        int year;
        std::map<std::u16string, Dated> expected;  // a selection of the records
        TKDayKind kind;
    };
    const Case cases[] = {
        {2016, {{u"立春", {2, 4}}, {u"啓蟄", {3, 5}}, {u"夏至", {6, 21}}, {u"冬至", {12, 21}}}, TKDayKind::dkSolarTerm},
        {2016,
         {{u"節分", {2, 3}}, {u"八十八夜", {5, 1}}, {u"入梅", {6, 10}}, {u"半夏生", {7, 1}}, {u"土用", {7, 19}},
          {u"二百十日", {8, 31}}},
         TKDayKind::dkSeasonalDay},
        {2015,
         {{u"節分", {2, 3}}, {u"八十八夜", {5, 2}}, {u"入梅", {6, 11}}, {u"半夏生", {7, 2}}, {u"土用", {7, 20}},
          {u"二百十日", {9, 1}}},
         TKDayKind::dkSeasonalDay},
        {1980, {{u"立春", {2, 5}}}, TKDayKind::dkSolarTerm},
        {1980, {{u"節分", {2, 4}}}, TKDayKind::dkSeasonalDay},
    };
    for (const Case& c : cases) {
        const TKHol hol = TableCalendar().MakeYear(c.year);
        const auto records = RecordsOfKind(hol, c.kind);
        int row = 0;  // which expected record, for the failure message
        for (const auto& [text, date] : c.expected) {
            const auto it = records.find(text);
            // A missing record ends the test, since the next line would dereference `end()`.
            ASSERT_NE(it, records.end()) << c.year << " expected record " << row;
            EXPECT_EQ(it->second, date) << c.year << " expected record " << row;
            ++row;
        }
    }
}

TEST(SeasonDays, RecordOrderAndFields)
{
    // 22 names in record order. 春分 and 秋分 are absent, as checked below.
    const std::vector<std::u16string> terms = {
        u"小寒", u"大寒", u"立春", u"雨水", u"啓蟄", u"清明", u"穀雨", u"立夏", u"小満", u"芒種", u"夏至",
        u"小暑", u"大暑", u"立秋", u"処暑", u"白露", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至"};
    const std::vector<std::u16string> seasonal = {u"土用", u"節分", u"八十八夜", u"入梅", u"半夏生", u"二百十日"};

    for (int year = 1980; year <= 2100; ++year) {
        const TKHol hol = TableCalendar().MakeYear(year);
        const int n = hol.PublicDays.Count();
        // Enough records for at least 16 holidays before the 22 terms and 6 seasonal days.
        ASSERT_GE(n, 16 + 22 + 6) << year;
        const int first = n - 28;
        EXPECT_TRUE(IsHolidayKind(hol.PublicDays[first - 1].Kind)) << year;
        for (int i = 0; i < 28; ++i) {
            const TKHDay& d = hol.PublicDays[first + i];
            const bool isTerm = i < 22;
            ASSERT_EQ(d.Kind, isTerm ? TKDayKind::dkSolarTerm : TKDayKind::dkSeasonalDay) << year << " " << i;
            EXPECT_EQ(d.Text.Text(), isTerm ? terms[i] : seasonal[i - 22]) << year << " " << i;
            if (isTerm) {
                // Two terms a month; the skipped equinox terms leave March and September one each.
                const int tableRow = i + (i >= 5) + (i >= 16);
                EXPECT_EQ(d.Rule.Month, tableRow / 2 + 1) << year << " " << i;
            }
            EXPECT_GE(d.Rule.Month, 1) << year << " " << i;
            EXPECT_LE(d.Rule.Month, 12) << year << " " << i;
            EXPECT_GE(d.Rule.Day, 1) << year << " " << i;
            EXPECT_LE(d.Rule.Day, 31) << year << " " << i;
            // Only month and day are set. The other fields of each of these records stay zero.
            EXPECT_EQ(d.Rule.Year, 0);
            EXPECT_EQ(d.Rule.Week, 0);
            EXPECT_EQ(d.Rule.DayWeek, 0);
            EXPECT_EQ(d.Rule.Row, 0);
        }
        // The equinox terms stand on the holidays instead.
        const auto texts = RecordsOfKind(hol, TKDayKind::dkSolarTerm);
        EXPECT_EQ(texts.count(u"春分"), 0u);
        EXPECT_EQ(texts.count(u"秋分"), 0u);
        EXPECT_EQ(hol.TobikanDays.Count(), 24) << year;
    }
}

TEST(SeasonDays, AnyYearCompletesWithTheSameRecords)
{
    // The extreme years, including `INT32_MIN` and `INT32_MAX`, must still produce a full year of
    // records. Only the counts are checked.
    for (int32_t year : {INT32_MIN, -100000, -1, 0, 1, 1979, 2101, 99999, INT32_MAX}) {
        const TKHol hol = TableCalendar().MakeYear(year);
        const int n = hol.PublicDays.Count();
        ASSERT_GE(n, 16 + 28) << year;
        int terms = 0, seasonal = 0;
        for (int i = n - 28; i < n; ++i) {
            terms += hol.PublicDays[i].Kind == TKDayKind::dkSolarTerm;
            seasonal += hol.PublicDays[i].Kind == TKDayKind::dkSeasonalDay;
        }
        EXPECT_EQ(terms, 22) << year;
        EXPECT_EQ(seasonal, 6) << year;
        EXPECT_EQ(hol.TobikanDays.Count(), 24) << year;
    }
}
