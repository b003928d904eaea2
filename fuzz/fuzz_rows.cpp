// Any bytes as the grid's row data on the clipboard: reading must never
// crash, return more lines than asked for, or a line holding a line break;
// and the lines read must survive writing and reading again.
#include "controls/kgrid_rows.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    const int maxLines = size == 0 ? 9 : 1 + data[0] % 16;
    const QStringList lines = RowClipboardLines(block, maxLines);
    if (lines.size() > maxLines)
        std::abort();
    for (const QString& line : lines)
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(u'\0')))
            std::abort();
    if (RowClipboardLines(RowClipboardData(lines), maxLines) != lines)
        std::abort();
    return 0;
}
