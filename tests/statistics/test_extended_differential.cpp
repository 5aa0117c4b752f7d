// The software extended real against the x87 unit, bit for bit: every
// operation and conversion the program and its tests use, on random
// operands over the whole range and on the edges (zeros of both signs,
// denormals, the smallest and largest values, halfway ties, overflow,
// invalid operations). Built where long double is the x87 format; in either
// build of the core, since it compares the two types directly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "statistics/Extended.h"
#include "statistics/SoftExtended.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExtendedEdges.h"

namespace {

// The x87 fields of a long double and back: Extended.h's own, since this
// test is built with the hardware type as Extended.
static_assert(std::is_same_v<Extended, long double>);

// Splits the hardware value into sign, biased exponent and 64-bit significand through Extended.h.
// The SoftExtended overload below fills the same struct, so same() can compare both types field by
// field.
ExtendedFields fieldsOf(long double x) {
    return extFields(x);
}

// Builds a hardware value directly from fields. The operand generator uses it to place an exponent
// and significand exactly, and failure messages use it to print a soft result in the same form as
// a hardware one.
long double hardFrom(const ExtendedFields& f) {
    return extFromFields(f);
}

// The software type's own fields.
ExtendedFields fieldsOf(SoftExtended x) {
    // Reads the three fields straight from the soft value's accessors, so the comparison is by bit
    // pattern and not by value.
    return {x.signBit(), x.biasedExponent(), x.significand()};
}

// Carries the operand over bit for bit by going through fields rather than through arithmetic. The
// soft side therefore starts from exactly the encoding extFields reports, including any
// non-canonical one the edge helpers supply.
SoftExtended softFrom(long double x) {
    const ExtendedFields f = fieldsOf(x);
    return SoftExtended::fromFields(f.negative, f.exponent, f.significand);
}

// Prints the sign, then the biased exponent and significand in hex, then the value in scientific
// notation. A one-unit difference shows in the hex fields even where the decimal rounds it away.
std::string describe(long double x) {
    const ExtendedFields f = fieldsOf(x);
    std::ostringstream out;
    out << (f.negative ? "-" : "+") << std::hex << f.exponent << ":" << f.significand << " ("
        << std::scientific << x << ")";
    return out.str();
}

// Same bits; any NaN matches any NaN (payloads are not carried).
bool same(long double hard, SoftExtended soft) {
    // NaN is settled first because NaN fields differ by payload. A NaN on only one side is a
    // mismatch.
    if (std::isnan(hard) || soft.isNan()) {
        return std::isnan(hard) && soft.isNan();
    }
    // For everything else the fields must be equal, so +0 against -0 counts as a mismatch and the
    // sign of zero results is checked.
    return fieldsOf(hard) == fieldsOf(soft);
}

// --- Operands ----------------------------------------------------------

constexpr std::uint64_t Top = 1ULL << 63;

// Deterministic random operands for one test. The same name always yields the same stream, so a
// reported mismatch reproduces on the next run.
class Operands {
  public:
    // Each operation draws its own stream, seeded from its name, so that no
    // two operations see the same operands.
    explicit Operands(const std::string& name) {
        // Seeds from the characters of the name, so the differently named operations draw
        // different streams.
        std::seed_seq seed(name.begin(), name.end());
        m_random.seed(seed);
    }

    // A finite value: mostly normal over the whole range, some near 1, some
    // denormal, some whole numbers.
    long double any() {
        // Eight kinds. Kinds 0–2 (three in eight) are normal values over the whole range. Kinds
        // 3–4 lie near 1. Kind 5 is denormal. Kind 6 lies near the smallest or largest normal
        // exponent. Kind 7 is a whole or half number.
        const auto kind = m_random() % 8;
        const bool negative = (m_random() & 1) != 0;
        // Setting the top bit makes the explicit integer bit 1, as a normal x87 value requires.
        std::uint64_t significand = m_random() | Top;
        // With a byte of at most 0xFF shifted by at most 55, the set bits stay within 0..62 and
        // never collide with the integer bit.
        if (m_random() % 4 == 0) {
            // Few bits set: exact sums and products, ties.
            significand = Top | ((m_random() & 0xFF) << (m_random() % 56));
        }
        std::uint16_t exponent = 0;
        switch (kind) {
        case 0:
        case 1:
        case 2:
            // Biased exponents 1..0x7FFE cover every normal binade. Exponent 0 (denormals) and
            // 0x7FFF (infinities and NaNs) are excluded.
            exponent = static_cast<std::uint16_t>(1 + m_random() % 0x7FFE);
            break;
        case 3:
        case 4:
            // 16383 is the exponent bias, so this covers about 2^-70 to 2^69 around 1.
            exponent = static_cast<std::uint16_t>(16383 - 70 + m_random() % 140);
            break;
        case 5:
            exponent = 0;
            // Exponent 0 with the integer bit shifted out gives a denormal. Even a shift of 63
            // leaves the former top bit as 1, so the result is never zero.
            significand >>= 1 + m_random() % 63;
            break;
        case 6:
            // Within 80 binades of either end of the normal range, where products, quotients and
            // ldexp reach overflow or underflow.
            exponent = static_cast<std::uint16_t>(m_random() % 2 == 0 ? 1 + m_random() % 80
                                                                      : 0x7FFE - m_random() % 80);
            break;
        default:
            // A random signed 64-bit integer shifted right by 0..63 gives whole numbers of every
            // width. Any such integer converts to long double exactly, and halving is exact, which
            // produces x.5 ties.
            return static_cast<long double>(static_cast<std::int64_t>(m_random()) >>
                                            (m_random() % 64)) *
                   (m_random() % 2 == 0 ? 1.0L : 0.5L);
        }
        // The sign drawn above applies to kinds 0–6. Kind 7 carries the sign of its integer.
        return hardFrom({negative, exponent, significand});
    }

    // A second operand near the first in size (sums, ties, cancellation) or
    // any value.
    long double near(long double a) {
        const ExtendedFields fa = fieldsOf(a);
        // A zero or denormal first operand has no normal exponent to stay near, so it gets an
        // independent partner, as half of all calls do anyway.
        if (m_random() % 2 == 0 || fa.exponent == 0) {
            return any();
        }
        // Exponent gaps of -70..69 straddle the 64-bit significand width. Alignment then drops
        // bits in some pairs and keeps all of them in others.
        const int shift = static_cast<int>(m_random() % 140) - 70;
        const int exponent = fa.exponent + shift;
        // A shifted exponent outside the normal range falls back to an independent operand instead
        // of wrapping.
        if (exponent < 1 || exponent > 0x7FFE) {
            return any();
        }
        std::uint64_t significand = m_random() | Top;
        if (m_random() % 3 == 0) {
            significand = Top | (m_random() % 4); // a half ulp and its neighbours
        }
        // The sign is independent of the first operand's, so about half of the near pairs are
        // effective subtractions with cancellation.
        return hardFrom({(m_random() & 1) != 0, static_cast<std::uint16_t>(exponent), significand});
    }

    // Raw 64-bit patterns for the conversion test.
    std::uint64_t bits() { return m_random(); }

  private:
    std::mt19937_64 m_random;
};

// --- Binary operations -------------------------------------------------

struct BinaryCase {
    std::string name;
    // The same operation on the hardware type and on the software type. The name both labels the
    // test and seeds its operands.
    std::function<long double(long double, long double)> hard;
    std::function<SoftExtended(SoftExtended, SoftExtended)> soft;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const BinaryCase& c, std::ostream* os) {
    *os << c.name;
}

class BinaryOperationTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperationTest, SameBitsOnEdgesAndRandomOperands) {
    const BinaryCase& c = GetParam();
    const std::vector<long double> edges = extendedEdgeValues();
    int compared = 0;
    int failures = 0;
    // Runs both implementations on the same bits. Only the first 10 mismatches are reported, to
    // keep output short, while the count keeps running for the final expectation.
    const auto check = [&](long double a, long double b) {
        const long double hard = c.hard(a, b);
        const SoftExtended soft = c.soft(softFrom(a), softFrom(b));
        ++compared;
        if (!same(hard, soft) && ++failures <= 10) {
            ADD_FAILURE() << c.name << "(" << describe(a) << ", " << describe(b) << "): x87 "
                          << describe(hard) << ", soft " << describe(hardFrom(fieldsOf(soft)));
        }
    };
    // Every ordered pair of edge values, so both argument orders are checked.
    for (const long double a : edges) {
        for (const long double b : edges) {
            check(a, b);
        }
    }
    Operands operands(c.name);
    // 200000 random pairs, each with a second operand drawn near the first.
    for (int i = 0; i < 200000; ++i) {
        const long double a = operands.any();
        check(a, operands.near(a));
    }
    // ADD_FAILURE has already failed the test. This line adds the total number of mismatches out
    // of all comparisons.
    EXPECT_EQ(failures, 0) << "of " << compared;
}

// Each case pairs a standard operation on long double with the ext:: or operator counterpart on
// SoftExtended. caseName turns the name into the instance name.
INSTANTIATE_TEST_SUITE_P(
    Operations, BinaryOperationTest,
    testing::ValuesIn(std::vector<BinaryCase>{
        {"add", [](long double a, long double b) { return a + b; },
         [](SoftExtended a, SoftExtended b) { return a + b; }},
        {"subtract", [](long double a, long double b) { return a - b; },
         [](SoftExtended a, SoftExtended b) { return a - b; }},
        {"multiply", [](long double a, long double b) { return a * b; },
         [](SoftExtended a, SoftExtended b) { return a * b; }},
        {"divide", [](long double a, long double b) { return a / b; },
         [](SoftExtended a, SoftExtended b) { return a / b; }},
        {"fmod", [](long double a, long double b) { return std::fmod(a, b); },
         [](SoftExtended a, SoftExtended b) { return ext::fmod(a, b); }},
        {"nextafter", [](long double a, long double b) { return std::nextafter(a, b); },
         [](SoftExtended a, SoftExtended b) { return ext::nextafter(a, b); }},
        {"copysign", [](long double a, long double b) { return std::copysign(a, b); },
         [](SoftExtended a, SoftExtended b) { return ext::copysign(a, b); }},
    }),
    caseName<BinaryCase>);

// Comparisons answer the same, NaN unordered and -0 equal to +0 included.
TEST(Comparisons, SameAnswersOnEdgesAndRandomOperands) {
    // Comparisons also get the non-canonical encodings from the shared helper, added to the edge
    // values.
    std::vector<long double> edges = extendedEdgeValues();
    for (const long double x : extendedNonCanonicalValues()) {
        edges.push_back(x);
    }
    int failures = 0;
    const auto check = [&](long double a, long double b) {
        const SoftExtended x = softFrom(a);
        const SoftExtended y = softFrom(b);
        // The six answers go into bool arrays so that a single memcmp compares them all.
        const bool hard[] = {a<b, a <= b, a == b, a != b, a> b, a >= b};
        const bool soft[] = {x<y, x <= y, x == y, x != y, x> y, x >= y};
        if (std::memcmp(hard, soft, sizeof hard) != 0 && ++failures <= 10) {
            ADD_FAILURE() << describe(a) << " against " << describe(b);
        }
    };
    for (const long double a : edges) {
        for (const long double b : edges) {
            check(a, b);
        }
    }
    Operands operands("comparisons");
    for (int i = 0; i < 200000; ++i) {
        const long double a = operands.any();
        // Every fifth pair compares a value with itself. Random pairs are almost never equal, so
        // this keeps the equal case frequent.
        check(a, i % 5 == 0 ? a : operands.near(a));
    }
    EXPECT_EQ(failures, 0);
}

// --- Operations of one operand -----------------------------------------

// An operation of one operand. Its second result, the exponent of frexp, is
// compared on its own beside the value; the other operations leave it 0.
struct UnaryCase {
    std::string name;
    std::function<long double(long double, int&)> hard;
    std::function<SoftExtended(SoftExtended, int&)> soft;
};

void PrintTo(const UnaryCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps a one-argument operation so it fits UnaryCase. The int& is ignored, which leaves both
// second results at 0.
UnaryCase valueOnly(std::string name, long double (*hard)(long double),
                    SoftExtended (*soft)(SoftExtended)) {
    return {std::move(name), [hard](long double a, int&) { return hard(a); },
            [soft](SoftExtended a, int&) { return soft(a); }};
}

class UnaryOperationTest : public testing::TestWithParam<UnaryCase> {};

TEST_P(UnaryOperationTest, SameBitsOnEdgesAndRandomOperands) {
    const UnaryCase& c = GetParam();
    int failures = 0;
    const auto check = [&](long double a) {
        // Both second results start at 0, so operations that never set them still compare equal.
        int hardSecond = 0;
        int softSecond = 0;
        const long double hard = c.hard(a, hardSecond);
        const SoftExtended soft = c.soft(softFrom(a), softSecond);
        if ((!same(hard, soft) || hardSecond != softSecond) && ++failures <= 10) {
            ADD_FAILURE() << c.name << "(" << describe(a) << "): x87 " << describe(hard) << " and "
                          << hardSecond << ", soft " << describe(hardFrom(fieldsOf(soft)))
                          << " and " << softSecond;
        }
    };
    for (const long double a : extendedEdgeValues()) {
        check(a);
    }
    Operands operands(c.name);
    for (int i = 0; i < 200000; ++i) {
        const long double a = operands.any();
        check(a);
        // Halfway cases of the whole-number roundings.
        check(std::trunc(a) + 0.5L);
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, UnaryOperationTest,
                         testing::ValuesIn(std::vector<UnaryCase>{
                             valueOnly(
                                 "sqrt", [](long double a) { return std::sqrt(a); },
                                 [](SoftExtended a) { return ext::sqrt(a); }),
                             valueOnly(
                                 "negate", [](long double a) { return -a; },
                                 [](SoftExtended a) { return -a; }),
                             valueOnly(
                                 "fabs", [](long double a) { return std::fabs(a); },
                                 [](SoftExtended a) { return ext::fabs(a); }),
                             valueOnly(
                                 "trunc", [](long double a) { return std::trunc(a); },
                                 [](SoftExtended a) { return ext::trunc(a); }),
                             valueOnly(
                                 "floor", [](long double a) { return std::floor(a); },
                                 [](SoftExtended a) { return ext::floor(a); }),
                             valueOnly(
                                 "round", [](long double a) { return std::round(a); },
                                 [](SoftExtended a) { return ext::round(a); }),
                             valueOnly(
                                 "nearbyint", [](long double a) { return std::nearbyint(a); },
                                 [](SoftExtended a) { return ext::nearbyint(a); }),
                             valueOnly(
                                 "ldexp_up", [](long double a) { return std::ldexp(a, 64); },
                                 [](SoftExtended a) { return ext::ldexp(a, 64); }),
                             valueOnly(
                                 "ldexp_down", [](long double a) { return std::ldexp(a, -70); },
                                 [](SoftExtended a) { return ext::ldexp(a, -70); }),
                             valueOnly(
                                 "ldexp_far", [](long double a) { return std::ldexp(a, -16000); },
                                 [](SoftExtended a) { return ext::ldexp(a, -16000); }),
                             // The fraction in [0.5, 1) with the operand's sign, and the exponent.
                             {"frexp", [](long double a, int& e) { return std::frexp(a, &e); },
                              [](SoftExtended a, int& e) { return ext::frexp(a, &e); }},
                         }),
                         caseName<UnaryCase>);

// Classification and sign.
TEST(Classification, SameAnswersOnEdgesAndRandomValues) {
    // Edge values, non-canonical encodings and 100000 random finite values.
    std::vector<long double> values = extendedEdgeValues();
    for (const long double x : extendedNonCanonicalValues()) {
        values.push_back(x);
    }
    Operands operands("classification");
    for (int i = 0; i < 100000; ++i) {
        values.push_back(operands.any());
    }
    int failures = 0;
    for (const long double a : values) {
        const SoftExtended x = softFrom(a);
        // The answers are stored as ints so that the bool predicates and fpclassify's FP_ category
        // share one array. The soft fpclassify must therefore return the same FP_ constants.
        const int hard[] = {std::isnan(a),    std::isinf(a),   std::isfinite(a),
                            std::isnormal(a), std::signbit(a), std::fpclassify(a)};
        const int soft[] = {ext::isnan(x),    ext::isinf(x),   ext::isfinite(x),
                            ext::isnormal(x), ext::signbit(x), ext::fpclassify(x)};
        if (std::memcmp(hard, soft, sizeof hard) != 0 && ++failures <= 10) {
            ADD_FAILURE() << describe(a);
        }
    }
    EXPECT_EQ(failures, 0);
}

// --- Conversions -------------------------------------------------------

TEST(Conversions, FromWholeNumbersAndDoublesExactly) {
    Operands operands("from whole numbers and doubles");
    // Small numbers and the boundaries of the signed and unsigned 64-bit and 32-bit ranges.
    std::vector<std::uint64_t> patterns{0,
                                        1,
                                        2,
                                        3,
                                        0x7FFFFFFFFFFFFFFF,
                                        0x8000000000000000,
                                        0xFFFFFFFFFFFFFFFF,
                                        0x7FFFFFFF,
                                        0x80000000,
                                        0xFFFFFFFF};
    for (int i = 0; i < 100000; ++i) {
        // Random bits shifted right by 0..63, so the width of the pattern varies from empty to all
        // 64 bits.
        patterns.push_back(operands.bits() >> (operands.bits() % 64));
    }
    int failures = 0;
    for (const std::uint64_t u : patterns) {
        // The same bits are read as a signed 64-bit integer, as their low 32 bits in signed form,
        // and as a double. Each of these converts to long double exactly, so same() checks bits.
        const auto s = static_cast<std::int64_t>(u);
        const auto i32 = static_cast<std::int32_t>(u);
        double d = 0;
        std::memcpy(&d, &u, sizeof d); // every double: denormals, infinities, NaNs
        const bool ok = same(static_cast<long double>(u), SoftExtended(u)) &&
                        same(static_cast<long double>(s), SoftExtended(s)) &&
                        same(static_cast<long double>(i32), SoftExtended(i32)) &&
                        same(static_cast<long double>(d), SoftExtended(d));
        if (!ok && ++failures <= 10) {
            ADD_FAILURE() << std::hex << u;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Conversions, ToWholeNumbersTowardZeroAndToDoubleNearest) {
    std::vector<long double> values = extendedEdgeValues();
    Operands operands("to whole numbers and doubles");
    for (int i = 0; i < 200000; ++i) {
        values.push_back(operands.any());
    }
    int failures = 0;
    for (const long double a : values) {
        const SoftExtended x = softFrom(a);
        bool ok = true;
        // Conversion to int64 is only defined below 2^63 in magnitude. fmod by 2^31 keeps the sign
        // and a magnitude below 2^31, so its conversion to int is in range.
        if (std::isfinite(a) && std::fabs(a) < 0x1p63L) {
            ok = ok && static_cast<std::int64_t>(a) == static_cast<std::int64_t>(x) &&
                 static_cast<int>(std::fmod(a, 0x1p31L)) == static_cast<int>(ext::fmod(x, 0x1p31));
        }
        // Conversion to uint64 needs a non-negative value below 2^64.
        if (std::isfinite(a) && a >= 0 && a < 0x1p64L) {
            ok = ok && static_cast<std::uint64_t>(a) == static_cast<std::uint64_t>(x);
        }
        // To double: rounded to nearest, denormal doubles and overflow included.
        const double hardDouble = static_cast<double>(a);
        const double softDouble = static_cast<double>(x);
        // Doubles are compared by bytes, so the sign of zero and the rounding must match. Any NaN
        // matches any NaN.
        ok = ok && (std::memcmp(&hardDouble, &softDouble, sizeof hardDouble) == 0 ||
                    (std::isnan(hardDouble) && std::isnan(softDouble)));
        // To long double and back: the same value.
        ok = ok && same(static_cast<long double>(x), x) && same(a, SoftExtended(a));
        if (!ok && ++failures <= 10) {
            ADD_FAILURE() << describe(a);
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
