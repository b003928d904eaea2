// The document file: the user's entries (SM1..SM500, SS1..SS500), the
// window position, the calendar type, the display switches and the layouts.

#include "persist/ksys.h"

#include "render/kcale.h"

#include <string>

namespace {

constexpr int kEntrySlots = 500;

kvar Name(const char16_t* prefix, int n)
{
    return kvar(prefix + kvar::FormatInt(n));
}

kvar Number(int32_t n)
{
    return kvar(kvar::FormatInt(n));  // fields take numbers as their text
}

void ReadEntries(kini& store, const char16_t* prefix, TKHol& hol, TKHDayList& list)
{
    hol.ClearDays(list);
    for (int n = 1; n <= kEntrySlots; ++n) {
        // ReadField fills every slot with its field, 5 and 6 decoded.
        const int32_t kind = store.ReadField(1, Name(prefix, n)).ToInt();
        if (kind <= 0)
            continue;
        const TKDayRule rule = TKSys::ParseDayRule(QString::fromStdU16String(store.Slot(2).AsText()));
        hol.AddDay(list, kind, rule.Year, rule.Month, rule.Day, rule.Week, rule.DayWeek, rule.Row,
                   store.Slot(3).ToInt(), store.Slot(4).ToInt(), store.Slot(5));
    }
}

// False when an entry's text holds a zero code unit: the text field ends
// there when read back, so the entry would come back cut short.
bool WriteEntries(kini& store, const char16_t* prefix, const TKHDayList& list, QString& problem)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TKHDay& d = list[i];
        const kvar name = Name(prefix, i + 1);
        const std::u16string text = d.Text.AsText();
        if (text.find(u'\0') != std::u16string::npos) {
            problem = QStringLiteral("予定 %1 の文字列に使えない文字（NUL）が含まれています。")
                          .arg(QString::fromStdU16String(name.Text()));
            return false;
        }
        store.WriteField(1, name, Number(d.Kind));
        store.WriteField(5, name, kvar(text));
        store.WriteField(2, name,
                         kvar(TKSys::FormatDayRule(d.Year, d.Month, d.Day, d.Week, d.DayWeek, d.Row, 0)
                                  .toStdU16String()));
        store.WriteField(3, name, Number(d.Color));
        store.WriteField(4, name, Number(d.BackColor));
    }
    return true;
}

// Keeps at least 100 pixels of the window's top-left corner on the screen's
// right and bottom side; a position above or left of the screen stays.
int32_t LimitToScreen(int32_t position, int32_t screen)
{
    if (static_cast<int64_t>(position) + 100 > screen)
        return static_cast<int32_t>(static_cast<int64_t>(screen) - 100);
    return position;
}

struct Switch {
    const char16_t* name;
    int32_t TKCale::*member;
    int32_t fallback;
};

const Switch kSwitches[] = {
    {u"DispPublicDay", &TKCale::DispPublicDay, 1}, {u"DispPrivateDay", &TKCale::DispPrivateDay, 1},
    {u"DispSeason24", &TKCale::DispSeason24, 1},   {u"DispSeasonETC", &TKCale::DispSeasonETC, 1},
    {u"DispTobikan", &TKCale::DispTobikan, 0},     {u"DispToday", &TKCale::DispToday, 0},
    {u"PrintAllPage", &TKCale::PrintAllPage, 1},
};

int32_t ParsePart(const QString& rule, int position, int width)
{
    if (rule.size() < position + width)
        return 0;
    const QString part = rule.mid(position, width);
    int i = 0;
    while (i < part.size() && part[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == QLatin1Char('-') || part[i] == QLatin1Char('+')))
        negative = part[i++] == QLatin1Char('-');
    if (i == part.size())
        return 0;
    int32_t value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < QLatin1Char('0') || part[i] > QLatin1Char('9'))
            return 0;
        value = value * 10 + (part[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

}  // namespace

QString TKSys::FormatDayRule(int32_t year, int32_t month, int32_t day, int32_t week, int32_t dayWeek, int32_t row,
                             int32_t extra)
{
    return ZeroPad(year, 4) + ZeroPad(month, 2) + ZeroPad(day, 2) + ZeroPad(week, 1) + ZeroPad(dayWeek, 1) +
           ZeroPad(row, 2) + ZeroPad(extra, 2);
}

TKDayRule TKSys::ParseDayRule(const QString& rule)
{
    TKDayRule r;
    r.Year = ParsePart(rule, 0, 4);
    r.Month = ParsePart(rule, 4, 2);
    r.Day = ParsePart(rule, 6, 2);
    r.Week = ParsePart(rule, 8, 1);
    r.DayWeek = ParsePart(rule, 9, 1);
    r.Row = ParsePart(rule, 10, 2);
    return r;
}

KFileResult TKSys::LoadDocument(const QString& path, TKCale& cale)
{
    // Everything that can fail happens in Load, before anything changes.
    kini store;
    const KFileResult result = store.Load(path);
    if (result.Failed())
        return result;

    ReadEntries(store, u"SM", cale.Hol, cale.Hol.PrivateDays);
    ReadEntries(store, u"SS", cale.Hol, cale.Hol.ScheduleDays);

    WindowTop = LimitToScreen(store.GetValue(kvar(u"Top"), kvar(kDefaultTop)).ToInt(), ScreenHeight);
    WindowLeft = LimitToScreen(store.GetValue(kvar(u"Left"), kvar(kDefaultLeft)).ToInt(), ScreenWidth);

    // The engine, the print dialog and the export all pick a layout by the
    // calendar type; a type no layout exists for opens as a month.
    const int32_t type = store.GetValue(kvar(u"CalendarType"), kvar(ktMonth)).ToInt();
    cale.CalendarType = type >= ktMonth && type <= ktSchedule ? type : ktMonth;
    for (const Switch& s : kSwitches)
        cale.*s.member = store.GetValue(kvar(s.name), kvar(s.fallback)).ToInt();

    LoadItemSets(store, cale.Layouts);

    if (!result.Done()) {
        cale.Layouts[ktMonth].SetMonthDefaults();
        cale.Layouts[ktYear].SetYearDefaults();
        cale.Layouts[ktWeek].SetWeekDefaults();
        cale.Layouts[ktSchedule].SetScheduleDefaults();
        // 9:00, 12:00, 15:00, 18:00 in the month layout's DayText colours.
        cale.Hol.AddStandardEntries();
    }
    return result;
}

KFileResult TKSys::SaveDocument(const QString& path, const TKCale& cale) const
{
    kini store;
    store.SetValue(kvar(u"Pelto"), kvar(u"0.3"));
    QString problem;
    if (!WriteEntries(store, u"SM", cale.Hol.PrivateDays, problem) ||
        !WriteEntries(store, u"SS", cale.Hol.ScheduleDays, problem))
        return KFileResult::Fail(QStringLiteral("ファイルを保存できません。\n%1\n%2").arg(path, problem));

    store.SetValue(kvar(u"Top"), kvar(WindowTop));
    store.SetValue(kvar(u"Left"), kvar(WindowLeft));
    store.SetValue(kvar(u"CalendarType"), kvar(cale.CalendarType));
    for (const Switch& s : kSwitches)
        store.SetValue(kvar(s.name), kvar(cale.*s.member));

    SaveItemSets(store, cale.Layouts);
    return store.Save(path);
}
