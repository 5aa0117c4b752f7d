// The way to each order measure in words: the texts for typical samples, and
// over every count 3..100 and percentage 1..99 that each text names the
// positions the textbook rule picks and the values that gave the field's
// result. Also the copied results.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "form/Erklaerung.h"
#include "form/FormModel.h"
#include "input/UZahlText.h"
#include "tests/form/FormLog.h"
#include "tests/support/CaseName.h"

namespace {

// Returns the text the model shows in a result field; the explanations are expected to end in this
// same text.
std::string result(const FormModel& model, ResultField field) {
    return model.result(field);
}

// Returns the model's explanation of how a field's result came about; an empty string means the
// model gives none for that field.
std::string way(const FormModel& model, ResultField field) {
    return model.explanation(field);
}

// The model with the sample texts (count set to their number) and the
// percentage, after the command.
void compute(FormModel& model, const std::vector<std::string>& sample, int percentage) {
    // The count goes first so the table has one row per sample value before the cells are written.
    // Data rows are numbered from 1 because row 0 is the header.
    model.writeCountText(std::to_string(sample.size()));
    for (std::size_t i = 0; i < sample.size(); ++i) {
        model.writeCell(SpalteXi, static_cast<int>(i) + 1, sample[i]);
    }
    // The percentage goes in through the edit route, then the command button computes every result
    // together with its explanation.
    model.editText(Control::Edit_bisProz, std::to_string(percentage));
    model.click(Control::ButtonBerechne_Stat);
}

// One typical case: a sample, a percentage, the field to read, and the whole explanation expected
// for it.
struct WayCase {
    std::string name;
    std::vector<std::string> sample;
    int percentage;
    ResultField field;
    std::string text;
};

class WayTest : public testing::TestWithParam<WayCase> {};

// Each case starts from a freshly created model, so nothing carries over from the cases before it.
TEST_P(WayTest, Text) {
    const WayCase& c = GetParam();
    CreatedModel m;
    compute(m.model, c.sample, c.percentage);
    EXPECT_EQ(way(m.model, c.field), c.text);
}

// Sorted, this sample reads 2 3 4 4 5 5 6 6 7 10 12. That gives the median x₆ = 5, the quartiles
// x₃ = 4 and x₉ = 7, and the 60 % percentile x₇ = 6, as the texts below state.
const std::vector<std::string> StartUp{"6", "12", "7", "4", "5", "10", "6", "2", "4", "5", "3"};
// Already sorted, so position k holds k; with 10 values the median lies between x₅ and x₆.
const std::vector<std::string> OneToTen{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// The 49 % and 29 % cases both reach a rank fraction of exactly .9 (4,9 and 2,9). Their texts fix
// one ending each, while the loop test below accepts either. The mean has no explanation, so its
// expected text is empty.
const WayCase WayCases[] = {
    {"median_of_an_odd_count", StartUp, 60, ResultField::Median,
     "Median: x₆ = 5, der mittlere von 11 Werten"},
    {"median_of_an_even_count",
     {"4", "1", "3", "2"},
     50,
     ResultField::Median,
     "Median: (x₂ + x₃) / 2 = (2 + 3) / 2 = 2,5, zwischen den beiden mittleren von 4 Werten"},
    {"lower_quartile_of_an_odd_count", StartUp, 60, ResultField::Q1,
     "1. Quartil: Median der unteren Hälfte x₁ … x₅ = x₃ = 4"},
    {"upper_quartile_of_an_odd_count", StartUp, 60, ResultField::Q3,
     "3. Quartil: Median der oberen Hälfte x₇ … x₁₁ = x₉ = 7"},
    {"lower_quartile_of_an_even_half", OneToTen, 50, ResultField::Q1,
     "1. Quartil: Median der unteren Hälfte x₁ … x₅ = x₃ = 3"},
    {"upper_quartile_between_two",
     {"6", "1", "5", "2", "4", "3", "7", "8"},
     50,
     ResultField::Q3,
     "3. Quartil: Median der oberen Hälfte x₅ … x₈ = (x₆ + x₇) / 2 = (6 + 7) / 2 = 6,5"},
    {"quartile_of_a_half_of_one",
     {"1", "2", "3"},
     50,
     ResultField::Q3,
     "3. Quartil: die obere Hälfte ist nur x₃ = 3"},
    {"percentile_of_a_broken_rank", StartUp, 60, ResultField::Perzentil,
     "Perzentil 60 %: 0,6 · 11 = 6,6 → x₇ = 6"},
    {"percentile_of_a_whole_rank", OneToTen, 50, ResultField::Perzentil,
     "Perzentil 50 %: 0,5 · 10 = 5 → (x₅ + x₆) / 2 = (5 + 6) / 2 = 5,5"},
    {"percentile_whose_tenth_carries_on", OneToTen, 49, ResultField::Perzentil,
     "Perzentil 49 %: 0,49 · 10 = 4,9 → 4,9 + 0,1 = 5 → x₆ = 6"},
    {"percentile_whose_tenth_stays", OneToTen, 29, ResultField::Perzentil,
     "Perzentil 29 %: 0,29 · 10 = 2,9 → x₃ = 3"},
    {"percentile_beyond_the_last_value",
     {"1", "2", "3"},
     98,
     ResultField::Perzentil,
     "Perzentil 98 %: 0,98 · 3 = 2,94 → 2,94 + 0,1 = 3,04 → x₄ gibt es nicht, also der größte "
     "Wert x₃ = 3"},
    {"mode_among_equally_frequent", StartUp, 60, ResultField::Modalwert,
     "Modalwert: 4 kommt am häufigsten vor, 2-mal, ebenso oft wie 5 und 6; von gleich häufigen "
     "Werten gilt der kleinste"},
    {"mode_alone",
     {"2", "7", "7", "7", "2"},
     50,
     ResultField::Modalwert,
     "Modalwert: 7 kommt am häufigsten vor, 3-mal"},
    {"mode_of_distinct_values",
     {"9", "3", "7", "1", "5"},
     50,
     ResultField::Modalwert,
     "Modalwert: jeder Wert kommt nur einmal vor; dann gilt der kleinste, x₁ = 1"},
    {"mode_among_many_pairs",
     {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6"},
     50,
     ResultField::Modalwert,
     "Modalwert: 1 kommt am häufigsten vor, 2-mal, ebenso oft wie 2, 3, 4, 5 und 1 weitere; von "
     "gleich häufigen Werten gilt der kleinste"},
    {"interquartile_range", StartUp, 60, ResultField::IQR,
     "IQR: 3. Quartil − 1. Quartil = 7 − 4 = 3"},
    {"negative_quartile_in_parentheses",
     {"-3", "-2", "-1", "0"},
     50,
     ResultField::IQR,
     "IQR: 3. Quartil − 1. Quartil = -0,5 − (-2,5) = 2"},
    {"fences", StartUp, 60, ResultField::ZuZo,
     "[zu ; zo]: zu = 1. Quartil − 1,5 · IQR = 4 − 1,5 · 3 = -0,5; zo = 3. Quartil + 1,5 · IQR = "
     "7 + 1,5 · 3 = 11,5"},
    {"no_way_for_the_mean", StartUp, 60, ResultField::Mittelwert, ""},
};

INSTANTIATE_TEST_SUITE_P(Ways, WayTest, testing::ValuesIn(WayCases), caseName<WayCase>);

// ---- Every count and percentage -----------------------------------------

std::string x(int position) {
    // Builds "x" followed by one character per decimal digit of the position: two fixed lead
    // bytes, then a last byte raised by the digit. So x(11) gives the x₁₁ form the expected texts
    // use.
    std::string text = "x";
    for (const char digit : std::to_string(position)) {
        text += "\xE2\x82";
        text += static_cast<char>(0x80 + (digit - '0'));
    }
    return text;
}

// The values 0,5 1 1,5 ... n/2 in a shuffled order: the value at sorted
// position k is k/2, so a wrong position gives a wrong value.
std::vector<std::string> shuffledSample(int n, std::mt19937& random) {
    // iota fills 1..n, and each value is halved below to 0,5 … n/2. The shuffle leaves the sorting
    // to the model, and the fixed seed makes every run use the same order.
    std::vector<int> halves(static_cast<std::size_t>(n));
    std::iota(halves.begin(), halves.end(), 1);
    std::shuffle(halves.begin(), halves.end(), random);
    std::vector<std::string> sample;
    for (const int h : halves) {
        // The sample and valueAt use the same FormatAllgemein, so expected values are written the
        // way the model writes numbers.
        sample.push_back(FormatAllgemein(static_cast<Extended>(h) / 2));
    }
    return sample;
}

std::string valueAt(int position) {
    // The value at sorted position k of shuffledSample; for k = 7 that is 3,5.
    return FormatAllgemein(static_cast<Extended>(position) / 2);
}

// "xₖ = v", or the mean of two neighbours, ending in the field's text.
std::string place(int from, int to, const std::string& shown) {
    // Equal positions name a single value. Otherwise the text names both positions, then their
    // values, then the shown result: place(5, 6, s) gives "(x₅ + x₆) / 2 = (2,5 + 3) / 2 = s".
    if (from == to) {
        return x(from) + " = " + shown;
    }
    return "(" + x(from) + " + " + x(to) + ") / 2 = (" + valueAt(from) + " + " + valueAt(to) +
           ") / 2 = " + shown;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size check comes first so the offset given to compare cannot wrap below zero.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(WayOverEveryCount, NamesThePositionsAndValuesThatGaveTheResult) {
    // One model is reused for every count, so each count's first compute has to rewrite both the
    // count and all the cells.
    std::mt19937 random(20261218);
    CreatedModel m;
    for (int n = 3; n <= 100; ++n) {
        const std::vector<std::string> sample = shuffledSample(n, random);
        // Except for the percentile, the results do not depend on the percentage. They are
        // therefore checked only at p = 1, right after the sample is written.
        for (int p = 1; p <= 99; ++p) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", p = " + std::to_string(p));
            // At p = 1 the whole sample is written. Later percentages keep the sample and only
            // change the percentage before computing again.
            if (p == 1) {
                compute(m.model, sample, p);
            } else {
                m.model.editText(Control::Edit_bisProz, std::to_string(p));
                m.model.click(Control::ButtonBerechne_Stat);
            }
            const FormModel& model = m.model;
            if (p == 1) {
                // An odd n has one middle position and an even n has two: n = 11 gives 6 and 6, n
                // = 10 gives 5 and 6.
                const int mid = n % 2 != 0 ? (n + 1) / 2 : n / 2;
                const int mid2 = n % 2 != 0 ? mid : mid + 1;
                EXPECT_EQ(way(model, ResultField::Median),
                          "Median: " + place(mid, mid2, result(model, ResultField::Median)) +
                              (mid == mid2 ? ", der mittlere von "
                                           : ", zwischen den beiden mittleren von ") +
                              std::to_string(n) + " Werten");
                // Each half holds n / 2 values, and for an odd n the middle value belongs to
                // neither half. q and q2 are the median positions within a half: n = 11 gives h =
                // 5 and q = q2 = 3; n = 8 gives h = 4, q = 2 and q2 = 3.
                const int h = n / 2;
                const int q = h % 2 != 0 ? (h + 1) / 2 : h / 2;
                const int q2 = h % 2 != 0 ? q : q + 1;
                // A half of one value (n = 3) is named alone, with no median step.
                const std::string half1 = h == 1 ? "die untere Hälfte ist nur "
                                                 : "Median der unteren Hälfte x₁ … " + x(h) + " = ";
                EXPECT_EQ(way(model, ResultField::Q1),
                          "1. Quartil: " + half1 + place(q, q2, result(model, ResultField::Q1)));
                // The upper half starts after the first n − h positions, so its median positions
                // are shifted by up. For n = 11, up = 6 and the quartile is x₉; for n = 3, up = 2
                // and it is x₃.
                const int up = n - h;
                const std::string half3 =
                    h == 1 ? "die obere Hälfte ist nur "
                           : "Median der oberen Hälfte " + x(up + 1) + " … " + x(n) + " = ";
                EXPECT_EQ(way(model, ResultField::Q3),
                          "3. Quartil: " + half3 +
                              place(up + q, up + q2, result(model, ResultField::Q3)));
                // All sample values are positive, so no quartile gets parentheses and only the
                // tail is compared. It must repeat exactly the results that are shown.
                EXPECT_TRUE(endsWith(way(model, ResultField::IQR),
                                     " = " + result(model, ResultField::Q3) + " − " +
                                         result(model, ResultField::Q1) + " = " +
                                         result(model, ResultField::IQR)));
                // A shown bound text looks like "[-0,5 ; 11,5]". zu is taken between the bracket
                // and " ; ", and zo from after it up to the closing bracket. For that text middle
                // is 5, zu is "-0,5" and zo is "11,5".
                const std::string zuZo = result(model, ResultField::ZuZo);
                const std::size_t middle = zuZo.find(" ; ");
                const std::string zu = zuZo.substr(1, middle - 1);
                const std::string zo = zuZo.substr(middle + 3, zuZo.size() - middle - 4);
                const std::string zuZoWay = way(model, ResultField::ZuZo);
                // The zu part of the explanation must end with the shown lower bound, and the
                // whole explanation with the shown upper bound.
                EXPECT_NE(zuZoWay.find(" = " + zu + "; zo = "), std::string::npos) << zuZoWay;
                EXPECT_TRUE(endsWith(zuZoWay, " = " + zo)) << zuZoWay;
                // No two sample values are equal, so the mode falls back to the smallest, which is
                // x₁ = 0,5 by construction.
                EXPECT_EQ(way(model, ResultField::Modalwert),
                          "Modalwert: jeder Wert kommt nur einmal vor; dann gilt der kleinste, x₁ "
                          "= 0,5");
            }
            // The percentile by the textbook rule in whole numbers: the rank
            // n * p / 100; a whole rank takes the mean of positions t and
            // t + 1, a fraction below .9 the next position, above .9 the one
            // after it (within the sample); exactly .9 is decided by the
            // rounding of extended arithmetic, either of the two.
            const int hundredths = n * p;
            // For n = 11 and p = 60, hundredths is 660, whole 6 and fraction 60, so x₇. For n = 3
            // and p = 98, it is 294, whole 2 and fraction 94, and x₄ lies past the end, so x₃ is
            // named.
            const int whole = hundredths / 100;
            const int fraction = hundredths % 100;
            const std::string shown = result(model, ResultField::Perzentil);
            const std::string text = way(model, ResultField::Perzentil);
            std::vector<std::string> ends;
            // A whole rank here is at least 1, since a positive multiple of 100 is at least 100.
            // It is at most n − 1, since p < 100. So positions whole and whole + 1 both exist.
            if (fraction == 0) {
                ends.push_back(place(whole, whole + 1, shown));
            } else if (fraction < 90) {
                ends.push_back(place(whole + 1, whole + 1, shown));
            } else {
                // For a fraction of exactly .9 both endings are accepted: the next position and
                // the one after it.
                if (fraction == 90) {
                    ends.push_back(place(whole + 1, whole + 1, shown));
                }
                ends.push_back(whole + 2 > n ? x(n + 1) + " gibt es nicht, also der größte Wert " +
                                                   place(n, n, shown)
                                             : place(whole + 2, whole + 2, shown));
            }
            EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const std::string& end) {
                return endsWith(text, end);
            })) << text;
            // rfind anchored at 0 returns 0 only when the text starts with the heading for this
            // percentage.
            EXPECT_EQ(text.rfind("Perzentil " + std::to_string(p) + " %: ", 0), 0U) << text;
        }
    }
}

// ---- When there is no way, and when it changes ----------------------------

TEST(WayOfTheCommand, NoneBeforeTheFirstCommandNorAfterAFault) {
    // A freshly created model gives no explanation for any field.
    CreatedModel m;
    for (int field = 0; field < ResultFieldCount; ++field) {
        EXPECT_EQ(way(m.model, static_cast<ResultField>(field)), "");
    }
    // The command runs on the start sample, so explanations exist before the fault.
    m.model.click(Control::ButtonBerechne_Stat);
    ASSERT_NE(way(m.model, ResultField::Median), "");
    // Taking the changes clears them, so the flag read below comes from the faulting command
    // alone.
    m.model.takeChanges();
    // Two values this large make the command fault. It must then clear every explanation and
    // report that change.
    m.model.writeCell(SpalteXi, 1, "1E4932");
    m.model.writeCell(SpalteXi, 2, "1E4932");
    const Reaction faulted = m.model.click(Control::ButtonBerechne_Stat);
    ASSERT_TRUE(faulted.faulted);
    EXPECT_TRUE(m.model.takeChanges().explanations);
    for (int field = 0; field < ResultFieldCount; ++field) {
        EXPECT_EQ(way(m.model, static_cast<ResultField>(field)), "")
            << resultFieldName(static_cast<ResultField>(field));
    }
}

TEST(WayOfTheCommand, ANewPercentageGivesItsWayWithItsValue) {
    CreatedModel m;
    m.model.editText(Control::Edit_bisProz, "25");
    m.model.exitControl(Control::Edit_bisProz);
    // Leaving the percentage field before any command still leaves the percentile without an
    // explanation.
    EXPECT_EQ(way(m.model, ResultField::Perzentil), "") << "no way before the first command";
    m.model.click(Control::ButtonBerechne_Stat);
    m.model.takeChanges();
    m.model.editText(Control::Edit_bisProz, "90");
    m.model.exitControl(Control::Edit_bisProz);
    // After a command, leaving the percentage field rewrites the percentile's explanation too. 0,9
    // · 11 = 9,9 has a fraction of .9 and steps on to x₁₁, the largest start value 12.
    EXPECT_TRUE(m.model.takeChanges().explanations);
    EXPECT_EQ(result(m.model, ResultField::Perzentil), "12");
    EXPECT_EQ(way(m.model, ResultField::Perzentil),
              "Perzentil 90 %: 0,9 · 11 = 9,9 → 9,9 + 0,1 = 10 → x₁₁ = 12");
}

// ---- The copied results ---------------------------------------------------

TEST(CopiedResults, OneLinePerResultCaptionTabValue) {
    CreatedModel m;
    // At 25 % the rank is 0,25 · 11 = 2,75, so x₃ = 4, the value that appears in the copied text.
    m.model.editText(Control::Edit_bisProz, "25");
    m.model.click(Control::ButtonBerechne_Stat);
    // The copy button puts every result on the clipboard as caption, tab and shown value, one line
    // each in the order below, then announces the copy.
    const Reaction copied = m.model.click(Control::Button_Ergebnisse);
    EXPECT_EQ(effectLog(copied),
              (std::vector<std::string>{"clipboard text: Minimum\t2\nMaximum\t12\nSpannweite\t10\n"
                                        "Modalwert\t4\nMedian\t5\nMittelwert\t5,81818181818182\n"
                                        "Varianz (n-1)\t8,76363636363636\n"
                                        "Standardabweichung (n-1)\t2,9603439603594\n"
                                        "Perzentil 25 %\t4\n1. Quartil\t4\n3. Quartil\t7\nIQR\t3\n"
                                        "[zu ; zo]\t[-0,5 ; 11,5]\n",
                                        "announce: Ergebnisse kopiert"}));
    // copyResults is compared with the button so both routes are held to the same effects.
    EXPECT_EQ(effectLog(m.model.copyResults()), effectLog(copied));
}

} // namespace
