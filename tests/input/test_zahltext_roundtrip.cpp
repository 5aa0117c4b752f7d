// Every text that the display formats write reads back, with TextZuReal and
// (commas turned into points) with ValReal, to the extended value nearest to
// the decimal shown; formatting that value again gives the same text.

#include "input/UZahlText.h"
#include "tests/support/NearestExtended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::string withPoints(std::string text) {
    for (char& ch : text) {
        if (ch == ',') {
            ch = '.';
        }
    }
    return text;
}

// The decimal shown as digits * 10^power; false when the digits do not fit
// into 64 bits (never for the two formats).
bool splitDecimal(const std::string& text, std::uint64_t& digits, int& power, bool& negative) {
    std::size_t i = 0;
    negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++i;
    }
    digits = 0;
    power = 0;
    bool afterComma = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == ',') {
            afterComma = true;
            continue;
        }
        if (digits > (UINT64_MAX - 9) / 10) {
            return false;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (afterComma) {
            --power;
        }
    }
    if (i < text.size()) {
        power += std::atoi(text.c_str() + i + 1);
    }
    return true;
}

using Formatter = std::string (*)(Extended);

struct FormatUnderTest {
    const char* name;
    Formatter format;
};

const FormatUnderTest Formats[] = {{"FormatFest", FormatFest},
                                   {"FormatAllgemein", FormatAllgemein}};

// Checks one value in both formats; returns how many texts had an exact
// power-of-ten reference (digits times or divided by 10^0..10^27).
int checkRoundTrip(Extended x) {
    int exactReferences = 0;
    for (const FormatUnderTest& f : Formats) {
        const std::string text = f.format(x);
        SCOPED_TRACE(std::string(f.name) + " " + text);

        Extended read = 0;
        try {
            read = TextZuReal(text);
        } catch (const EConvertError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // The C library's correctly rounded reading of the same decimal (the
        // test runs in the "C" locale, so the point is the separator).
        const std::string pointText = withPoints(text);
        const Extended nearest = nearestExtended(pointText);
        EXPECT_EQ(read, nearest);

        Extended scanned = 0;
        std::int32_t position = -1;
        ValReal(pointText, scanned, position);
        EXPECT_EQ(position, 0);
        EXPECT_EQ(scanned, read);

        // Formatting the value read gives the same text. Only a text shown
        // for a value at the very bottom of the normal range can read back
        // as a denormal, which both formats show as zero.
        if (ext::fpclassify(read) == FP_SUBNORMAL) {
            EXPECT_EQ(f.format(read), f.format(0.0));
        } else {
            EXPECT_EQ(f.format(read), text);
        }

        // Independent of any decimal reader: with an exact power of ten, one
        // extended operation gives the nearest value.
        std::uint64_t digits = 0;
        int power = 0;
        bool negative = false;
        if (splitDecimal(text, digits, power, negative) && power >= -27 && power <= 27) {
            Extended scale = 1.0;
            for (int i = 0; i < std::abs(power); ++i) {
                scale *= 10.0;
            }
            const auto m = static_cast<Extended>(digits);
            Extended expected = power >= 0 ? m * scale : m / scale;
            if (negative) {
                expected = -expected;
            }
            EXPECT_EQ(read, expected);
            ++exactReferences;
        }
    }
    return exactReferences;
}

Extended fromBits(std::mt19937_64& random, int biasedExponent) {
    std::uint64_t significand = random();
    if (biasedExponent == 0) {
        significand &= ~(std::uint64_t{1} << 63); // denormal: no leading bit
        return ext::ldexp(static_cast<Extended>(significand), -16445);
    }
    significand |= std::uint64_t{1} << 63;
    return ext::ldexp(static_cast<Extended>(significand), biasedExponent - 16383 - 63);
}

TEST(RoundTrip, BitPatternsOverWholeRange) {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> exponents(0, 32766);
    int exact = 0;
    for (int i = 0; i < 3000; ++i) {
        Extended x = fromBits(random, exponents(random));
        if ((random() & 1) != 0) {
            x = -x;
        }
        exact += checkRoundTrip(x);
    }
    EXPECT_GT(exact, 0);
}

TEST(RoundTrip, BitPatternsAtUsualMagnitudes) {
    std::mt19937_64 random(77);
    // Binary exponents from about 10^-12 to 10^20 around the bias.
    std::uniform_int_distribution<int> exponents(16383 - 40, 16383 + 66);
    int exact = 0;
    for (int i = 0; i < 20000; ++i) {
        Extended x = fromBits(random, exponents(random));
        if ((random() & 1) != 0) {
            x = -x;
        }
        exact += checkRoundTrip(x);
    }
    EXPECT_GT(exact, 30000);
}

TEST(RoundTrip, DecimalTiesAndTheirNeighbours) {
    // Values on and one unit in the last place beside the ties of the shown
    // places: k + 1/2 units of the 3rd decimal and of the 7th and 15th digit.
    std::mt19937_64 random(5);
    for (int i = 0; i < 3000; ++i) {
        const auto k = static_cast<Extended>(random() % 100000000);
        const int shift = static_cast<int>(random() % 30) - 10;
        Extended tie = (k + 0.5) / 1000.0;
        Extended scaled = (k + 0.5) * ext::pow(10.0, static_cast<Extended>(shift));
        for (const Extended x : {tie, scaled}) {
            for (const Extended y : {x, ext::nextafter(x, 0.0), ext::nextafter(x, 2 * x + 1), -x}) {
                checkRoundTrip(y);
            }
        }
    }
}

TEST(RoundTrip, Extremes) {
    const std::vector<Extended> values = {
        0.0,
        -0.0,
        std::numeric_limits<Extended>::denorm_min(),
        -std::numeric_limits<Extended>::denorm_min(),
        ext::nextafter(std::numeric_limits<Extended>::min(), 0.0),
        std::numeric_limits<Extended>::min(),
        -std::numeric_limits<Extended>::min(),
        ext::nextafter(std::numeric_limits<Extended>::min(), 1.0),
        std::numeric_limits<Extended>::max(),
        -std::numeric_limits<Extended>::max(),
        ext::nextafter(std::numeric_limits<Extended>::max(), 0.0),
        1e-4931_ext,
        1e-4914_ext,
        1e-4915_ext,
        1e-4916_ext,
        9.999999e4931_ext,
        1.189731e4932_ext,
        1.1897314e4932_ext,
        0.0005_ext,
        -0.0005_ext,
        0.0004999_ext,
        9999999.4_ext,
        9999999.5,
        ext::nextafter(Extended(9999999.5), 0.0),
        0.0001_ext,
        0.00001_ext,
        ext::nextafter(0.0001_ext, 0.0),
        999999999999999.0,
        1e15,
        ext::nextafter(Extended(1e15), 0.0),
        1e27_ext,
        1e28_ext,
        9223372036854775807.0_ext,
    };
    for (const Extended x : values) {
        checkRoundTrip(x);
    }
}

TEST(RoundTrip, ScientificFixedTextReadsAsShown) {
    EXPECT_EQ(TextZuReal("1,234568E007"), 12345680.0);
    Extended value = 0;
    std::int32_t position = -1;
    ValReal("1.234568E007", value, position);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(value, 12345680.0);
}

} // namespace
