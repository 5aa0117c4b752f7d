// The x87 unit's answers, carried to every build of Extended: each operation
// runs on the format's edge values and on 200 000 random operands, and its
// results are folded, bit by bit, into one digest per operation. The
// digests in the tables below are the x87 unit's: where Extended is long
// double (x86-64 Linux) this test computes them with the unit on every run;
// where Extended is the software type (build-soft/, arm64, i386, wasm32
// under node) the same digests must come out of MPFR.
//
// The differential test compares the two types value by value, but only
// where both are there (x86); this test carries the comparison to targets
// without the x87 unit, WebAssembly above all, whose GMP is portable C on
// 32-bit limbs. A failure names the operation and the digest that came out;
// the differential test on an x86 machine (also i386, 32-bit limbs) then
// finds the operands. Changing an operand stream changes its digest: take
// the new one from the x87 build.
//
// Every random operand is made from the format's fields or by exact steps,
// one draw of the generator per statement, so that every compiler draws the
// same stream (the order of two draws in one expression is left to the
// compiler).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ios>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "statistics/Extended.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExtendedEdges.h"

namespace {

constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr int RandomOperands = 200000;

// FNV-1a over the bytes of each result, least significant byte first.
class Digest {
  public:
    void add(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            m_value ^= (v >> (8 * i)) & 0xFF;
            m_value *= 0x100000001B3;
        }
    }
    // The 80 bits of the format; every NaN as one (payloads are not carried).
    void add(Extended x) {
        const ExtendedFields f =
            ext::isnan(x) ? ExtendedFields{true, 0x7FFF, 0xC000000000000000} : extFields(x);
        add(f.negative ? 1 : 0, 1);
        add(f.exponent, 2);
        add(f.significand, 8);
    }
    void add(double d) {
        std::uint64_t bits = 0x7FF8000000000000;
        if (d == d) {
            std::memcpy(&bits, &d, sizeof bits);
        }
        add(bits, 8);
    }
    std::uint64_t value() const { return m_value; }

  private:
    std::uint64_t m_value = 0xCBF29CE484222325;
};

std::string hex(std::uint64_t v) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << v;
    return out.str();
}

Extended fromFields(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return extFromFields({negative, exponent, significand});
}

class Operands {
  public:
    // Each operation draws its own stream, seeded from its name.
    explicit Operands(const std::string& name) {
        std::seed_seq seed(name.begin(), name.end());
        m_random.seed(seed);
    }

    // A finite value: mostly normal over the whole range, some near 1, some
    // denormal, some near both ends of the range, some whole numbers.
    Extended any() {
        const std::uint64_t kind = draw() % 8;
        const bool negative = (draw() & 1) != 0;
        std::uint64_t significand = draw() | Top;
        if (draw() % 4 == 0) {
            // Few bits set: exact sums and products, ties.
            const std::uint64_t bits = draw() & 0xFF;
            significand = Top | (bits << (draw() % 56));
        }
        std::uint16_t exponent = 0;
        switch (kind) {
        case 0:
        case 1:
        case 2:
            exponent = static_cast<std::uint16_t>(1 + draw() % 0x7FFE);
            break;
        case 3:
        case 4:
            exponent = static_cast<std::uint16_t>(16383 - 70 + draw() % 140);
            break;
        case 5:
            significand >>= 1 + draw() % 63;
            break;
        case 6:
            if (draw() % 2 == 0) {
                exponent = static_cast<std::uint16_t>(1 + draw() % 80);
            } else {
                exponent = static_cast<std::uint16_t>(0x7FFE - draw() % 80);
            }
            break;
        default: {
            // A whole number, or half of one: exact in the format.
            const std::uint64_t bits = draw();
            const auto whole = Extended(static_cast<std::int64_t>(bits) >> (draw() % 64));
            return draw() % 2 == 0 ? whole : whole * 0.5;
        }
        }
        return fromFields(negative, exponent, significand);
    }

    // A second operand near the first in size (sums, ties, cancellation) or
    // any value.
    Extended near(Extended a) {
        const ExtendedFields fa = extFields(a);
        if (draw() % 2 == 0 || fa.exponent == 0) {
            return any();
        }
        const int exponent = fa.exponent + static_cast<int>(draw() % 140) - 70;
        if (exponent < 1 || exponent > 0x7FFE) {
            return any();
        }
        std::uint64_t significand = draw() | Top;
        if (draw() % 3 == 0) {
            significand = Top | (draw() % 4); // a half ulp and its neighbours
        }
        const bool negative = (draw() & 1) != 0;
        return fromFields(negative, static_cast<std::uint16_t>(exponent), significand);
    }

    std::uint64_t draw() { return m_random(); }

  private:
    std::mt19937_64 m_random;
};

// --- Operations of two operands -----------------------------------------

struct BinaryCase {
    std::string name;
    std::function<Extended(Extended, Extended)> op;
    std::uint64_t digest;
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
    *os << c.name;
}

class BinaryAnswerTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryAnswerTest, SameDigestAsTheX87Unit) {
    const BinaryCase& c = GetParam();
    const std::vector<Extended> edges = extendedEdgeValues();
    Digest digest;
    for (const Extended a : edges) {
        for (const Extended b : edges) {
            digest.add(c.op(a, b));
        }
    }
    Operands operands(c.name);
    for (int i = 0; i < RandomOperands; ++i) {
        const Extended a = operands.any();
        digest.add(c.op(a, operands.near(a)));
    }
    EXPECT_EQ(hex(digest.value()), hex(c.digest)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BinaryAnswerTest,
    testing::ValuesIn(std::vector<BinaryCase>{
        {"add", [](Extended a, Extended b) { return a + b; }, 0xFC55C7AEB892E0EF},
        {"subtract", [](Extended a, Extended b) { return a - b; }, 0xCF722E35593CF20},
        {"multiply", [](Extended a, Extended b) { return a * b; }, 0x1DFBBD79219AD662},
        {"divide", [](Extended a, Extended b) { return a / b; }, 0xDAEB9FED22909DD3},
        {"fmod", [](Extended a, Extended b) { return ext::fmod(a, b); }, 0xF2DC1DFC5BC17BE3},
        {"nextafter", [](Extended a, Extended b) { return ext::nextafter(a, b); },
         0x87F5068940D73C2F},
        {"copysign", [](Extended a, Extended b) { return ext::copysign(a, b); },
         0xF9EA1D5C582E2FD4},
    }),
    caseName<BinaryCase>);

// The six comparisons, NaN unordered and -0 equal to +0 included, as the
// bits of one number per pair.
TEST(ComparisonAnswers, SameDigestAsTheX87Unit) {
    std::vector<Extended> edges = extendedEdgeValues();
    for (const Extended x : extendedNonCanonicalValues()) {
        edges.push_back(x);
    }
    Digest digest;
    const auto add = [&digest](Extended a, Extended b) {
        const int answers =
            (a < b) | (a <= b) << 1 | (a == b) << 2 | (a != b) << 3 | (a > b) << 4 | (a >= b) << 5;
        digest.add(static_cast<std::uint64_t>(answers), 1);
    };
    for (const Extended a : edges) {
        for (const Extended b : edges) {
            add(a, b);
        }
    }
    Operands operands("comparisons");
    for (int i = 0; i < RandomOperands; ++i) {
        const Extended a = operands.any();
        add(a, i % 5 == 0 ? a : operands.near(a));
    }
    EXPECT_EQ(hex(digest.value()), hex(0x32A1BE6F822EF732));
}

// --- Operations of one operand ------------------------------------------

// The second result, the exponent of frexp, goes into the digest beside the
// value; the other operations leave it 0.
struct UnaryCase {
    std::string name;
    std::function<Extended(Extended, int&)> op;
    std::uint64_t digest;
};

void PrintTo(const UnaryCase& c, std::ostream* os) {
    *os << c.name;
}

UnaryCase valueOnly(std::string name, Extended (*op)(Extended), std::uint64_t digest) {
    return {std::move(name), [op](Extended a, int&) { return op(a); }, digest};
}

class UnaryAnswerTest : public testing::TestWithParam<UnaryCase> {};

TEST_P(UnaryAnswerTest, SameDigestAsTheX87Unit) {
    const UnaryCase& c = GetParam();
    Digest digest;
    const auto add = [&](Extended a) {
        int second = 0;
        digest.add(c.op(a, second));
        digest.add(static_cast<std::uint64_t>(second), 4);
    };
    for (const Extended a : extendedEdgeValues()) {
        add(a);
    }
    Operands operands(c.name);
    for (int i = 0; i < RandomOperands; ++i) {
        const Extended a = operands.any();
        add(a);
        // Halfway cases of the whole-number roundings.
        add(ext::trunc(a) + 0.5);
    }
    EXPECT_EQ(hex(digest.value()), hex(c.digest)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, UnaryAnswerTest,
    testing::ValuesIn(std::vector<UnaryCase>{
        valueOnly(
            "sqrt", [](Extended a) { return ext::sqrt(a); }, 0xD98D8CDA6C43397B),
        valueOnly(
            "negate", [](Extended a) { return -a; }, 0xD33A0906EF278416),
        valueOnly(
            "fabs", [](Extended a) { return ext::fabs(a); }, 0x1DB841390CC1AF0B),
        valueOnly(
            "trunc", [](Extended a) { return ext::trunc(a); }, 0x4460E300DD6AD866),
        valueOnly(
            "floor", [](Extended a) { return ext::floor(a); }, 0xC461792ECED5394),
        valueOnly(
            "round", [](Extended a) { return ext::round(a); }, 0xE055E9E7C721D829),
        valueOnly(
            "nearbyint", [](Extended a) { return ext::nearbyint(a); }, 0x17BE6270FFFFC204),
        valueOnly(
            "ldexp_up", [](Extended a) { return ext::ldexp(a, 64); }, 0x195D95666A4C8C16),
        valueOnly(
            "ldexp_down", [](Extended a) { return ext::ldexp(a, -70); }, 0xA151BEBF088E12C6),
        valueOnly(
            "ldexp_far", [](Extended a) { return ext::ldexp(a, -16000); }, 0x4E07E38DD6FD2BF8),
        // The fraction in [0.5, 1) with the operand's sign, and the exponent.
        {"frexp", [](Extended a, int& e) { return ext::frexp(a, &e); }, 0x5827040C9449C249},
    }),
    caseName<UnaryCase>);

// isnan, isinf, isfinite, isnormal, signbit and fpclassify, also of the
// encodings no operation produces.
TEST(ClassificationAnswers, SameDigestAsTheX87Unit) {
    std::vector<Extended> values = extendedEdgeValues();
    for (const Extended x : extendedNonCanonicalValues()) {
        values.push_back(x);
    }
    Operands operands("classification");
    for (int i = 0; i < RandomOperands / 2; ++i) {
        values.push_back(operands.any());
    }
    Digest digest;
    for (const Extended a : values) {
        const int kind = ext::fpclassify(a) == FP_NAN         ? 0
                         : ext::fpclassify(a) == FP_INFINITE  ? 1
                         : ext::fpclassify(a) == FP_ZERO      ? 2
                         : ext::fpclassify(a) == FP_SUBNORMAL ? 3
                         : ext::fpclassify(a) == FP_NORMAL    ? 4
                                                              : 5;
        const int answers = ext::isnan(a) | ext::isinf(a) << 1 | ext::isfinite(a) << 2 |
                            ext::isnormal(a) << 3 | ext::signbit(a) << 4 | kind << 5;
        digest.add(static_cast<std::uint64_t>(answers), 1);
    }
    EXPECT_EQ(hex(digest.value()), hex(0x727385EFA05074C0));
}

// --- Conversions --------------------------------------------------------

// From 64- and 32-bit whole numbers and from every kind of double.
TEST(ConversionAnswers, FromWholeNumbersAndDoubles) {
    Operands operands("from whole numbers and doubles");
    std::vector<std::uint64_t> patterns{0,   1,     2,          3,          0x7FFFFFFFFFFFFFFF,
                                        Top, ~0ULL, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (int i = 0; i < RandomOperands / 2; ++i) {
        const std::uint64_t bits = operands.draw();
        patterns.push_back(bits >> (operands.draw() % 64));
    }
    Digest digest;
    for (const std::uint64_t u : patterns) {
        double d = 0;
        std::memcpy(&d, &u, sizeof d); // every double: denormals, infinities, NaNs
        digest.add(Extended(u));
        digest.add(Extended(static_cast<std::int64_t>(u)));
        digest.add(Extended(static_cast<std::int32_t>(u)));
        digest.add(Extended(d));
    }
    EXPECT_EQ(hex(digest.value()), hex(0x8E6420210FCF7C5E));
}

// To whole numbers toward zero where they fit, and to double rounded to
// nearest, denormal doubles and overflow included.
TEST(ConversionAnswers, ToWholeNumbersAndDoubles) {
    std::vector<Extended> values = extendedEdgeValues();
    Operands operands("to whole numbers and doubles");
    for (int i = 0; i < RandomOperands; ++i) {
        values.push_back(operands.any());
    }
    Digest digest;
    for (const Extended a : values) {
        if (ext::isfinite(a) && ext::fabs(a) < 0x1p63) {
            digest.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(a)), 8);
        }
        if (ext::isfinite(a) && a >= 0 && a < 0x1p64) {
            digest.add(static_cast<std::uint64_t>(a), 8);
        }
        digest.add(static_cast<double>(a));
    }
    EXPECT_EQ(hex(digest.value()), hex(0xB6E899A4799B974C));
}

} // namespace
