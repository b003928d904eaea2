/*
 * Writes and reads the row clipboard block. RowClipboardData turns cells into UTF-16LE text, each
 * cell ending in CR LF, followed by a NUL. RowClipboardLines splits such a block back into lines.
 */
#include "controls/kgrid_rows.h"

#include <QtEndian>

QByteArray RowClipboardData(const QStringList& cells)
{
    QString text;
    for (const QString& cell : cells)
        text += cell + QStringLiteral("\r\n");
    // The buffer starts zero-filled, so its last two bytes stay as the NUL. For example, cells "a"
    // and "b" become "a\r\nb\r\n", which is 6 characters and 14 bytes.
    QByteArray data(2 * (text.size() + 1), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), data.data() + 2 * i);
    return data;
}

QStringList RowClipboardLines(const QByteArray& data, int maxLines)
{
    QStringList lines;
    QString line;
    bool open = false;  // characters seen since the last line break
    const qsizetype units = data.size() / 2;
    for (qsizetype i = 0; i < units && lines.size() < maxLines; ++i) {
        const char16_t c = qFromLittleEndian<quint16>(data.constData() + 2 * i);
        if (c == u'\0')
            break;
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            open = false;
            // A CR directly followed by LF counts as one line break.
            if (c == u'\r' && i + 1 < units && qFromLittleEndian<quint16>(data.constData() + 2 * (i + 1)) == u'\n')
                ++i;
            continue;
        }
        line += QChar(c);
        open = true;
    }
    // A last line without a break is still kept, while a final break adds no empty line.
    if (open && lines.size() < maxLines)
        lines << line;
    return lines;
}
