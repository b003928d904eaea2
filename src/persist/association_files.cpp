/*
 * Reads and writes the two small text files of the file association: the record of what
 * registering added, one percent-encoded path or flag per line, and the [Default Applications]
 * group of mimeapps.list. AddDefault and RemoveDefault split the text at line feeds and join it
 * back the same way, so lines they leave alone keep every character. RemoveDefault with
 * removeEmptyGroup undoes what AddDefault did to the file.
 */
#include "persist/association_files.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

namespace association_files {
namespace {

const QString kDefaultGroup = QStringLiteral("[Default Applications]");
// Its first word is "#", which is no kind ReadRecord knows, so reading skips it.
const QByteArray kRecordHeader = "# What Pelto's association of \".plq\" documents added here; removing the "
                                 "association takes it away again.\n";

bool IsGroupHeader(const QString& line)
{
    const QString text = line.trimmed();
    return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
}

// [first, end) of the lines of the first [Default Applications] group, the
// header excluded; first is -1 when there is none.
std::pair<int, int> DefaultGroup(const QStringList& lines)
{
    // Only the first group with that header counts. Its lines run up to the next line that looks
    // like a header, or to the end of the text.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != kDefaultGroup)
            continue;
        int end = i + 1;
        while (end < lines.size() && !IsGroupHeader(lines[end]))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

// The line of the group that sets mimeType, or -1.
int TypeLine(const QStringList& lines, std::pair<int, int> group, const QString& mimeType)
{
    // The i >= 0 test makes a missing group (first -1) find nothing. A line that starts with '='
    // has no key and is skipped.
    for (int i = group.first; i >= 0 && i < group.second; ++i) {
        const int eq = lines[i].indexOf(QLatin1Char('='));
        if (eq > 0 && lines[i].left(eq).trimmed() == mimeType)
            return i;
    }
    return -1;
}

QStringList Choices(const QString& value)
{
    QStringList items;
    // For example " a.desktop; ;b.desktop;" gives a.desktop and b.desktop.
    for (const QString& item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    }
    return items;
}

} // namespace

QByteArray FormatRecord(const AssociationRecord& record)
{
    QByteArray out = kRecordHeader;
    const auto add = [&out](const char* kind, const std::set<QString>& paths) {
        for (const QString& path : paths)
            out += QByteArray(kind) + ' ' + QUrl::toPercentEncoding(path, "/") + '\n';
    };
    add("folder", record.Folders);
    add("file", record.Files);
    add("generated", record.Generated);
    if (record.CreatedMimeApps)
        out += "mimeapps-created\n";
    if (record.AddedDefaultGroup)
        out += "mimeapps-group-added\n";
    return out;
}

AssociationRecord ReadRecord(const QString& path)
{
    AssociationRecord record;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    // The kind is the text up to the first blank; the header line and empty lines match no kind.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        const int blank = line.indexOf(' ');
        const QByteArray kind = blank < 0 ? line : line.left(blank);
        const QString value = blank < 0 ? QString() : QUrl::fromPercentEncoding(line.mid(blank + 1));
        if (kind == "folder" && !value.isEmpty())
            record.Folders.insert(value);
        else if (kind == "file" && !value.isEmpty())
            record.Files.insert(value);
        else if (kind == "generated" && !value.isEmpty())
            record.Generated.insert(value);
        else if (kind == "mimeapps-created")
            record.CreatedMimeApps = true;
        else if (kind == "mimeapps-group-added")
            record.AddedDefaultGroup = true;
    }
    return record;
}

MimeAppsChange AddDefault(const QString& text, const QString& mimeType, const QString& desktopId)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const auto group = DefaultGroup(lines);
    if (group.first < 0) {
        QString out = text;
        // The new group starts on a line of its own, after one blank line when the file already
        // has text. For an empty text the result is only the header and the type line.
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
        if (!out.trimmed().isEmpty())
            out += QLatin1Char('\n');
        out += kDefaultGroup + QLatin1Char('\n') + mimeType + QLatin1Char('=') + desktopId + QStringLiteral(";\n");
        return {out, true};
    }
    const int line = TypeLine(lines, group, mimeType);
    // When ours is already first, the text comes back unchanged. Otherwise ours goes right after
    // '=', e.g. x=a.desktop; becomes x=id;a.desktop; with the rest untouched.
    if (line >= 0) {
        const int eq = lines[line].indexOf(QLatin1Char('='));
        const QStringList choices = Choices(lines[line].mid(eq + 1));
        if (!choices.isEmpty() && choices.first() == desktopId)
            return {text, false};
        lines[line].insert(eq + 1, desktopId + QLatin1Char(';'));
    } else {
        // The new line follows the group's last non-blank line, so blank lines before the next
        // header stay after it.
        int last = group.first - 1; // the header
        for (int i = group.first; i < group.second; ++i) {
            if (!lines[i].trimmed().isEmpty())
                last = i;
        }
        lines.insert(last + 1, mimeType + QLatin1Char('=') + desktopId + QLatin1Char(';'));
    }
    return {lines.join(QLatin1Char('\n')), false};
}

QString RemoveDefault(const QString& text, const QString& mimeType, const QString& desktopId, bool removeEmptyGroup)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    auto group = DefaultGroup(lines);
    if (group.first < 0)
        return text;
    const int line = TypeLine(lines, group, mimeType);
    if (line >= 0) {
        const int eq = lines[line].indexOf(QLatin1Char('='));
        const QString value = lines[line].mid(eq + 1);
        QStringList choices = Choices(value);
        if (choices.contains(desktopId)) {
            choices.removeAll(desktopId);
            // group.second moves with the removed line, so the emptiness test below covers only
            // the group's lines.
            if (choices.isEmpty()) {
                lines.removeAt(line);
                --group.second;
            } else if (value.startsWith(desktopId + QLatin1Char(';'))) {
                lines[line].remove(eq + 1, desktopId.size() + 1); // what AddDefault put in front
            } else {
                lines[line] = lines[line].left(eq + 1) + choices.join(QLatin1Char(';')) + QLatin1Char(';');
            }
        }
    }
    // A group with no lines, or only blank ones, counts as empty. Trace: "x\n" with the group
    // added splits into x, "", header, type line, "". Taking out the type line, the header and the
    // blank before it leaves x and "", which join back to "x\n".
    if (removeEmptyGroup) {
        bool empty = true;
        for (int i = group.first; i < group.second; ++i)
            empty = empty && lines[i].trimmed().isEmpty();
        if (empty) {
            const int header = group.first - 1;
            lines.removeAt(header);
            if (header > 0 && lines[header - 1].trimmed().isEmpty())
                lines.removeAt(header - 1);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace association_files
