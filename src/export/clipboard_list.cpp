/*
 * Packs the paths for the clipboard as UTF-16LE text, each path ending in CR LF.
 */
#include "export/clipboard_list.h"

#include <QtEndian>

QByteArray PeltoListData(const QStringList& paths)
{
    QString text;
    for (const QString& path : paths)
        text += path + QStringLiteral("\r\n");
    // Zero-filled, so the four bytes after the text stay zero: "a" gives 3 units and 10 bytes.
    QByteArray data(2 * text.size() + 4, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), data.data() + 2 * i);
    return data;
}
