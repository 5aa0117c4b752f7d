#include "statistics/UExtendedTools.h"

#include <cmath>

// Every checked operation computes its result with one x87 instruction (the
// compiler keeps long double arithmetic on the FPU, in extended precision and
// rounded to nearest) and then looks at the result. With finite operands an
// infinity can only come from an overflow and a NaN only from an invalid
// operation, so testing the result is enough; the FPU's sticky flags are never
// consulted, which keeps the checks independent of whatever else has touched
// the floating-point environment.

namespace {

// Raises the fault that a non-finite result of finite operands stands for.
long double checked(long double result) {
    if (std::isnan(result)) {
        throw EInvalidOp();
    }
    if (std::isinf(result)) {
        throw EOverflow();
    }
    return result;
}

// 2^63: the first magnitude that no longer fits a signed 64-bit whole number
// (-2^63 itself still does).
constexpr long double twoPow63 = 0x1p63L;

std::int64_t toWhole(long double whole) {
    if (std::isnan(whole) || whole < -twoPow63 || whole >= twoPow63) {
        throw EInvalidOp();
    }
    return static_cast<std::int64_t>(whole);
}

} // namespace

long double extAdd(long double a, long double b) {
    return checked(a + b);
}

long double extSub(long double a, long double b) {
    return checked(a - b);
}

long double extMul(long double a, long double b) {
    return checked(a * b);
}

long double extDiv(long double a, long double b) {
    if (b == 0.0L) {
        // 0/0 has no value at all; x/0 would be an infinity.
        if (a == 0.0L || std::isnan(a)) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return checked(a / b);
}

long double extSqrt(long double a) {
    // -0 is not below zero: its root is -0, as on the FPU.
    if (a < 0.0L || std::isnan(a)) {
        throw EInvalidOp();
    }
    return checked(std::sqrt(a));
}

std::int64_t extRound(long double x) {
    // std::round breaks ties away from zero; a tie is moved back to the even
    // neighbour. The tie test is exact: x - trunc(x) is computed without
    // rounding for every finite x.
    long double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5L && std::fmod(r, 2.0L) != 0.0L) {
        r -= std::copysign(1.0L, x);
    }
    return toWhole(r);
}

std::int64_t extTrunc(long double x) {
    return toWhole(std::trunc(x));
}

bool ExtIsZero(long double x) {
    return ExtEpsilon > std::fabs(x);
}

bool ExtIsEqual(long double P, long double Q) {
    const long double m = (Q >= P) ? Q : P;
    // Plain operations here instead of the checked ones: for values near the
    // ends of the extended range the difference (and, against a larger value
    // close to zero, the quotient) can exceed the range. Such values are
    // plainly not equal, so an infinite intermediate answers "no" instead of
    // raising an overflow. Division by m only happens when m does not count as
    // zero, so it never divides by zero.
    const long double difference = P - Q;
    if (std::isinf(difference)) {
        return false;
    }
    if (ExtIsZero(m)) {
        return ExtIsZero(difference);
    }
    const long double quotient = difference / m;
    if (std::isinf(quotient)) {
        return false;
    }
    return ExtEpsilon > std::fabs(quotient);
}

bool ExtIsWhole(long double x) {
    if (ExtIsZero(x)) {
        return true;
    }
    const long double r = static_cast<long double>(extRound(x));
    return ExtIsZero(extDiv(extSub(x, r), x));
}
