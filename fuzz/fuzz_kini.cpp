// Any bytes as a key-value file: decoding must never crash, and whatever it
// decodes must survive the store's lookups and a write/read round trip.
#include "persist/kini.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<std::u16string> lines;
    QString reason;
    if (!kini::DecodeFile(bytes, lines, reason))
        return 0;

    kini store;
    store.SetLines(lines);
    // Look every name up and rewrite a field of it, as the document code does.
    for (size_t i = 0; i < lines.size() && i < 64; ++i) {
        const std::u16string& line = lines[i];
        const kvar name(std::u16string_view(line).substr(0, line.find(u'=')));
        store.GetValue(name, kvar(7));
        for (int n = 0; n <= 10; ++n)
            store.ReadField(n, name);
        store.WriteField(static_cast<int>(i % 9) + 1, name, kvar(u"x\\5y"));
    }

    QByteArray written;
    if (!kini::EncodeFile(store.Lines(), written, reason))
        return 0;  // a line that cannot be one line is refused, not mangled
    std::vector<std::u16string> again;
    if (!kini::DecodeFile(written, again, reason) || again != store.Lines())
        std::abort();
    return 0;
}
