#include "precise/root_search.h"

#include <cmath>
#include <gtest/gtest.h>

using precise::FindRootNear;
using precise::RootOptions;
using precise::RootStatus;
using precise::SolveBracketed;

namespace {

TEST(RootSearch, FindsSmoothZerosToTheTolerance)
{
    const RootOptions options{1e-10, 1e-6, 100};
    const auto cubic = [](double x) { return x * x * x - 2 * x - 5; }; // Wallis: 2.0945514815...
    const auto r = SolveBracketed(cubic, 2, 3, cubic(2), cubic(3), options);
    ASSERT_EQ(r.Status, RootStatus::Converged);
    EXPECT_NEAR(r.X, 2.0945514815423265, 1e-9);
    EXPECT_LT(r.Evaluations, 15);

    const auto cosine = [](double x) { return std::cos(x); };
    const auto near = FindRootNear(cosine, 1.4, 0.1, options);
    ASSERT_TRUE(near.Ok());
    EXPECT_NEAR(near.X, M_PI / 2, 1e-9);
}

TEST(RootSearch, ExpandsTheBracketFromAPoorGuess)
{
    const auto line = [](double x) { return x - 10; };
    const auto r = FindRootNear(line, 0, 0.5, RootOptions{1e-9, 1e-6, 100}, 6);
    ASSERT_TRUE(r.Ok());
    EXPECT_NEAR(r.X, 10, 1e-8);
}

TEST(RootSearch, ReportsFailureInsteadOfAGuess)
{
    const RootOptions options{1e-9, 1e-6, 100};

    // No zero anywhere: no bracket.
    const auto positive = [](double x) { return x * x + 1; };
    EXPECT_EQ(FindRootNear(positive, 0, 0.1, options).Status, RootStatus::NoBracket);
    EXPECT_EQ(SolveBracketed(positive, -1, 1, 2, 2, options).Status, RootStatus::NoBracket);
    // A zero beyond the expansions allowed: no bracket either.
    const auto far = [](double x) { return x - 1000; };
    EXPECT_EQ(FindRootNear(far, 0, 0.1, options, 3).Status, RootStatus::NoBracket);

    // A sign change at a pole: the bracket closes on it, but it is no zero.
    const auto pole = [](double x) { return 1 / x; };
    const auto jump = SolveBracketed(pole, -1, 2, -1, 0.5, options);
    EXPECT_EQ(jump.Status, RootStatus::NotARoot);
    EXPECT_NEAR(jump.X, 0, 1e-8);

    // Too few evaluations for the tolerance.
    const auto flat = [](double x) { return std::atan(x - 0.3); };
    const auto tired = SolveBracketed(flat, -1e6, 1e6, flat(-1e6), flat(1e6), RootOptions{1e-12, 1e-9, 3});
    EXPECT_EQ(tired.Status, RootStatus::NotConverged);
    EXPECT_FALSE(tired.Ok());

    // A function that yields NaN cannot be bracketed.
    const auto broken = [](double) { return std::nan(""); };
    EXPECT_EQ(FindRootNear(broken, 0, 1, options).Status, RootStatus::NoBracket);
}

} // namespace
