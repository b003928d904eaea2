// The sky's computations start from a clean vector state, whatever the code
// before them left: a dirty upper AVX state makes ERFA's SSE code several
// times slower (Qt Core's string hash leaves it so on VAES processors).
#include "precise/sky_events.h"
#include "precise/vector_state.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>
#include <cstdint>

namespace {

// XGETBV with ECX = 1 reads XINUSE, where the processor has it; bit 2 is
// the upper halves of the YMM registers.
constexpr uint64_t kUpperYmmInUse = 1u << 2;

bool CanReadStateInUse()
{
    if (!__builtin_cpu_supports("avx"))
        return false;
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(0xd, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

uint64_t StateInUse()
{
    uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (uint64_t{high} << 32) | low;
}

// What a 256-bit routine that returns without VZEROUPPER leaves behind
// (an asm statement, which the compiler does not follow with one).
void DirtyUpperState()
{
    __asm__ volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}

class VectorState : public testing::Test {
protected:
    void SetUp() override
    {
        if (!CanReadStateInUse())
            GTEST_SKIP() << "this processor does not report its vector state in use";
        DirtyUpperState();
        ASSERT_NE(StateInUse() & kUpperYmmInUse, 0u);
    }
};

TEST_F(VectorState, ClearingLeavesTheUpperHalvesUnused)
{
    precise::ClearUpperVectorState();
    EXPECT_EQ(StateInUse() & kUpperYmmInUse, 0u);
}

TEST_F(VectorState, TheSolarTermsOfAYearRunOnACleanState)
{
    EXPECT_TRUE(precise::ComputeYearSky(2026).Complete());
    EXPECT_EQ(StateInUse() & kUpperYmmInUse, 0u);
}

TEST_F(VectorState, TheMoonPhasesRunOnACleanState)
{
    std::vector<precise::MoonEvent> events;
    EXPECT_TRUE(precise::PhasesBetween(61000, 61030, events));
    EXPECT_EQ(StateInUse() & kUpperYmmInUse, 0u);
}

TEST_F(VectorState, ASolarTermAloneRunsOnACleanState)
{
    EXPECT_TRUE(precise::SolarLongitudeInYear(2026, 270).Ok());
    EXPECT_EQ(StateInUse() & kUpperYmmInUse, 0u);
}

} // namespace

#endif
