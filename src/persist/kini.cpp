#include "persist/kini.h"

#include "base/numbers.h"
#include "platform/file_write.h"
#include "platform/system.h"

#include <algorithm>

#include <QChar>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <sys/stat.h>

namespace {

// What reading a file tells the user: Japanese, the window's language; a
// program that speaks another (the command-line tool) translates them by
// this context.
QString ReadText(const char* text)
{
    return QCoreApplication::translate("TKIni", text);
}

std::u16string Fold(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + (u'a' - u'A'));
        } else {
            c = QChar(c).toCaseFolded().unicode();
        }
    }
    return folded;
}

std::u16string_view NameOf(std::u16string_view line, bool& hasEquals)
{
    const size_t eq = line.find(u'=');
    hasEquals = eq != std::u16string_view::npos;
    return hasEquals ? line.substr(0, eq) : line;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const size_t n = static_cast<size_t>(bytes.size());
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

std::u16string DecodeUtf16(const char* data, size_t bytes, bool bigEndian)
{
    std::u16string text(bytes / 2, u'\0');
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned lo = p[2 * i + (bigEndian ? 1 : 0)];
        const unsigned hi = p[2 * i + (bigEndian ? 0 : 1)];
        text[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

std::u16string DecodeCp932(const QByteArray& bytes)
{
    for (const char* name : {"windows-31j", "CP932", "Shift_JIS"}) {
        QStringDecoder decoder(name);
        if (decoder.isValid())
            return QString(decoder.decode(bytes)).toStdU16String();
    }
    // Without a converter for the code page, keep what is plain ASCII.
    return QString::fromLatin1(bytes).toStdU16String();
}

enum class Utf16Order { None, Little, Big };

// The byte order of UTF-16 text without a mark, told by where its zero
// bytes sit: the ASCII names of a document's lines leave a zero in every
// second byte, on the high side. Text in UTF-8 or CP932 has no zero byte.
Utf16Order GuessUtf16(const QByteArray& bytes)
{
    constexpr qsizetype kSample = 64 * 1024;
    const qsizetype n = std::min(bytes.size(), kSample) & ~qsizetype{1};
    if (n < 2)
        return Utf16Order::None;
    qsizetype zeroEven = 0;
    qsizetype zeroOdd = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        zeroEven += bytes[i] == '\0';
        zeroOdd += bytes[i + 1] == '\0';
    }
    const qsizetype units = n / 2;
    if (zeroOdd * 4 >= units && zeroEven * 8 <= zeroOdd)
        return Utf16Order::Little;
    if (zeroEven * 4 >= units && zeroOdd * 8 <= zeroEven)
        return Utf16Order::Big;
    return Utf16Order::None;
}

// Every UTF-16 file we write ends with a line break. One of an odd number
// of bytes, or one whose last line has no break, lost its end (cut at an
// even offset, "I11_Width=1046" may have become "I11_Width=10"): keep the
// complete lines.
std::u16string DecodeUtf16Lines(const char* data, size_t bytes, bool bigEndian, QString* note)
{
    std::u16string text = DecodeUtf16(data, bytes, bigEndian);
    const bool whole = bytes % 2 == 0 && (text.empty() || text.back() == u'\r' || text.back() == u'\n');
    if (whole)
        return text;
    const size_t lastBreak = text.find_last_of(u"\r\n");
    text.resize(lastBreak == std::u16string::npos ? 0 : lastBreak + 1);
    if (note)
        *note = ReadText(QT_TRANSLATE_NOOP("TKIni", "ファイルが途中で切れています。最後の完全な行まで読み込みました。"));
    return text;
}

// Stops one line after maxLines, so that the caller can tell too many.
std::vector<std::u16string> SplitLines(std::u16string_view text, size_t maxLines)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (lines.size() > maxLines)
            return lines;
        lines.emplace_back(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// The number the leading hex digits of a one- or two-character group make.
unsigned HexGroup(std::u16string_view group)
{
    unsigned value = 0;
    for (char16_t c : group) {
        const int d = HexDigitValue(c);
        if (d < 0)
            break;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
}

QString ReadFailure(const QString& path, const QString& reason)
{
    return ReadText(QT_TRANSLATE_NOOP("TKIni", "ファイルを読み込めません。\n%1\n%2")).arg(path, reason);
}

QString SaveFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("ファイルを保存できません。\n%1\n%2").arg(path, reason);
}

}  // namespace

kini::kini()
{
    for (kvar& s : slots_)
        s.SetInt(0);
}

void kini::SetLines(std::vector<std::u16string> lines)
{
    lines_ = std::move(lines);
    indexValid_ = false;
}

bool kini::DecodeFile(const QByteArray& bytes, std::vector<std::u16string>& lines, QString& reason, QString* note)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const size_t n = static_cast<size_t>(bytes.size());
    std::u16string text;
    // The mark of UTF-32 starts like that of UTF-16 little-endian; read as
    // UTF-16 it would give lines of zeros, an empty document without a word.
    if (n >= 4 && ((b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) ||
                   (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF))) {
        reason = QStringLiteral("UTF-32 で書かれたファイルです。このプログラムのファイルではありません。");
        return false;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3).toStdU16String();
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        text = DecodeUtf16Lines(bytes.constData() + 2, n - 2, b[0] == 0xFE, note);
    } else if (bytes.contains('\0')) {
        // Text in UTF-8 or CP932 never holds a zero byte: it is UTF-16
        // without a mark, or a picture, an archive or the like.
        const Utf16Order order = GuessUtf16(bytes);
        if (order == Utf16Order::None) {
            reason = ReadText(QT_TRANSLATE_NOOP("TKIni", "テキストファイルではありません。"));
            return false;
        }
        text = DecodeUtf16Lines(bytes.constData(), n, order == Utf16Order::Big, note);
    } else {
        text = IsValidUtf8(bytes) ? QString::fromUtf8(bytes).toStdU16String() : DecodeCp932(bytes);
    }
    std::vector<std::u16string> split = SplitLines(text, kMaxLines);
    if (split.size() > kMaxLines) {
        reason = ReadText(QT_TRANSLATE_NOOP("TKIni", "行が多すぎます（%1 行まで読み込めます）。")).arg(kMaxLines);
        return false;
    }
    lines = std::move(split);
    return true;
}

bool kini::EncodeFile(const std::vector<std::u16string>& lines, QByteArray& bytes, QString& reason)
{
    // After the mark, a zero code unit would make the file begin as UTF-32
    // does, and it would not be read back.
    if (!lines.empty() && !lines.front().empty() && lines.front().front() == u'\0') {
        reason = QStringLiteral("1 行目が使えない文字（NUL）で始まっています。");
        return false;
    }
    size_t units = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_of(u"\r\n") != std::u16string::npos) {
            reason = ReadText(QT_TRANSLATE_NOOP("TKIni", "%1 行目に改行文字が含まれています。")).arg(i + 1);
            return false;
        }
        units += lines[i].size() + 2;
    }
    std::u16string text;
    text.reserve(units);
    text += u'\xFEFF';
    for (const std::u16string& line : lines) {
        text += line;
        text += u"\r\n";
    }
    bytes.resize(static_cast<qsizetype>(text.size() * 2));
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
    }
    return true;
}

KFileResult kini::Examine(const QString& path)
{
    if (path.isEmpty())
        return KFileResult::Missing();
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return KFileResult::Missing();
        return KFileResult::Fail(ReadFailure(path, platform::SystemReason(errno)));
    }
    if (S_ISDIR(st.st_mode))
        return KFileResult::Fail(ReadFailure(path, ReadText(QT_TRANSLATE_NOOP("TKIni", "ファイルではなくフォルダーです。"))));
    if (!S_ISREG(st.st_mode))
        return KFileResult::Fail(ReadFailure(path, ReadText(QT_TRANSLATE_NOOP("TKIni", "通常のファイルではありません。"))));
    return KFileResult::Ok();
}

KFileResult kini::Load(const QString& path)
{
    const KFileResult found = Examine(path);
    if (!found.Done())
        return found;
    const QFileInfo info(path);
    const QString tooLarge = ReadText(QT_TRANSLATE_NOOP("TKIni", "ファイルが大きすぎます（%1 バイトまで読み込めます）。")).arg(kMaxFileBytes);
    if (info.size() > kMaxFileBytes)
        return KFileResult::Fail(ReadFailure(path, tooLarge));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return KFileResult::Fail(ReadFailure(path, file.errorString()));
    // The size may have changed since it was checked; never read more.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return KFileResult::Fail(ReadFailure(path, file.errorString()));
    if (bytes.size() > kMaxFileBytes)
        return KFileResult::Fail(ReadFailure(path, tooLarge));

    std::vector<std::u16string> lines;
    QString reason;
    QString note;
    if (!DecodeFile(bytes, lines, reason, &note))
        return KFileResult::Fail(ReadFailure(path, reason));
    SetLines(std::move(lines));
    return note.isEmpty() ? KFileResult::Ok() : KFileResult::OkWithNote(QStringLiteral("%1\n%2").arg(path, note));
}

KFileResult kini::Save(const QString& path) const
{
    QByteArray bytes;
    QString reason;
    if (!EncodeFile(lines_, bytes, reason))
        return KFileResult::Fail(SaveFailure(path, reason));
    if (path.isEmpty())
        return KFileResult::Fail(SaveFailure(path, QStringLiteral("ファイル名がありません。")));
    if (QFileInfo(path).isDir())
        return KFileResult::Fail(SaveFailure(path, QStringLiteral("同じ名前のフォルダーがあります。")));

    QString kept;
    const QString error = platform::WriteWholeFile(
        path, [&bytes](QIODevice& out) { return platform::WriteAll(out, bytes.constData(), bytes.size()); }, &kept);
    if (!error.isEmpty())
        return KFileResult::Fail(SaveFailure(path, error));
    if (!kept.isEmpty())
        return KFileResult::OkWithNote(
            QStringLiteral("ファイルを保存しましたが、所有者またはグループを元のとおりにできませんでした。\n%1\n%2").arg(path, kept));
    return KFileResult::Ok();
}

void kini::RebuildIndex() const
{
    index_.clear();
    index_.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        bool hasEquals = false;
        const std::u16string_view name = NameOf(lines_[i], hasEquals);
        if (hasEquals)
            index_.try_emplace(Fold(name), i);
    }
    indexValid_ = true;
}

std::ptrdiff_t kini::FindLine(std::u16string_view name) const
{
    if (name.find(u'=') != std::u16string_view::npos)
        return -1;  // no line's name holds "="
    if (!indexValid_)
        RebuildIndex();
    const auto it = index_.find(Fold(name));
    return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

kvar& kini::GetValue(const kvar& key)
{
    const std::ptrdiff_t i = FindLine(key.AsText());
    if (i < 0) {
        Slot(1).SetText(u"");
    } else {
        const std::u16string& line = lines_[static_cast<size_t>(i)];
        Slot(1).SetText(std::u16string_view(line).substr(line.find(u'=') + 1));
    }
    return Slot(1);
}

kvar& kini::GetValue(const kvar& key, const kvar& def)
{
    kvar& value = GetValue(key);
    if (value.TextLength() == 0)
        value.Assign(def);
    return value;
}

void kini::SetValue(const kvar& key, const kvar& value)
{
    const std::u16string name = key.AsText();
    std::u16string line = name + u'=' + value.AsText();
    const std::ptrdiff_t i = FindLine(name);
    if (i >= 0) {
        lines_[static_cast<size_t>(i)] = std::move(line);  // same name up to letter case
        return;
    }
    lines_.push_back(std::move(line));
    if (indexValid_) {
        bool hasEquals = false;
        const std::u16string_view lineName = NameOf(lines_.back(), hasEquals);
        index_.try_emplace(Fold(lineName), lines_.size() - 1);
    }
}

void kini::SplitFields(const kvar& value)
{
    SplitFieldsOf(value.AsText());  // a copy: value may be one of the slots
}

void kini::SplitFieldsOf(std::u16string_view s)
{
    for (kvar& slot : slots_)
        slot.SetText(u"");
    int field = 0;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        // Only a backslash can start a marker.
        i = std::min(s.find(u'\\', i), s.size());
        const bool marker = i + 1 < s.size() && s[i + 1] >= u'1' && s[i + 1] <= u'9';
        if (!marker && i != s.size())
            continue;
        // An empty part leaves the slot as it was, also after an earlier
        // field with the same digit.
        if (field != 0 && i > start)
            Slot(field).SetText(s.substr(start, i - start));
        if (marker) {
            field = s[i + 1] - u'0';
            start = i + 2;
            ++i;
        }
    }
}

kvar& kini::ReadField(int n, const kvar& key)
{
    // Split straight from the line: a value may be megabytes long.
    const std::ptrdiff_t i = FindLine(key.AsText());
    if (i < 0) {
        SplitFieldsOf({});
    } else {
        const std::u16string_view line = lines_[static_cast<size_t>(i)];
        SplitFieldsOf(line.substr(line.find(u'=') + 1));
    }
    HexDecode(Slot(5));
    HexDecode(Slot(6));
    if (n >= 1 && n <= 9)
        return Slot(n);
    Slot(1).SetText(u"");
    return Slot(1);
}

void kini::WriteField(int n, const kvar& key, const kvar& value)
{
    const kvar newField(value);  // value may be one of the slots
    const kvar old(GetValue(key));
    SplitFields(old);
    HexDecode(Slot(5));
    HexDecode(Slot(6));
    if (n >= 1 && n <= 9)
        Slot(n).Assign(newField);
    kvar line(u"");
    for (int i = 1; i <= 9; ++i) {
        const kvar& slot = Slot(i);
        if (slot.TextLength() == 0)
            continue;
        const char16_t marker[] = {u'\\', static_cast<char16_t>(u'0' + i), 0};
        line.AppendText(marker);
        if (i == 5 || i == 6) {
            kvar encoded(slot);
            HexEncode(encoded);
            line.AppendText(encoded.Text());
        } else {
            line.AppendText(slot.Text());
        }
    }
    SetValue(key, line);
}

void kini::HexEncode(kvar& v)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    const std::u16string text = v.AsText();
    std::u16string hex;
    hex.reserve(text.size() * 4);
    for (char16_t c : text) {
        for (unsigned byte : {c & 0xFFu, static_cast<unsigned>(c) >> 8}) {
            hex += digits[byte >> 4];
            hex += digits[byte & 0xF];
        }
    }
    v.SetText(hex);
}

void kini::HexDecode(kvar& v)
{
    const std::u16string converted = v.Kind() == kvar::kkText ? std::u16string() : v.AsText();
    const std::u16string_view digits = v.Kind() == kvar::kkText ? std::u16string_view(v.Text()) : converted;
    if (digits.empty()) {
        v.SetText(u"");
        return;
    }
    // Two groups of two digits a code unit, the low byte first.
    std::u16string text;
    text.reserve(digits.size() / 4 + 1);
    for (size_t i = 0; i < digits.size(); i += 4) {
        // A lone last byte makes a code unit with a zero high byte.
        const unsigned low = HexGroup(digits.substr(i, 2));
        const unsigned high = i + 2 < digits.size() ? HexGroup(digits.substr(i + 2, 2)) : 0u;
        const unsigned unit = low | (high << 8);
        if (unit == 0)
            break;
        text += static_cast<char16_t>(unit);
    }
    v.SetText(std::move(text));
}
