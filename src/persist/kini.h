#pragma once
// kini: an ordered list of name=value lines kept in a file, with lookups by
// name (letter case ignored, the first matching line wins) and up to nine
// numbered fields per value. A field starts with a backslash and its digit;
// fields 5 and 6 are stored hex-encoded so that they may hold any text.
//
// Files are written as UTF-16 little-endian with a byte-order mark and CR LF
// after every line. Reading follows the UTF-8 / UTF-16 LE / UTF-16 BE marks;
// a file without a mark is UTF-8 when its bytes are valid UTF-8, otherwise
// CP932, the code page of the Japanese systems older files come from.

#include "persist/kfileresult.h"
#include "base/kvar.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class kini {
public:
    // Files larger than this are refused: a document holds some thousand
    // short lines, so anything near this size is not one of ours.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // Likewise for the number of lines (a document has about two thousand);
    // this also keeps a file of nothing but line breaks from taking
    // hundreds of megabytes as empty lines.
    static constexpr size_t kMaxLines = 100000;

    kini();

    // Replaces the lines by the file's lines (kfDone). kfMissing when no file
    // is there; kfFailed when it cannot be read or is not a text file of a
    // sane size. In both of those cases the lines are left unchanged.
    KFileResult Load(const QString& path);
    // What Load would find at path before it reads a byte: kfMissing when
    // nothing is there; kfFailed, with the reason, for what cannot be
    // reached (a folder we may not search, a loop of links), a folder, or
    // anything but an ordinary file (a FIFO, a device); else kfDone.
    static KFileResult Examine(const QString& path);
    // Writes every line through a temporary file that replaces the target
    // only when complete. A line holding CR or LF cannot be written as one
    // line and makes the save refuse; the old file is then left as it was.
    KFileResult Save(const QString& path) const;

    // Slot 1 = the value of the first line named key (as text), or the empty
    // text; returns slot 1.
    kvar& GetValue(const kvar& key);
    // As above; an empty value is replaced by a copy of def (its kind too).
    kvar& GetValue(const kvar& key, const kvar& def);
    // Replaces the first line named key by key=value, or appends it.
    void SetValue(const kvar& key, const kvar& value);

    // Fills the nine slots from the value's fields.
    void SplitFields(const kvar& value);
    // Field n (1 to 9) of key's value, fields 5 and 6 decoded; the empty text
    // for any other n, a missing key or a missing field.
    kvar& ReadField(int n, const kvar& key);
    // Replaces field n of key's value and stores the line with its non-empty
    // text fields in ascending order.
    void WriteField(int n, const kvar& key, const kvar& value);

    // Each UTF-16 code unit as four lowercase hex digits, low byte first.
    static void HexEncode(kvar& v);
    // The reverse; the text ends at the first zero code unit.
    static void HexDecode(kvar& v);

    // The field slots, n from 1 to 9.
    kvar& Slot(int n)
    {
        Q_ASSERT(n >= 1 && n <= 9);
        return slots_[static_cast<size_t>(n - 1)];
    }
    const std::vector<std::u16string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::u16string> lines);

    // The file format on its own, for tests and tools. Decode returns false
    // and a reason when the bytes are not a text file this store reads; a
    // UTF-16 file cut off inside a character gives its complete lines and a
    // note that says so.
    static bool DecodeFile(const QByteArray& bytes, std::vector<std::u16string>& lines, QString& reason,
                           QString* note = nullptr);
    // False and a reason when a line cannot be written as one line, or the
    // first begins with a zero code unit (the file would begin as UTF-32).
    static bool EncodeFile(const std::vector<std::u16string>& lines, QByteArray& bytes, QString& reason);

private:
    void SplitFieldsOf(std::u16string_view value);
    // Index of the first line named name, or -1.
    std::ptrdiff_t FindLine(std::u16string_view name) const;
    void RebuildIndex() const;

    std::vector<std::u16string> lines_;
    std::array<kvar, 9> slots_;
    // Case-folded name -> first line with that name; rebuilt after a load.
    mutable std::unordered_map<std::u16string, size_t> index_;
    mutable bool indexValid_ = false;
};
