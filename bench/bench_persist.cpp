// A document is read at start-up and on every open, and written on every
// save: the default layouts (1044 lines) plus a realistic number of entries.
#include "persist/document_file.h"
#include "persist/kini.h"
#include "document/kdocument.h"
#include "day_entries.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Document {
    QTemporaryDir dir;
    DocumentFile sys;
    TKDocument cale = TKDocument::Defaults();
    QString path;

    Document()
    {
        for (int i = 0; i < 200; ++i) {
            TKHDayList& list = i < 150 ? cale.PrivateDays : cale.ScheduleDays;
            const std::u16string text = u"打ち合わせ \\" + kvar::FormatInt(i) + u" = 会議室";
            AddEntry(list, {i % 3 ? 0 : 2016, i % 13, i % 29, i % 6, i % 8, i % 7}, 0x336699,
                            0xFFFFFF, kvar(text));
        }
        path = dir.filePath("bench.plq");
        sys.Save(path, cale);
    }
};

void BM_LoadDocument(benchmark::State& state)
{
    Document doc;
    TKDocument target;
    for (auto _ : state) {
        if (doc.sys.Load(doc.path, target).Failed())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(target.PrivateDays.Count());
    }
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

// Includes the temporary file, the flush to disk and the rename.
void BM_SaveDocument(benchmark::State& state)
{
    Document doc;
    for (auto _ : state) {
        if (doc.sys.Save(doc.path, doc.cale).Failed())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

// The same document's lines, decoded from bytes already in memory.
void BM_DecodeDocumentBytes(benchmark::State& state)
{
    Document doc;
    kini store;
    store.Load(doc.path);
    QByteArray bytes;
    QString reason;
    kini::EncodeFile(store.Lines(), bytes, reason);
    std::vector<std::u16string> lines;
    for (auto _ : state) {
        kini::DecodeFile(bytes, lines, reason);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_DecodeDocumentBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
