#pragma once
// One root search for every event of the sky: find where a continuous
// function crosses zero, first by bracketing the crossing near a guess,
// then by Brent's method (inverse quadratic interpolation and secant steps,
// falling back to bisection) inside the bracket.
//
// It never hands back a last guess as if it were a root: a search that
// finds no sign change, runs out of evaluations, or closes in on a jump
// instead of a zero says so in its status.

#include <algorithm>
#include <cmath>
#include <limits>

namespace precise {

enum class RootStatus {
    Converged,    // X is within XTolerance of a zero, and |f(X)| <= FTolerance
    NoBracket,    // no sign change was found around the guess
    NotConverged, // the evaluations ran out before the bracket was small enough
    NotARoot,     // the bracket closed on a sign change where |f| stays large (a jump)
};

struct RootOptions {
    double XTolerance = 1e-6;
    double FTolerance = 1e-3;
    int MaxEvaluations = 60;
};

struct RootResult {
    RootStatus Status = RootStatus::NoBracket;
    double X = 0;
    double Value = 0; // f(X)
    int Evaluations = 0;

    bool Ok() const { return Status == RootStatus::Converged; }
};

// Brent's method on [a, b], where fa = f(a) and fb = f(b) differ in sign (or
// one is zero). `used` evaluations are already spent.
template <typename F>
RootResult SolveBracketed(F&& f, double a, double b, double fa, double fb, const RootOptions& options, int used = 0)
{
    RootResult result;
    result.Evaluations = used;
    if ((fa > 0 && fb > 0) || (fa < 0 && fb < 0) || std::isnan(fa) || std::isnan(fb)) {
        result.Status = RootStatus::NoBracket;
        result.X = b;
        result.Value = fb;
        return result;
    }
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    double c = a, fc = fa;
    double d = b - a, e = d;
    for (;;) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * kEpsilon * std::fabs(b) + 0.5 * options.XTolerance;
        const double half = 0.5 * (c - b);
        result.X = b;
        result.Value = fb;
        if (std::fabs(half) <= tol || fb == 0) {
            result.Status = std::fabs(fb) <= options.FTolerance ? RootStatus::Converged : RootStatus::NotARoot;
            return result;
        }
        if (result.Evaluations >= options.MaxEvaluations) {
            result.Status = RootStatus::NotConverged;
            return result;
        }
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            // Interpolate: secant when only two points differ, inverse
            // quadratic otherwise; accepted only if it stays well inside.
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * half * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : std::copysign(tol, half);
        fb = f(b);
        ++result.Evaluations;
    }
}

// Brackets a zero near `guess`: looks at guess - step and guess + step for
// a sign change against f(guess), doubling the step up to `expansions`
// times, then solves inside the bracket found. The guess is evaluated
// first, so that a function that reuses its nearest evaluation starts from
// the best one.
template <typename F>
RootResult FindRootNear(F&& f, double guess, double step, const RootOptions& options, int expansions = 6)
{
    const double fg = f(guess);
    int used = 1;
    if (fg == 0)
        return {RootStatus::Converged, guess, fg, used};
    RootResult failed;
    failed.X = guess;
    failed.Value = fg;
    for (int i = 0; i <= expansions && used + 2 <= options.MaxEvaluations; ++i, step *= 2) {
        const double right = guess + step;
        const double fr = f(right);
        ++used;
        if ((fr <= 0) != (fg <= 0) || fr == 0)
            return SolveBracketed(f, guess, right, fg, fr, options, used);
        const double left = guess - step;
        const double fl = f(left);
        ++used;
        if ((fl <= 0) != (fg <= 0) || fl == 0)
            return SolveBracketed(f, left, guess, fl, fg, options, used);
    }
    failed.Status = RootStatus::NoBracket;
    failed.Evaluations = used;
    return failed;
}

} // namespace precise
