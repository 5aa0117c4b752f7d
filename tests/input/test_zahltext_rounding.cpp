// The decimal-to-extended step of the scans rounds every decimal value to the
// nearest extended value, ties to even, at every size the format has:
// denormals, the smallest normal values, the largest ones. The expected
// values are written as hexadecimal literals; the texts are exact decimal
// expansions of midpoints, built here with plain decimal arithmetic.

#include "input/UZahlText.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearestExtended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <cstdlib>
#include <locale.h>
#endif

namespace {

// A whole number of up to 128 bits, high * 2^64 + low: the odd factors
// below reach 65 bits, and a 32-bit target has no 128-bit integer type.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    constexpr Wide(std::uint64_t l) : low(l) {} // NOLINT: implicit, as a whole number
    constexpr Wide(std::uint64_t h, std::uint64_t l) : high(h), low(l) {}

    friend constexpr Wide operator+(Wide a, std::uint64_t b) {
        const std::uint64_t low = a.low + b;
        return {a.high + (low < b ? 1 : 0), low};
    }
    friend constexpr Wide operator-(Wide a, std::uint64_t b) {
        return {a.high - (a.low < b ? 1 : 0), a.low - b};
    }
};

// The exact decimal text of odd * 2^twos, in the layout TextZuReal reads.
// Decimal limbs of 10^9, least significant first.
std::string exactText(Wide odd, int twos) {
    std::vector<std::uint32_t> limbs;
    const auto add = [&limbs](std::uint64_t v) {
        for (std::size_t i = 0; v != 0; ++i) {
            if (i == limbs.size()) {
                limbs.push_back(0);
            }
            const std::uint64_t t = limbs[i] + v % 1'000'000'000;
            limbs[i] = static_cast<std::uint32_t>(t % 1'000'000'000);
            v = v / 1'000'000'000 + t / 1'000'000'000;
        }
    };
    const auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t % 1'000'000'000);
            carry = t / 1'000'000'000;
        }
        for (; carry != 0; carry /= 1'000'000'000) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1'000'000'000));
        }
    };
    // odd itself: high, four times 2^16, plus low.
    add(odd.high);
    for (int i = 0; i < 4; ++i) {
        multiply(std::uint32_t{1} << 16);
    }
    add(odd.low);
    // 2^twos as it is, or 5^-twos * 10^twos for negative twos; in steps of
    // 2^29 or 5^13, the largest powers whose products with a limb fit 64 bits.
    int steps = twos >= 0 ? twos : -twos;
    const std::uint32_t factor = twos >= 0 ? 2 : 5;
    const int chunk = twos >= 0 ? 29 : 13;
    for (; steps > 0; steps -= chunk) {
        std::uint32_t power = 1;
        for (int i = 0; i < std::min(steps, chunk); ++i) {
            power *= factor;
        }
        multiply(power);
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        digits += std::string(9 - part.size(), '0') + part;
    }
    // Scientific layout "d,ddd...E<power>", whose exponent the scans take.
    const int power = static_cast<int>(digits.size()) - 1 + (twos >= 0 ? 0 : twos);
    return digits.substr(0, 1) + "," + digits.substr(1) + "E" + std::to_string(power);
}

// The same text with a nonzero digit far beyond the last one: a hair above.
std::string aHairAbove(const std::string& text) {
    const std::size_t e = text.find('E');
    return text.substr(0, e) + std::string(40, '0') + "1" + text.substr(e);
}

bool sameBits(Extended a, Extended b) {
    // The 80 bits of the format: 64-bit significand, sign and exponent.
    return extFields(a) == extFields(b);
}

struct TieCase {
    std::string name;
    std::string text;
    Extended value;
};

class DecimalTieTest : public testing::TestWithParam<TieCase> {};

TEST_P(DecimalTieTest, RoundsToNearestTiesToEven) {
    const TieCase& c = GetParam();
    const Extended value = TextZuReal(c.text);
    EXPECT_TRUE(sameBits(value, c.value)) << static_cast<double>(value);
    // The same text negative gives the negative value.
    EXPECT_TRUE(sameBits(TextZuReal("-" + c.text), -c.value));
}

const Extended SmallestDenormal = std::numeric_limits<Extended>::denorm_min();
constexpr Wide TwoTo64{1, 0};
constexpr Wide TwoTo65{2, 0};

const std::vector<TieCase> TieCases = {
    // Between 0 and the smallest denormal: the tie goes to 0.
    {"HalfSmallestDenormalIsZero", exactText(1, -16446), 0.0},
    {"AboveHalfSmallestDenormal", aHairAbove(exactText(1, -16446)), SmallestDenormal},
    // 1.5 and 2.5 units of the smallest denormal: to the even 2 both times.
    {"OneAndAHalfDenormalUnits", exactText(3, -16446), 2 * SmallestDenormal},
    {"TwoAndAHalfDenormalUnits", exactText(5, -16446), 2 * SmallestDenormal},
    {"AboveTwoAndAHalfDenormalUnits", aHairAbove(exactText(5, -16446)), 3 * SmallestDenormal},
    // Halfway between the largest denormal and the smallest normal value.
    {"TieBelowSmallestNormal", exactText(TwoTo64 - 1, -16446),
     std::numeric_limits<Extended>::min()},
    {"SmallestNormal", exactText(1, -16382), std::numeric_limits<Extended>::min()},
    // Above the smallest normal value the unit is still 2^-16445, from
    // 2^-16381 on it doubles.
    {"TieAboveSmallestNormal", exactText(TwoTo64 + 1, -16446),
     std::numeric_limits<Extended>::min()},
    {"TieWhereUnitDoubles", exactText(TwoTo65 - 1, -16446), Extended(0x1p-16381L)},
    {"TieAboveWhereUnitDoubles", exactText(TwoTo64 + 1, -16445), Extended(0x1p-16381L)},
    {"OddTieAboveWhereUnitDoubles", exactText(TwoTo64 + 3, -16445),
     Extended(0x1.0000000000000004p-16381L)},
    // Around 1: the units below and above 1 differ by a factor of two.
    {"TieBelowOne", exactText(TwoTo65 - 1, -65), 1.0},
    {"TieAboveOneOdd", exactText(TwoTo64 + 3, -64), Extended(1) + 0x1p-62},
    // From 2^65 on the unit is 4: 2^65 + 2 and 2^65 + 6 are ties.
    {"WholeNumberTie", exactText(TwoTo64 + 1, 1), 0x1p65},
    {"WholeNumberTieOdd", exactText(TwoTo64 + 3, 1), Extended(0x1p65) + 8},
    // Near the top: the tie below the largest value goes to the even one.
    {"TieBelowLargest", exactText(TwoTo65 - 3, 16383 - 64), Extended(0x1.fffffffffffffffcp16383L)},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalTieTest, testing::ValuesIn(TieCases), caseName<TieCase>);

TEST(DecimalTie, HalfwayAboveLargestIsBeyondTheRange) {
    // (2^65 - 1) * 2^16319 lies halfway between the largest value and 2^16384;
    // the tie goes to the even 2^16384, which is beyond the range.
    EXPECT_THROW(TextZuReal(exactText(TwoTo65 - 1, 16383 - 64)), EConvertError);
}

#if defined(__GLIBC__) || !BORVIK_LONG_DOUBLE_IS_X87
// The reference reading (glibc's strtold in the "C" locale, or MPFR where
// long double is not the x87 format, WebAssembly too) rounds correctly too:
// both must agree bit for bit on random decimal texts over the whole range,
// on midpoints and on texts a hair above them (not with MinGW-w64's strtold).
TEST(DecimalAgainstCLibrary, SameBitsOnRandomTexts) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> length(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-4990, 4960);
    std::uniform_int_distribution<int> twos(-16500, 16400);
    int compared = 0;
    for (int i = 0; i < 8000; ++i) {
        std::string text;
        if (i % 20 == 0) {
            // A midpoint of two neighbouring extended values (or a hair above).
            const std::uint64_t bits = random();
            text = exactText(Wide{bits >> 63, (bits << 1) | 1}, twos(random) - 1);
            if (i % 40 == 0) {
                text = aHairAbove(text);
            }
        } else {
            const int n = length(random);
            for (int k = 0; k < n; ++k) {
                text.push_back(static_cast<char>('0' + digit(random)));
            }
            text.push_back('E');
            text.append(std::to_string(exponent(random)));
        }
        std::string cText = text;
        std::replace(cText.begin(), cText.end(), ',', '.');
        const Extended expected = nearestExtended(cText);
        if (expected > std::numeric_limits<Extended>::max()) {
            EXPECT_THROW(TextZuReal(text), EConvertError) << text;
            continue;
        }
        const Extended value = TextZuReal(text);
        EXPECT_TRUE(sameBits(value, expected)) << text;
        ++compared;
    }
    EXPECT_GT(compared, 6000);
}
#endif

} // namespace
