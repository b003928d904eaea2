// The document file: the user's entries (SM1..SM500, SS1..SS500), the
// window position, the calendar type, the display switches and the layouts.

#include "persist/document_file.h"

#include "base/numbers.h"
#include "base/version.h"
#include "document/kdocument.h"
#include "persist/kini.h"
#include "persist/layout_file.h"
#include "platform/system.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kEntrySlots = 500;
constexpr char16_t kCalendarModeKey[] = u"CalendarMode";
constexpr char16_t kWeekStartKey[] = u"WeekStart";
// The subscribed calendar files: IcsFile1=path, IcsColor1=colour, in order.
constexpr char16_t kSubscriptionFileKey[] = u"IcsFile";
constexpr char16_t kSubscriptionColorKey[] = u"IcsColor";

kvar Name(const char16_t* prefix, int n)
{
    return kvar(prefix + kvar::FormatInt(n));
}

kvar Number(int32_t n)
{
    return kvar(kvar::FormatInt(n));  // fields take numbers as their text
}

void ReadEntries(kini& store, const char16_t* prefix, TKHDayList& list)
{
    list.Clear();
    for (int n = 1; n <= kEntrySlots; ++n) {
        // ReadField fills every slot with its field, 5 and 6 decoded.
        const int32_t kind = store.ReadField(1, Name(prefix, n)).ToInt();
        if (kind <= 0)
            continue;
        TKHDay entry;
        entry.Kind = DayKindFromNumber(kind);
        entry.Rule = ParseDayRule(store.Slot(2).AsText());
        entry.Color = store.Slot(3).ToInt();
        entry.BackColor = store.Slot(4).ToInt();
        entry.Text.SetText(store.Slot(5).AsText());
        list.Add(entry);
    }
}

// The files in order; a gap ends the list (a hand-edited file may leave one).
std::vector<TKSubscription> ReadSubscriptions(kini& store)
{
    std::vector<TKSubscription> files;
    for (int n = 1; n <= kMaxSubscriptions; ++n) {
        const std::u16string path = store.GetValue(Name(kSubscriptionFileKey, n), kvar(u"")).AsText();
        if (path.empty())
            break;
        const int32_t fallback = SubscriptionColor(n - 1);
        files.push_back({path, store.GetValue(Name(kSubscriptionColorKey, n), kvar(fallback)).ToInt()});
    }
    return files;
}

void WriteSubscriptions(kini& store, const std::vector<TKSubscription>& files)
{
    for (size_t i = 0; i < files.size() && i < static_cast<size_t>(kMaxSubscriptions); ++i) {
        const int n = static_cast<int>(i) + 1;
        store.SetValue(Name(kSubscriptionFileKey, n), kvar(files[i].Path));
        store.SetValue(Name(kSubscriptionColorKey, n), kvar(files[i].Color));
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
        store.WriteField(1, name, Number(DayKindNumber(d.Kind)));
        store.WriteField(5, name, kvar(text));
        store.WriteField(2, name, kvar(FormatDayRule(d.Rule)));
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
    int32_t TKDocument::*member;
    int32_t fallback;
};

const Switch kSwitches[] = {
    {u"DispPublicDay", &TKDocument::DispPublicDay, 1}, {u"DispPrivateDay", &TKDocument::DispPrivateDay, 1},
    {u"DispSeason24", &TKDocument::DispSeason24, 1},   {u"DispSeasonETC", &TKDocument::DispSeasonETC, 1},
    {u"DispTobikan", &TKDocument::DispTobikan, 0},     {u"DispToday", &TKDocument::DispToday, 0},
    {u"PrintAllPage", &TKDocument::PrintAllPage, 1},
};

// The old calendar's switches: written only when on, so that a document
// that does not use them stays as it was; anything but 1 reads as off.
const Switch kOptionalSwitches[] = {
    {u"DispRokuyo", &TKDocument::DispRokuyo, 0},
    {u"DispLunar", &TKDocument::DispLunar, 0},
};
constexpr int32_t kSwitchOn = 1;

// The file numbers the types 0 month, 1 year, 2 week, 3 schedule.
constexpr int32_t kMonthNumber = 0;
TKCalendarType CalendarTypeOf(int32_t number)
{
    for (TKCalendarType type : kCalendarTypes)
        if (TypeIndex(type) == number)
            return type;
    return TKCalendarType::ktMonth;
}

// A key's value as the ASCII name it should be; none when it holds
// anything else.
std::optional<std::string> AsciiName(const std::u16string& text)
{
    std::string name;
    for (char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        name += static_cast<char>(c);
    }
    return name;
}

TKCalendarMode CalendarModeOf(const std::u16string& text)
{
    const std::optional<std::string> name = AsciiName(text);
    return name ? CalendarModeFromName(*name).value_or(kDefaultCalendarMode) : kDefaultCalendarMode;
}

TKWeekStart WeekStartOf(const std::u16string& text)
{
    const std::optional<std::string> name = AsciiName(text);
    return name ? WeekStartFromName(*name).value_or(kDefaultWeekStart) : kDefaultWeekStart;
}

// A name as a key's value.
kvar NameValue(std::string_view name)
{
    return kvar(std::u16string(name.begin(), name.end()));
}

}  // namespace

DocumentFile::DocumentFile()
{
    const QSize screen = platform::ScreenSize();
    ScreenHeight = screen.height();
    ScreenWidth = screen.width();
}

KFileResult DocumentFile::Load(const QString& path, TKDocument& document) const
{
    // Everything that can fail happens in Load, before anything changes.
    kini store;
    const KFileResult result = store.Load(path);
    if (result.Failed())
        return result;
    if (!result.Done()) {
        document = TKDocument::Defaults();
        return result;
    }

    TKDocument loaded;
    ReadEntries(store, u"SM", loaded.PrivateDays);
    ReadEntries(store, u"SS", loaded.ScheduleDays);

    loaded.WindowTop =
        LimitToScreen(store.GetValue(kvar(u"Top"), kvar(TKDocument::kDefaultTop)).ToInt(), ScreenHeight);
    loaded.WindowLeft =
        LimitToScreen(store.GetValue(kvar(u"Left"), kvar(TKDocument::kDefaultLeft)).ToInt(), ScreenWidth);

    // The engine, the print dialog and the export all pick a layout by the
    // calendar type; a type no layout exists for opens as a month.
    loaded.CalendarType = CalendarTypeOf(store.GetValue(kvar(u"CalendarType"), kvar(kMonthNumber)).ToInt());
    for (const Switch& s : kSwitches)
        loaded.*s.member = store.GetValue(kvar(s.name), kvar(s.fallback)).ToInt();
    for (const Switch& s : kOptionalSwitches)
        loaded.*s.member = store.GetValue(kvar(s.name), kvar(s.fallback)).ToInt() == kSwitchOn ? kSwitchOn : 0;

    // Written only for the table calendar, so that a first start's document
    // stays what it always was; no key, or a name this program does not
    // know, reads as the default, the precise calendar.
    loaded.CalendarMode = CalendarModeOf(store.GetValue(kvar(kCalendarModeKey), kvar(u"")).AsText());
    // The same for the week's first day: written only for Sunday.
    loaded.WeekStart = WeekStartOf(store.GetValue(kvar(kWeekStartKey), kvar(u"")).AsText());

    loaded.Subscriptions = ReadSubscriptions(store);

    LoadLayouts(store, loaded.Layouts);
    document = std::move(loaded);
    return result;
}

namespace {

// The store of a document's file; false and the reason when an entry
// cannot be written.
bool DocumentStore(const TKDocument& document, kini& store, QString& problem)
{
    store.SetValue(kvar(u"Pelto"), kvar(PELTO_DOCUMENT_VERSION));
    if (!WriteEntries(store, u"SM", document.PrivateDays, problem) ||
        !WriteEntries(store, u"SS", document.ScheduleDays, problem))
        return false;

    store.SetValue(kvar(u"Top"), kvar(document.WindowTop));
    store.SetValue(kvar(u"Left"), kvar(document.WindowLeft));
    store.SetValue(kvar(u"CalendarType"), kvar(TypeIndex(document.CalendarType)));
    for (const Switch& s : kSwitches)
        store.SetValue(kvar(s.name), kvar(document.*s.member));
    for (const Switch& s : kOptionalSwitches)
        if (document.*s.member == kSwitchOn)
            store.SetValue(kvar(s.name), kvar(kSwitchOn));
    if (document.CalendarMode != kDefaultCalendarMode)
        store.SetValue(kvar(kCalendarModeKey), NameValue(CalendarModeName(document.CalendarMode)));
    if (document.WeekStart != kDefaultWeekStart)
        store.SetValue(kvar(kWeekStartKey), NameValue(WeekStartName(document.WeekStart)));
    WriteSubscriptions(store, document.Subscriptions);

    SaveLayouts(store, document.Layouts);
    return true;
}

}  // namespace

KFileResult DocumentFile::Save(const QString& path, const TKDocument& document) const
{
    kini store;
    QString problem;
    if (!DocumentStore(document, store, problem))
        return KFileResult::Fail(QStringLiteral("ファイルを保存できません。\n%1\n%2").arg(path, problem));
    return store.Save(path);
}

KFileResult DocumentFile::Encode(const TKDocument& document, QByteArray& bytes) const
{
    kini store;
    QString problem;
    if (!DocumentStore(document, store, problem) || !kini::EncodeFile(store.Lines(), bytes, problem))
        return KFileResult::Fail(problem);
    return KFileResult::Ok();
}
