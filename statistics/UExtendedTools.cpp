#include "statistics/UExtendedTools.h"

#include <cmath>
#include <cstdint>

// Every checked operation computes its result with one operation of the
// extended format (one x87 instruction where Extended is long double, one
// MPFR operation where it is SoftExtended; rounded to nearest either way) and
// then looks at the result. With finite operands an
// infinity can only come from an overflow and a NaN only from an invalid
// operation, so testing the result is enough; the FPU's sticky flags are never
// consulted, which keeps the checks independent of whatever else has touched
// the floating-point environment.

namespace {

// Raises the fault that a non-finite result of finite operands stands for.
Extended checked(Extended result) {
    if (ext::isnan(result)) {
        throw EInvalidOp();
    }
    if (ext::isinf(result)) {
        throw EOverflow();
    }
    return result;
}

// 2^63: the first magnitude that no longer fits a signed 64-bit whole number
// (-2^63 itself still does).
constexpr Extended twoPow63 = std::uint64_t{1} << 63;

std::int64_t toWhole(Extended whole) {
    if (ext::isnan(whole) || whole < -twoPow63 || whole >= twoPow63) {
        throw EInvalidOp();
    }
    return static_cast<std::int64_t>(whole);
}

} // namespace

Extended extAdd(Extended a, Extended b) {
    return checked(a + b);
}

Extended extSub(Extended a, Extended b) {
    return checked(a - b);
}

Extended extMul(Extended a, Extended b) {
    return checked(a * b);
}

Extended extDiv(Extended a, Extended b) {
    if (b == 0.0) {
        // 0/0 has no value at all; x/0 would be an infinity.
        if (a == 0.0 || ext::isnan(a)) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return checked(a / b);
}

Extended extSqrt(Extended a) {
    // -0 is not below zero: its root is -0, as on the FPU.
    if (a < 0.0 || ext::isnan(a)) {
        throw EInvalidOp();
    }
    return checked(ext::sqrt(a));
}

std::int64_t extRound(Extended x) {
    // round breaks ties away from zero; a tie is moved back to the even
    // neighbour. The tie test is exact: x - trunc(x) is computed without
    // rounding for every finite x.
    Extended r = ext::round(x);
    if (ext::fabs(x - ext::trunc(x)) == 0.5 && ext::fmod(r, 2.0) != 0.0) {
        r -= ext::copysign(1.0, x);
    }
    return toWhole(r);
}

std::int64_t extTrunc(Extended x) {
    return toWhole(ext::trunc(x));
}

bool ExtIsZero(Extended x) {
    return ExtEpsilon > ext::fabs(x);
}

bool ExtIsEqual(Extended P, Extended Q) {
    const Extended m = (Q >= P) ? Q : P;
    // Plain operations here instead of the checked ones: for values near the
    // ends of the extended range the difference (and, against a larger value
    // close to zero, the quotient) can exceed the range. Such values are
    // plainly not equal, so an infinite intermediate answers "no" instead of
    // raising an overflow. Division by m only happens when m does not count as
    // zero, so it never divides by zero.
    const Extended difference = P - Q;
    if (ext::isinf(difference)) {
        return false;
    }
    if (ExtIsZero(m)) {
        return ExtIsZero(difference);
    }
    const Extended quotient = difference / m;
    if (ext::isinf(quotient)) {
        return false;
    }
    return ExtEpsilon > ext::fabs(quotient);
}

bool ExtIsWhole(Extended x) {
    if (ExtIsZero(x)) {
        return true;
    }
    const Extended r = static_cast<Extended>(extRound(x));
    return ExtIsZero(extDiv(extSub(x, r), x));
}
