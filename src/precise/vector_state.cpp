#include "precise/vector_state.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace precise {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Compiled for AVX alone, so that the rest of the program keeps its
// baseline instructions; called only where AVX is there.
__attribute__((target("avx"))) void ZeroUpper()
{
    _mm256_zeroupper();
}

bool HasAvx()
{
    // The processor's AVX and the system's saving of its registers both.
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

} // namespace

void ClearUpperVectorState()
{
    if (HasAvx())
        ZeroUpper();
}

#else

void ClearUpperVectorState() {}

#endif

} // namespace precise
