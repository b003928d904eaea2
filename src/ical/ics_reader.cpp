#include "ical/ics_reader.h"

#include "ical/ics_parts.h"
#include "platform/system.h"

#include <QFile>
#include <QTimeZone>

#include <libical/ical.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

// Work is bounded by the years asked, not by what the file says: a rule
// that repeats every second for a billion times is followed only this far.
// A step costs libical some microseconds (it works each out with ICU's
// calendar), beginning a rule about two.
constexpr int kMaxStepsPerRule = 25000;
constexpr qint64 kMaxStepsPerFile = 50000;
constexpr qint64 kStepsPerRuleBegun = 2;
// The warnings told one by one; the rest are counted.
constexpr int kMaxWarnings = 20;
// Observances a time zone may hold, and days an event may span.
constexpr int kMaxObservances = 1000;
constexpr int kSecondsPerDay = 86400;
// The longest an event may last: a term of office, not an era. Its days
// are walked only within the years asked.
constexpr qint64 kMaxSpanDays = 400 * 366;
// A file is read one event at a time, each from the lines read here: the
// rest (descriptions, attendees, alarms) would cost time and memory for
// nothing. An event or time zone larger than these is not real; nor are
// many repetition rules in one event, each of which libical keeps in
// kilobytes.
constexpr qsizetype kMaxEventBytes = 1024 * 1024;
constexpr qsizetype kMaxZoneBytes = 256 * 1024;
constexpr int kMaxZones = 200;
constexpr int kMaxRulesPerEvent = 16;
// Events read in a file: libical takes some microseconds for each line,
// and no calendar a person keeps holds more within the years asked (ten
// at most: more than ten events a day).
constexpr int kMaxEventsRead = 40000;
// An event's start year within this many years of those asked may still
// reach them (a time zone, a span).
constexpr int kYearMargin = 1;
constexpr qsizetype kMaxUidBytes = 4096;
constexpr qsizetype kMaxDateBytes = 32;

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;
struct IteratorFree {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

// A component's properties or subcomponents of a kind, taken at once:
// libical walks them with one cursor per component, which any look-up of
// another property (a SUMMARY for a message) moves.
std::vector<icalproperty*> PropertiesOf(icalcomponent* c, icalproperty_kind kind)
{
    std::vector<icalproperty*> found;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind))
        found.push_back(p);
    return found;
}

std::vector<icalcomponent*> ComponentsOf(icalcomponent* c, icalcomponent_kind kind)
{
    std::vector<icalcomponent*> found;
    for (icalcomponent* i = icalcomponent_get_first_component(c, kind); i;
         i = icalcomponent_get_next_component(c, kind))
        found.push_back(i);
    return found;
}

QDate DateOf(const icaltimetype& t)
{
    return QDate(t.year, t.month, t.day);
}

// The first line (from 1) holding bytes that are not UTF-8, or 0.
int FirstBadUtf8Line(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    int line = 1;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c == '\n')
            ++line;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned int code = 0;
        unsigned int least = 0;
        if ((c & 0xE0) == 0xC0) {
            follow = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3, code = c & 0x07, least = 0x10000;
        } else {
            return line;
        }
        for (int k = 1; k <= follow; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return line;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return line;
        i += follow + 1;
    }
    return 0;
}

// Where timed events are shown: a zone libical knows, else the C library's
// idea of local time (a TZ libical has no name for, such as "JST-9").
class LocalZone {
public:
    explicit LocalZone(const TKIcsZone& zone)
    {
        QByteArray name = zone.Name;
        if (name.isEmpty()) {
            name = qgetenv("TZ");
            if (name.startsWith(':'))
                name = name.mid(1);
            if (name.isEmpty())
                name = QTimeZone::systemTimeZoneId();
        }
        // The C library reads TZ again only when told to.
        tzset();
        if (name == "UTC" || name == "Etc/UTC" || name == "Z")
            zone_ = icaltimezone_get_utc_timezone();
        else if (!name.isEmpty() && !name.startsWith('/'))
            zone_ = icaltimezone_get_builtin_timezone(name.constData());
    }

    // A time as the user's clock shows it; a floating time as it is.
    icaltimetype Local(const icaltimetype& t) const
    {
        if (icaltime_is_date(t) || !t.zone)
            return t;
        if (zone_)
            return icaltime_convert_to_zone(t, zone_);
        const time_t seconds = icaltime_as_timet_with_zone(t, t.zone);
        struct tm parts {};
        if (!localtime_r(&seconds, &parts))
            return t;
        icaltimetype local = icaltime_null_time();
        local.year = parts.tm_year + 1900;
        local.month = parts.tm_mon + 1;
        local.day = parts.tm_mday;
        local.hour = parts.tm_hour;
        local.minute = parts.tm_min;
        local.second = parts.tm_sec;
        return local;
    }

private:
    icaltimezone* zone_ = nullptr;
};

// A moment by which occurrences are told apart: the day of a DATE, the
// instant of a time (floating times as if in UTC).
struct OccurrenceKey {
    bool IsDate = false;
    int64_t Value = 0;
    bool operator<(const OccurrenceKey& o) const { return std::tie(IsDate, Value) < std::tie(o.IsDate, o.Value); }
    bool operator==(const OccurrenceKey& o) const { return IsDate == o.IsDate && Value == o.Value; }
};

OccurrenceKey KeyOf(const icaltimetype& t)
{
    if (icaltime_is_date(t))
        return {true, DateOf(t).toJulianDay()};
    return {false, static_cast<int64_t>(icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone()))};
}

QString Utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// SUMMARY as one entry's text: line breaks and other control characters
// an entry cannot show become spaces.
std::u16string EntryText(const char* summary)
{
    std::u16string text = Utf8(summary).toStdU16String();
    for (char16_t& c : text) {
        if (c < 0x20 || c == 0x7F)
            c = u' ';
    }
    return text;
}

TKIcsRepeat::Frequency FrequencyOf(icalrecurrencetype_frequency f)
{
    switch (f) {
    case ICAL_DAILY_RECURRENCE: return TKIcsRepeat::Frequency::frDaily;
    case ICAL_WEEKLY_RECURRENCE: return TKIcsRepeat::Frequency::frWeekly;
    case ICAL_MONTHLY_RECURRENCE: return TKIcsRepeat::Frequency::frMonthly;
    default: return TKIcsRepeat::Frequency::frYearly;
    }
}

bool IsDayOrLonger(icalrecurrencetype_frequency f)
{
    return f == ICAL_DAILY_RECURRENCE || f == ICAL_WEEKLY_RECURRENCE || f == ICAL_MONTHLY_RECURRENCE ||
           f == ICAL_YEARLY_RECURRENCE;
}

// libical's weekday (1 Sunday ... 7 Saturday) as Monday 1 ... Sunday 7.
int MondayFirst(icalrecurrencetype_weekday d)
{
    const int sundayFirst = static_cast<int>(d);
    return sundayFirst == 1 ? 7 : sundayFirst - 1;
}

// The parts of a rule that one plain repetition can say, or nothing.
std::optional<TKIcsRepeat> PlainRepeat(const icalrecurrencetype& r)
{
    if (!IsDayOrLonger(r.freq) || r.interval > 1)
        return std::nullopt;
    const short* unsupported[] = {r.by_second, r.by_minute, r.by_hour, r.by_year_day, r.by_week_no, r.by_set_pos};
    for (const short* list : unsupported) {
        if (list[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return std::nullopt;
    }
    TKIcsRepeat repeat;
    repeat.Freq = FrequencyOf(r.freq);
    repeat.Bounded = r.count != 0 || !icaltime_is_null_time(r.until);
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (icalrecurrencetype_month_is_leap(r.by_month[i]))
            return std::nullopt;
        repeat.Months.push_back(icalrecurrencetype_month_month(r.by_month[i]));
    }
    for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && r.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        repeat.MonthDays.push_back(r.by_month_day[i]);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        repeat.Weekdays.push_back({icalrecurrencetype_day_position(r.by_day[i]),
                                   MondayFirst(icalrecurrencetype_day_day_of_week(r.by_day[i]))});
    }
    return repeat;
}

bool Has(const short* list)
{
    return list[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

// Why libical cannot be given the rule, or nothing. Its iterator scans a
// rule that repeats within a day second by second (or minute, or hour)
// inside one step, through years when other parts keep to a few days; and
// it fails on parts RFC 5545 forbids for a frequency. Such rules are
// refused before they reach it.
std::optional<QString> RefusedRule(const icalrecurrencetype& r)
{
    const bool daysLimited = Has(r.by_month) || Has(r.by_month_day) || Has(r.by_year_day) || Has(r.by_week_no) ||
                             Has(r.by_day) || Has(r.by_set_pos);
    if (!IsDayOrLonger(r.freq) && daysLimited)
        return QStringLiteral("it repeats within a day but only on some days");
    if (r.freq == ICAL_WEEKLY_RECURRENCE && Has(r.by_month_day))
        return QStringLiteral("BYMONTHDAY in a weekly rule");
    if (r.freq != ICAL_YEARLY_RECURRENCE && (Has(r.by_year_day) || Has(r.by_week_no)))
        return QStringLiteral("BYYEARDAY or BYWEEKNO in a rule that is not yearly");
    // Values out of their range, or days no month has, give no day; libical
    // may search for one without end.
    const auto within = [](const short* list, int size, int most) {
        for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            if (list[i] == 0 || list[i] > most || list[i] < -most)
                return false;
        }
        return true;
    };
    constexpr int kDaysInLongestMonth = 31;
    constexpr int kDaysInLongestYear = 366;
    constexpr int kWeeksInLongestYear = 53;
    constexpr int kMonths = 12;
    if (!within(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, kDaysInLongestMonth) ||
        !within(r.by_year_day, ICAL_BY_YEARDAY_SIZE, kDaysInLongestYear) ||
        !within(r.by_week_no, ICAL_BY_WEEKNO_SIZE, kWeeksInLongestYear) ||
        !within(r.by_set_pos, ICAL_BY_SETPOS_SIZE, kDaysInLongestYear))
        return QStringLiteral("a value out of its range");
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (icalrecurrencetype_month_is_leap(r.by_month[i]) || icalrecurrencetype_month_month(r.by_month[i]) < 1 ||
            icalrecurrencetype_month_month(r.by_month[i]) > kMonths)
            return QStringLiteral("a month out of its range");
    }
    if (Has(r.by_month) && Has(r.by_month_day)) {
        // Some month named must have some day named.
        static const int longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool some = false;
        for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX && !some; ++i) {
            const int days = longest[icalrecurrencetype_month_month(r.by_month[i]) - 1];
            for (int k = 0; k < ICAL_BY_MONTHDAY_SIZE && r.by_month_day[k] != ICAL_RECURRENCE_ARRAY_MAX && !some; ++k)
                some = std::abs(r.by_month_day[k]) <= days;
        }
        if (!some)
            return QStringLiteral("no month named has the day named");
    }
    return std::nullopt;
}

// Whether a counted rule surely ends before a day, without following it:
// when each of its periods gives at least one occurrence, COUNT periods of
// INTERVAL reach no further. Counting is what makes libical start at
// DTSTART; a series that ended years ago then costs nothing.
bool EndsBefore(const icalrecurrencetype& r, const QDate& start, const QDate& day)
{
    if (r.count <= 0 || !start.isValid())
        return false;
    int periodDays = 0;
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE: periodDays = 1; break;
    case ICAL_WEEKLY_RECURRENCE: periodDays = 7; break;
    case ICAL_MONTHLY_RECURRENCE: periodDays = 31; break;
    case ICAL_YEARLY_RECURRENCE: periodDays = 366; break;
    default: return false;
    }
    // Parts that may leave a period empty make the bound unsure.
    const bool everyPeriod =
        !Has(r.by_month) && !Has(r.by_month_day) && !Has(r.by_year_day) && !Has(r.by_week_no) && !Has(r.by_set_pos) &&
        !Has(r.by_hour) && !Has(r.by_minute) && !Has(r.by_second) &&
        (!Has(r.by_day) || r.freq == ICAL_WEEKLY_RECURRENCE || r.freq == ICAL_DAILY_RECURRENCE) &&
        // A period named by DTSTART's day: the 29th to 31st are not in every month, 29 February not in every year.
        !(r.freq == ICAL_MONTHLY_RECURRENCE && start.day() > 28) &&
        !(r.freq == ICAL_YEARLY_RECURRENCE && start.month() == 2 && start.day() == 29);
    if (!everyPeriod || (r.freq == ICAL_DAILY_RECURRENCE && Has(r.by_day)))
        return false;
    const qint64 reach = static_cast<qint64>(r.count) * std::max<qint64>(r.interval, 1) * periodDays;
    return start.toJulianDay() + reach < day.toJulianDay();
}

// The events of one UID, as parts of the file: the main one and the
// occurrences it changes.
struct EventGroup {
    const TKIcsPart* Main = nullptr;
    bool HadMain = false;  // also when the main event was left unread
    std::vector<const TKIcsPart*> Changed;
};

// The properties an event's days and text come from; the rest is not
// handed to libical.
bool IsReadProperty(const TKIcsLines& line)
{
    static const QByteArrayView read[] = {"DTSTART", "SUMMARY", "DTEND", "UID",    "RRULE",     "RDATE",
                                          "EXDATE",  "STATUS",  "DURATION", "RECURRENCE-ID", "CATEGORIES"};
    return std::any_of(std::begin(read), std::end(read), [&line](QByteArrayView name) { return line.IsNamed(name); });
}

void AppendLine(QByteArray& to, const QByteArray& text, qsizetype begin, qsizetype end)
{
    to.append(text.constData() + begin, end - begin);
    if (!to.endsWith('\n'))
        to.append("\r\n");
}

// The year of a DATE or DATE-TIME value ("20260105", "20260105T093000Z"),
// or 0.
int YearOf(const QByteArray& value)
{
    constexpr int kDateDigits = 8;
    constexpr int kYearDigits = 4;
    if (value.size() < kDateDigits)
        return 0;
    for (int i = 0; i < kDateDigits; ++i) {
        if (value[i] < '0' || value[i] > '9')
            return 0;
    }
    return value.left(kYearDigits).toInt();
}

// What an event's lines say before libical reads them: its UID, whether it
// changes an occurrence of another, and whether it surely has no day in the
// years (one start and end, both a year or more outside them; or a start
// after them and nothing before it).
struct EventFacts {
    QByteArray Uid;
    bool IsChange = false;
    bool Outside = false;
};

EventFacts FactsOf(const QByteArray& text, const TKIcsPart& part, TKIcsYears years)
{
    EventFacts facts;
    bool rule = false;
    bool dates = false;  // RDATE or DURATION: not judged here
    int start = 0;
    int end = 0;
    bool hasEnd = false;
    TKIcsLines lines(text, part.Begin, part.End);
    qsizetype depth = 0;
    while (lines.Next()) {
        if (lines.IsNamed("BEGIN")) {
            ++depth;
        } else if (lines.IsNamed("END")) {
            --depth;
        } else if (depth == 1) {
            if (lines.IsNamed("DTSTART"))
                start = YearOf(lines.Value(kMaxDateBytes));
            else if (lines.IsNamed("DTEND"))
                hasEnd = true, end = YearOf(lines.Value(kMaxDateBytes));
            else if (lines.IsNamed("UID"))
                facts.Uid = lines.Value(kMaxUidBytes).trimmed();
            else if (lines.IsNamed("RRULE"))
                rule = true;
            else if (lines.IsNamed("RECURRENCE-ID"))
                facts.IsChange = true;
            else if (lines.IsNamed("RDATE") || lines.IsNamed("DURATION"))
                dates = true;
        }
    }
    if (!hasEnd)
        end = start;
    facts.Outside = !facts.IsChange && !dates && start != 0 && end != 0 &&
                    (start > years.Last + kYearMargin || (!rule && end < years.First - kYearMargin));
    return facts;
}

// An event parsed on its own and held in its calendar while it is read,
// where its TZIDs find the calendar's time zones.
class EventInCalendar {
public:
    EventInCalendar(icalcomponent* calendar, ComponentPtr event) : calendar_(calendar), event_(std::move(event))
    {
        if (event_)
            icalcomponent_add_component(calendar_, event_.get());
    }
    ~EventInCalendar()
    {
        if (event_)
            icalcomponent_remove_component(calendar_, event_.get());
    }
    EventInCalendar(const EventInCalendar&) = delete;
    EventInCalendar& operator=(const EventInCalendar&) = delete;

    icalcomponent* get() const { return event_.get(); }
    explicit operator bool() const { return event_ != nullptr; }

private:
    icalcomponent* calendar_;
    ComponentPtr event_;
};

class Reader {
public:
    Reader(const QString& name, TKIcsYears years, const TKIcsZone& zone)
        : name_(name), years_(years), zone_(zone), first_(years.FirstDay()), last_(years.LastDay())
    {
    }

    TKIcsCalendar Read(const QByteArray& input);

private:
    void Warn(const QString& what);
    QString EventName(icalcomponent* event) const;
    bool HasErrors(icalcomponent* component);
    void DropLoopingZones(icalcomponent* calendar);
    void ReadCalendar(const QByteArray& text, const TKIcsOutline& outline);
    ComponentPtr ParseCalendar(const QByteArray& text, const TKIcsOutline& outline);
    ComponentPtr ParseEvent(const QByteArray& text, const TKIcsPart& part);
    bool MayReadEvent();
    void ReadGroup(icalcomponent* calendar, const QByteArray& text, const EventGroup& group);
    void AddOccurrences(icalcomponent* event, const std::set<OccurrenceKey>& skip, bool allowRepeat);
    void AddOne(icalcomponent* event, const icaltimetype& start, int64_t seconds, int spanDays);
    void AddDays(QDate from, QDate to, const std::u16string& text, const QString& categories);

    QString name_;
    TKIcsYears years_;
    LocalZone zone_;
    QDate first_;
    QDate last_;
    TKIcsCalendar result_;
    int warned_ = 0;
    qint64 steps_ = 0;
    bool stepsOut_ = false;
    int eventsRead_ = 0;
    // Items by event (so that an event's texts stay together) then text.
    // The item of each text of the event being read, and the days its
    // latest span covered, all of them in the item.
    struct TextItem {
        size_t Index = 0;
        QDate From;
        QDate To;
    };
    std::map<std::u16string, TextItem> itemOfText_;
};

void Reader::Warn(const QString& what)
{
    if (warned_++ < kMaxWarnings)
        result_.Warnings << QStringLiteral("%1: %2").arg(name_, what);
}

QString Reader::EventName(icalcomponent* event) const
{
    const QString summary = Utf8(icalcomponent_get_summary(event));
    if (!summary.isEmpty())
        return QStringLiteral("event '%1'").arg(summary.left(60));
    const QString uid = Utf8(icalcomponent_get_uid(event));
    return uid.isEmpty() ? QStringLiteral("an event without SUMMARY") : QStringLiteral("event %1").arg(uid.left(60));
}

// libical keeps what it could not parse as X-LIC-ERROR properties, saying
// which property it dropped. An event that lost one of the properties its
// days or text come from is left out; a lost property nothing here reads
// (Google writes an empty DESCRIPTION into every event) is no loss; any
// other broken line is named and the event read all the same.
bool Reader::HasErrors(icalcomponent* component)
{
    static const char* const vital[] = {"DTSTART", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE",
                                        "RECURRENCE-ID", "SUMMARY", "STATUS", "UID"};
    bool told = false;
    const auto check = [&](icalcomponent* c) {
        for (icalproperty* p : PropertiesOf(c, ICAL_XLICERROR_PROPERTY)) {
            const QString error = Utf8(icalproperty_get_xlicerror(p)).simplified();
            for (const char* name : vital) {
                if (error.contains(QStringLiteral(" %1 property").arg(QLatin1String(name)))) {
                    Warn(QStringLiteral("%1 is left out: a broken line (%2)").arg(EventName(component), error.left(120)));
                    return true;
                }
            }
            if (!told && !error.startsWith(QLatin1String("No value for "))) {
                told = true;
                Warn(QStringLiteral("%1: a broken line is skipped (%2)").arg(EventName(component), error.left(120)));
            }
        }
        return false;
    };
    if (check(component))
        return true;
    for (icalcomponent* c : ComponentsOf(component, ICAL_ANY_COMPONENT)) {
        check(c);
    }
    return false;
}

// A time zone's observances must change at most yearly and be few: libical
// expands them from their start to the year asked, and a zone that changed
// every second would never finish. Such a zone is dropped; its events are
// then read by the zone's name where libical knows it, else as local times.
void Reader::DropLoopingZones(icalcomponent* calendar)
{
    std::vector<icalcomponent*> dropped;
    for (icalcomponent* z : ComponentsOf(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        bool sound = icalcomponent_get_first_property(z, ICAL_XLICERROR_PROPERTY) == nullptr;
        int observances = 0;
        for (icalcomponent* o : ComponentsOf(z, ICAL_ANY_COMPONENT)) {
            observances += 1 + icalcomponent_count_properties(o, ICAL_RDATE_PROPERTY);
            sound = sound && icalcomponent_get_first_property(o, ICAL_XLICERROR_PROPERTY) == nullptr &&
                    icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY) != nullptr;
            for (icalproperty* p : PropertiesOf(o, ICAL_RRULE_PROPERTY))
                sound = sound && icalproperty_get_rrule(p).freq == ICAL_YEARLY_RECURRENCE;
        }
        if (!sound || observances > kMaxObservances) {
            icalproperty* id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            Warn(QStringLiteral("time zone '%1' is left out: its changes are broken or repeat more often than yearly")
                     .arg(id ? Utf8(icalproperty_get_tzid(id)).left(60) : QString()));
            dropped.push_back(z);
        }
    }
    for (icalcomponent* z : dropped) {
        icalcomponent_remove_component(calendar, z);
        const ComponentPtr free(z);
    }
}

void Reader::AddDays(QDate from, QDate to, const std::u16string& text, const QString& categories)
{
    from = std::max(from, first_);
    to = std::min(to, last_);
    if (from > to)
        return;
    auto [it, added] = itemOfText_.try_emplace(text, TextItem{result_.Items.size(), {}, {}});
    if (added)
        result_.Items.push_back(TKIcsItem{text, {}, std::nullopt, categories});
    TextItem& item = it->second;
    std::vector<QDate>& days = result_.Items[item.Index].Days;
    // Occurrences come in order: one that begins within the span before
    // adds only its days after that span, so that a long event repeated
    // often costs its days once, not once for each occurrence.
    const bool overlaps = item.From.isValid() && item.From <= from && from <= item.To;
    for (QDate d = overlaps ? std::max(from, item.To.addDays(1)) : from; d <= to; d = d.addDays(1))
        days.push_back(d);
    if (overlaps) {
        item.To = std::max(item.To, to);
    } else {
        item.From = from;
        item.To = to;
    }
}

// One occurrence that starts at start (in its own zone) and lasts seconds
// (a timed event) or spanDays days (an all-day event).
void Reader::AddOne(icalcomponent* event, const icaltimetype& start, int64_t seconds, int spanDays)
{
    const std::u16string summary = EntryText(icalcomponent_get_summary(event));
    const QString categories = [&] {
        QStringList words;
        for (icalproperty* p : PropertiesOf(event, ICAL_CATEGORIES_PROPERTY))
            words << Utf8(icalproperty_get_categories(p));
        return words.join(QLatin1Char(','));
    }();
    QDate from;
    QDate to;
    std::u16string firstText = summary;
    if (icaltime_is_date(start)) {
        from = DateOf(start);
        to = from.addDays(std::max(spanDays, 1) - 1);
    } else {
        const icaltimetype local = zone_.Local(start);
        from = DateOf(local);
        to = from;
        if (seconds > 0) {
            // The end is exclusive: an event until midnight ends the day before.
            icaltimetype end = start;
            icaltime_adjust(&end, 0, 0, 0, static_cast<int>(std::min<int64_t>(seconds - 1, INT32_MAX)));
            to = std::max(from, DateOf(zone_.Local(end)));
        }
        firstText = QStringLiteral("%1:%2 ").arg(local.hour).arg(local.minute, 2, 10, QLatin1Char('0')).toStdU16String() +
                    summary;
    }
    if (!from.isValid() || !to.isValid() || to < first_ || from > last_)
        return;
    AddDays(from, from, firstText, categories);
    AddDays(from.addDays(1), to, summary, categories);
}

// The main event's occurrences (less those in skip), or a changed one's.
void Reader::AddOccurrences(icalcomponent* event, const std::set<OccurrenceKey>& skip, bool allowRepeat)
{
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED)
        return;
    const icaltimetype start = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) || start.year < 1 || start.year > 9999) {
        Warn(QStringLiteral("%1 is left out: it has no valid start (DTSTART)").arg(EventName(event)));
        return;
    }
    // How long each occurrence lasts: DTEND, else DURATION, else one day
    // (a DATE) or no time at all.
    int64_t seconds = 0;
    int spanDays = 1;
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY) ||
        icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaltimetype end = icalcomponent_get_dtend(event);
        if (!icaltime_is_null_time(end) && end.year >= 1 && end.year <= 9999) {
            if (icaltime_is_date(start)) {
                const QDate a = DateOf(start);
                const QDate b = DateOf(end);
                if (a.isValid() && b.isValid() && b > a)
                    spanDays = static_cast<int>(std::min<qint64>(a.daysTo(b), kMaxSpanDays));
            } else {
                seconds = std::max<int64_t>(0, static_cast<int64_t>(icaltime_as_timet_with_zone(end, end.zone)) -
                                                  static_cast<int64_t>(icaltime_as_timet_with_zone(start, start.zone)));
            }
        }
    }
    const bool oneDay = icaltime_is_date(start) ? spanDays == 1 : seconds <= kSecondsPerDay;

    // What is left out: EXDATE, and the occurrences changed elsewhere.
    std::set<OccurrenceKey> excluded = skip;
    std::set<int64_t> excludedDays;
    for (icalproperty* p : PropertiesOf(event, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_datetime_with_component(p, event);
        if (icaltime_is_null_time(t))
            continue;
        excluded.insert(KeyOf(t));
        if (icaltime_is_date(t))
            excludedDays.insert(DateOf(t).toJulianDay());
    }
    const auto left = [&](const icaltimetype& t) {
        return excluded.count(KeyOf(t)) == 0 && excludedDays.count(DateOf(t).toJulianDay()) == 0;
    };

    // The starts: DTSTART, the rules' and RDATE's, each once.
    std::set<OccurrenceKey> seen;
    int rules = 0;
    std::optional<TKIcsRepeat> repeat;
    const auto take = [&](const icaltimetype& t) {
        if (!seen.insert(KeyOf(t)).second || !left(t))
            return;
        AddOne(event, t, seconds, spanDays);
    };
    const size_t itemsBefore = result_.Items.size();
    take(start);

    // Nothing before this can reach the years asked, nothing after it.
    const QDate earliest = first_.addDays(-(spanDays + 1 + static_cast<qint64>(seconds / kSecondsPerDay)));
    const QDate latest = last_.addDays(1);
    for (icalproperty* p : PropertiesOf(event, ICAL_RRULE_PROPERTY)) {
        ++rules;
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE) {
            Warn(QStringLiteral("%1: a repetition rule (RRULE) without a frequency is left out").arg(EventName(event)));
            continue;
        }
        if (rules == 1)
            repeat = PlainRepeat(rule);
        if (const std::optional<QString> why = RefusedRule(rule)) {
            Warn(QStringLiteral("%1: its repetition rule (RRULE) is not read (%2); only its first day is")
                     .arg(EventName(event), *why));
            repeat.reset();
            continue;
        }
        // Once the file's repetitions have been followed as far as allowed,
        // no rule is begun: each costs libical a calendar of its own.
        if (steps_ >= kMaxStepsPerFile) {
            if (!stepsOut_) {
                stepsOut_ = true;
                Warn(QStringLiteral("the events repeat too often to follow them all; the days of the rest "
                                    "of the repetitions are left out"));
            }
            continue;
        }
        // Nothing of a rule that ended before the years; nor of a counted
        // one that surely did.
        const icaltimetype until = rule.until;
        if ((!icaltime_is_null_time(until) && DateOf(until).isValid() && DateOf(until) < earliest) ||
            EndsBefore(rule, DateOf(start), earliest))
            continue;
        steps_ += kStepsPerRuleBegun;
        IteratorPtr it(icalrecur_iterator_new(rule, start));
        if (!it) {
            Warn(QStringLiteral("%1: its repetition rule (RRULE) is not understood; only its first day is read")
                     .arg(EventName(event)));
            continue;
        }
        // A rule that gives no day at all: libical fails when told to
        // start it later.
        icaltimetype pending = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(pending))
            continue;
        const bool counted = rule.count != 0;
        const bool subDaily = !IsDayOrLonger(rule.freq);
        // Straight to the years asked when no COUNT needs the earlier ones,
        // from a new iterator: one told to start later after a step skips
        // the first day there.
        if (!counted && DateOf(start) < earliest) {
            it.reset(icalrecur_iterator_new(rule, start));
            if (!it)
                continue;
            icaltimetype from = start;
            from.year = earliest.year(), from.month = earliest.month(), from.day = earliest.day();
            if (!icaltime_is_date(from))
                from.hour = from.minute = from.second = 0;
            icalrecur_iterator_set_start(it.get(), from);
            pending = icaltime_null_time();
        }
        int ruleSteps = 0;
        while (true) {
            if (++ruleSteps > kMaxStepsPerRule || ++steps_ > kMaxStepsPerFile) {
                if (steps_ > kMaxStepsPerFile && !stepsOut_) {
                    stepsOut_ = true;
                    Warn(QStringLiteral("the events repeat too often to follow them all; the days of the rest "
                                        "of the repetitions are left out"));
                } else if (steps_ <= kMaxStepsPerFile) {
                    Warn(QStringLiteral("%1 repeats too often (more than %2 times before %3); its later days are "
                                        "left out")
                             .arg(EventName(event))
                             .arg(kMaxStepsPerRule)
                             .arg(last_.year() + 1));
                }
                break;
            }
            const icaltimetype t = icaltime_is_null_time(pending) ? icalrecur_iterator_next(it.get()) : pending;
            pending = icaltime_null_time();
            if (icaltime_is_null_time(t))
                break;
            const QDate day = DateOf(t);
            if (!day.isValid() || day > latest)
                break;
            if (day >= earliest)
                take(t);
            // Times within one day show as one day: on to the next.
            if (subDaily && !counted) {
                icaltimetype next = t;
                icaltime_adjust(&next, 1, -t.hour, -t.minute, -t.second);
                icalrecur_iterator_set_start(it.get(), next);
            }
        }
    }

    // Where one plain rule says every day, the items say so.
    const bool plain = allowRepeat && rules == 1 && repeat && oneDay;
    if (plain && (!skip.empty() || !excluded.empty() || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY)))
        repeat->Bounded = true;
    for (icalproperty* p : PropertiesOf(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        icaltimetype t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        if (!icaltime_is_date(t))
            t = icalproperty_get_datetime_with_component(p, event);
        if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t) || t.year < 1 || t.year > 9999)
            continue;
        take(t);
    }
    if (plain) {
        repeat->Start = DateOf(zone_.Local(start));
        repeat->Shift = static_cast<int>(DateOf(start).daysTo(repeat->Start));
        for (size_t i = itemsBefore; i < result_.Items.size(); ++i)
            result_.Items[i].Repeat = repeat;
        // An event with no day in the years asked still has its rule.
        if (itemsBefore == result_.Items.size() && DateOf(start) <= last_ && !repeat->Bounded) {
            std::u16string text = EntryText(icalcomponent_get_summary(event));
            if (!icaltime_is_date(start)) {
                const icaltimetype local = zone_.Local(start);
                text = QStringLiteral("%1:%2 ").arg(local.hour).arg(local.minute, 2, 10, QLatin1Char('0')).toStdU16String() + text;
            }
            result_.Items.push_back(TKIcsItem{text, {}, repeat, {}});
        }
    }
}

// The calendar's own lines and its time zones as a calendar of their own,
// which each event joins while it is read.
ComponentPtr Reader::ParseCalendar(const QByteArray& text, const TKIcsOutline& outline)
{
    QByteArray head = "BEGIN:VCALENDAR\r\n";
    for (const TKIcsPart& line : outline.OwnLines) {
        if (line.Kind == "PRODID" || line.Kind == "VERSION")
            AppendLine(head, text, line.Begin, line.End);
    }
    int zones = 0;
    int left = 0;
    for (const TKIcsPart& part : outline.Parts) {
        if (part.Kind != "VTIMEZONE")
            continue;
        if (part.End - part.Begin > kMaxZoneBytes || zones == kMaxZones) {
            ++left;
            continue;
        }
        ++zones;
        AppendLine(head, text, part.Begin, part.End);
    }
    if (left > 0) {
        Warn(QStringLiteral("%1 time zones are left out: a calendar may hold %2, each up to %3 KB")
                 .arg(left)
                 .arg(kMaxZones)
                 .arg(kMaxZoneBytes / 1024));
    }
    head += "END:VCALENDAR\r\n";
    ComponentPtr calendar(icalparser_parse_string(head.constData()));
    icalerror_clear_errno();
    if (calendar && icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
        calendar.reset();
    return calendar;
}

// One event from the lines it is read by; none when libical makes nothing
// of them or there are too many.
ComponentPtr Reader::ParseEvent(const QByteArray& text, const TKIcsPart& part)
{
    QByteArray lines;
    lines.reserve(std::min(part.End - part.Begin, kMaxEventBytes) + 2);
    int rules = 0;
    qsizetype depth = 0;
    TKIcsLines walk(text, part.Begin, part.End);
    while (walk.Next()) {
        if (walk.IsNamed("BEGIN")) {
            if (depth++ == 0)
                AppendLine(lines, text, walk.Begin(), walk.End());
        } else if (walk.IsNamed("END")) {
            if (--depth == 0)
                AppendLine(lines, text, walk.Begin(), walk.End());
        } else if (depth == 1 && IsReadProperty(walk) && !(walk.IsNamed("RRULE") && ++rules > kMaxRulesPerEvent)) {
            AppendLine(lines, text, walk.Begin(), walk.End());
        }
        if (lines.size() > kMaxEventBytes) {
            Warn(QStringLiteral("an event larger than %1 MB is left out").arg(kMaxEventBytes / (1024 * 1024)));
            return {};
        }
    }
    if (rules > kMaxRulesPerEvent) {
        Warn(QStringLiteral("an event with more than %1 repetition rules (RRULE) is read by its first %1 only")
                 .arg(kMaxRulesPerEvent));
    }
    ComponentPtr event(icalparser_parse_string(lines.constData()));
    icalerror_clear_errno();
    if (event && icalcomponent_isa(event.get()) != ICAL_VEVENT_COMPONENT)
        event.reset();
    return event;
}

bool Reader::MayReadEvent()
{
    if (eventsRead_++ < kMaxEventsRead)
        return true;
    if (eventsRead_ == kMaxEventsRead + 1)
        Warn(QStringLiteral("more than %1 events within the years asked; the rest are left out").arg(kMaxEventsRead));
    return false;
}

void Reader::ReadGroup(icalcomponent* calendar, const QByteArray& text, const EventGroup& group)
{
    // The changed occurrences one by one, then the main event without
    // them; its items then go first, as it comes first in the file. Texts
    // are shared only within one event.
    const size_t groupStart = result_.Items.size();
    std::set<OccurrenceKey> changed;
    for (const TKIcsPart* part : group.Changed) {
        if (!MayReadEvent())
            break;
        const EventInCalendar event(calendar, ParseEvent(text, *part));
        if (!event || HasErrors(event.get()))
            continue;
        icalproperty* p = icalcomponent_get_first_property(event.get(), ICAL_RECURRENCEID_PROPERTY);
        const icaltimetype id = p ? icalproperty_get_datetime_with_component(p, event.get()) : icaltime_null_time();
        if (!icaltime_is_null_time(id))
            changed.insert(KeyOf(id));
        itemOfText_.clear();
        AddOccurrences(event.get(), {}, false);
    }
    const size_t mainStart = result_.Items.size();
    if (group.Main && MayReadEvent()) {
        const EventInCalendar event(calendar, ParseEvent(text, *group.Main));
        if (event && !HasErrors(event.get())) {
            itemOfText_.clear();
            AddOccurrences(event.get(), changed, true);
        }
    }
    std::rotate(result_.Items.begin() + static_cast<ptrdiff_t>(groupStart),
                result_.Items.begin() + static_cast<ptrdiff_t>(mainStart), result_.Items.end());
}

void Reader::ReadCalendar(const QByteArray& text, const TKIcsOutline& outline)
{
    const ComponentPtr calendar = ParseCalendar(text, outline);
    if (!calendar)
        return;
    if (result_.Producer.isEmpty()) {
        if (icalproperty* p = icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY))
            result_.Producer = Utf8(icalproperty_get_prodid(p));
    }
    DropLoopingZones(calendar.get());
    // The events by UID, in the file's order; a changed occurrence
    // (RECURRENCE-ID) goes with the event it changes. An event surely
    // outside the years is not parsed at all.
    std::vector<EventGroup> groups;
    std::unordered_map<QByteArray, size_t> groupOfUid;
    result_.Items.reserve(result_.Items.size() + outline.Parts.size());
    for (const TKIcsPart& part : outline.Parts) {
        if (part.Kind != "VEVENT")
            continue;
        const EventFacts facts = FactsOf(text, part, years_);
        if (facts.Outside && facts.Uid.isEmpty())
            continue;
        size_t index = groups.size();
        if (!facts.Uid.isEmpty()) {
            const auto [it, added] = groupOfUid.try_emplace(facts.Uid, groups.size());
            index = it->second;
            if (!added && !facts.IsChange && groups[index].HadMain) {
                // Two main events with one UID: both stay, apart.
                index = groups.size();
            }
        }
        if (index == groups.size())
            groups.emplace_back();
        EventGroup& g = groups[index];
        if (facts.IsChange) {
            g.Changed.push_back(&part);
        } else {
            g.HadMain = true;
            g.Main = facts.Outside ? nullptr : &part;
        }
    }
    for (const EventGroup& g : groups)
        ReadGroup(calendar.get(), text, g);
}

TKIcsCalendar Reader::Read(const QByteArray& input)
{
    const QByteArray bytes = input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input;
    if (const int line = FirstBadUtf8Line(bytes)) {
        result_.Error = QStringLiteral("%1: not UTF-8 text (line %2); iCalendar files are UTF-8").arg(name_).arg(line);
        return result_;
    }
    if (bytes.contains('\0')) {
        result_.Error = QStringLiteral("%1: not an iCalendar file (it holds NUL bytes)").arg(name_);
        return result_;
    }
    // libical would stop the program on an error it was told to take as fatal.
    icalerror_set_errors_are_fatal(0);
    const std::vector<TKIcsOutline> calendars = OutlineIcs(bytes);
    if (calendars.empty()) {
        result_.Error = QStringLiteral("%1: not an iCalendar file (no BEGIN:VCALENDAR ... END:VCALENDAR)").arg(name_);
        return result_;
    }
    for (const TKIcsOutline& calendar : calendars)
        ReadCalendar(bytes, calendar);
    for (TKIcsItem& item : result_.Items) {
        std::sort(item.Days.begin(), item.Days.end());
        item.Days.erase(std::unique(item.Days.begin(), item.Days.end()), item.Days.end());
    }
    if (warned_ > kMaxWarnings)
        result_.Warnings << QStringLiteral("%1: %2 more such problems").arg(name_).arg(warned_ - kMaxWarnings);
    return result_;
}

}  // namespace

TKIcsCalendar ReadIcsBytes(const QByteArray& bytes, const QString& name, TKIcsYears years, const TKIcsZone& zone)
{
    return Reader(name, years, zone).Read(bytes);
}

TKIcsCalendar ReadIcsFile(const QString& path, TKIcsYears years, const TKIcsZone& zone)
{
    TKIcsCalendar failed;
    const auto fail = [&](const QString& reason) {
        failed.Error = QStringLiteral("%1: %2").arg(path, reason);
        return failed;
    };
    // Opened without waiting: a pipe with no writer must not hold the
    // window (or a script) forever. A file or a pipe is read; a device or
    // a folder is no calendar.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(platform::SystemReason(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return fail(platform::SystemReason(errno));
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        return fail(QStringLiteral("not a file"));
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(platform::SystemReason(errno));
    // A pipe has no size; read one byte more than allowed to tell a file
    // too large.
    const QByteArray bytes = file.read(kMaxIcsFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > kMaxIcsFileBytes)
        return fail(QStringLiteral("too large for a calendar (more than %1 MB)").arg(kMaxIcsFileBytes / (1024 * 1024)));
    return ReadIcsBytes(bytes, path, years, zone);
}
