#pragma once
// The grid's own clipboard format for whole rows, "VERUDODIVA": UTF-16LE
// text with its terminating NUL, (n + 1) x 2 bytes for n characters. The
// text is every cell of the row, column 0 first, each followed by CR LF, so
// a row of 9 cells is 9 lines and ends with CR LF.

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringList>

inline constexpr QLatin1StringView RowClipboardFormat{"VERUDODIVA"};

// The block for one row's cells.
QByteArray RowClipboardData(const QStringList& cells);

// The first maxLines lines of a block (split at CR LF, CR or LF; a final
// line break makes no extra empty line). The text ends at the first NUL or
// at the end of the block, whichever comes first; a trailing odd byte is
// ignored. Reads no further than the lines it returns.
QStringList RowClipboardLines(const QByteArray& data, int maxLines);
