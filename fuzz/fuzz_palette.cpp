// Any bytes as a palette file: reading must never crash; a refused file
// leaves the set as it was; a file that is read writes back to bytes that
// read to the same set and write again byte for byte.
#include "persist/kpaldata.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TKPalSet set;
    set.ResetPalettes();
    set.Slot(0)->White = 16;
    const TKPalSet before = set;
    if (!set.LoadFromBytes(bytes).Loaded()) {
        if (!(set == before) || set.Slot(0)->White != 16)
            std::abort();
        return 0;
    }
    if (set.Count() > TKPalSet::kSlots || (set.Empty() ? set.PaletteNo != -1 : !set.Slot(set.PaletteNo)))
        std::abort();
    for (int i = 0; i < set.Count(); ++i) {
        const TKPalData& p = *set.Slot(i);
        if (p.White != 0 || p.Gray != 0 || (p.Protect != 0 && p.Protect != 1) ||
            p.PaletteName.size() > TKPalSet::kMaxNameLength)
            std::abort();
        for (int32_t c : p.Colors)
            if (c < 0 || c > 0xFFFFFF)
                std::abort();
    }

    QByteArray written, again;
    QString reason;
    if (!set.SaveToBytes(written, reason))
        std::abort();  // every set that was read can be written
    TKPalSet back;
    if (!back.LoadFromBytes(written).Loaded() || !(back == set))
        std::abort();
    if (!back.SaveToBytes(again, reason) || again != written)
        std::abort();
    return 0;
}
