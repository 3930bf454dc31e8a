/*
 * Tests the NumberText functions. textToNumber takes a leading decimal number and returns a finite
 * value, 0 when there is none. formatNumber's patterns round half away from zero, checked against
 * fixed cases and a plain reference over random magnitudes. toInt32 truncates and saturates, and
 * defaultNumberText gives the shortest text that reads back to the same double.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace korv;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ParseCase {
    const char* text;
    double expected;
};

// "1e" and "1e+" read as 1, because an incomplete exponent is ignored. "1e999" gives 0: an
// overflow counts as no number, not infinity. "0x10" reads only the leading 0.
TEST(TextToNumber, TakesTheLeadingDecimalNumber) {
    const ParseCase cases[] = {
        {"85%", 85},       {"100%", 100},     {"0%", 0},
        {" 12.5abc", 12.5}, {"\t7", 7},       {"-3", -3},
        {"+4", 4},         {".5", 0.5},       {"-.5", -0.5},
        {"5.", 5},         {"1e3", 1000},     {"2.5E-1", 0.25},
        {"1e", 1},         {"1e+", 1},        {"13.9", 13.9},
        {"176", 176},      {"0.02586", 0.02586},
        // No number: 0, never NaN or infinity.
        {"", 0},           {"   ", 0},        {"abc", 0},
        {".", 0},          {"-", 0},          {"- 3", 0},
        {"%85", 0},        {"1e999", 0},      {"-1e999", 0},
        {"nan", 0},        {"NaN", 0},        {"inf", 0},
        {"-infinity", 0},  {"0x10", 0},       {"--", 0},
    };
    for (const auto& c : cases) {
        const double v = textToNumber(c.text);
        EXPECT_EQ(v, c.expected) << '"' << c.text << '"';
        EXPECT_TRUE(std::isfinite(v)) << '"' << c.text << '"';
    }
}

// textToNumber takes a short path for plain integers. For 0 to 1000, with and without "%", it must
// match detail::parseLeadingNumber exactly.
TEST(TextToNumber, ShortPathAgreesWithTheGeneralParser) {
    for (int i = 0; i <= 1000; ++i) {
        for (const std::string& text : {std::to_string(i), std::to_string(i) + "%"}) {
            EXPECT_EQ(textToNumber(text), detail::parseLeadingNumber(text)) << text;
            EXPECT_EQ(textToNumber(text), i) << text;
        }
    }
}

TEST(TextToNumber, MinusZeroIsZero) {
    // "-0" must come back as +0, so the sign bit is clear.
    EXPECT_FALSE(std::signbit(textToNumber("-0")));
    EXPECT_FALSE(std::signbit(textToNumber("-0.0%")));
}

TEST(TextToNumber, ReadsWholeStringViewOnly) {
    const std::string s = "12345";
    // The view covers only "12". Reading past its end would give 12345.
    EXPECT_EQ(textToNumber(std::string_view(s).substr(0, 2)), 12);
}

struct FormatCase {
    double value;
    NumberPattern pattern;
    const char* expected;
};

TEST(FormatNumber, PatternsRoundHalfAwayFromZero) {
    using P = NumberPattern;
    const FormatCase cases[] = {
        // "0%": value x 100, whole.
        {0.9603, P::Percent, "96%"}, {0.04, P::Percent, "4%"},
        {1, P::Percent, "100%"},     {0, P::Percent, "0%"},
        {0.575, P::Percent, "57%"},  // 0.575 x 100 is 57.49999999999999
        {0.125, P::Percent, "13%"},  // exact tie goes away from zero
        {-0.125, P::Percent, "-13%"},
        {-0.004, P::Percent, "0%"},  // never "-0%"
        {-0.0, P::Percent, "0%"},
        {12.3456, P::Percent, "1235%"},
        // One decimal, at least one digit before the point.
        {5.21, P::OneDecimal, "5.2"}, {1.22, P::OneDecimal, "1.2"},
        {0, P::OneDecimal, "0.0"},    {0.5, P::OneDecimal, "0.5"},
        {0.25, P::OneDecimal, "0.3"}, {-0.25, P::OneDecimal, "-0.3"},
        {-0.04, P::OneDecimal, "0.0"}, {-1.5, P::OneDecimal, "-1.5"},
        {125.04, P::OneDecimal, "125.0"}, {1e15, P::OneDecimal, "1000000000000000.0"},
        {79.9, P::OneDecimal3, "79.9"}, {5.34, P::OneDecimal2, "5.3"},
        // Whole numbers.
        {0, P::Whole4, "0"},    {176.4, P::Whole4, "176"}, {384.5, P::Whole3, "385"},
        {-2.5, P::Whole4, "-3"}, {-0.4, P::Whole3, "0"},
        {1e20, P::Whole4, "100000000000000000000"},
        {-1e20, P::Whole4, "-100000000000000000000"},
        // Not finite.
        {kNaN, P::Percent, "--"}, {kInf, P::OneDecimal, "--"}, {-kInf, P::Whole4, "--"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected)
            << c.value << " pattern " << static_cast<int>(c.pattern);
}

// The rule stated plainly: std::round of the scaled value, its exact digits,
// the point before the last digit for one decimal, no sign on zero.
std::string referenceText(double value, NumberPattern pattern) {
    const bool percent = pattern == NumberPattern::Percent;
    const bool oneDecimal = pattern == NumberPattern::OneDecimal
                            || pattern == NumberPattern::OneDecimal2
                            || pattern == NumberPattern::OneDecimal3;
    // The value is scaled by 100 for percent, 10 for one decimal and 1 otherwise. std::round then
    // breaks ties away from zero.
    const double r = std::round(value * (percent ? 100 : oneDecimal ? 10 : 1));
    char buf[400];
    // Fixed format with precision 0 prints the exact digits of the rounded magnitude. The 400
    // bytes hold the 309 digits of the largest double.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
    std::string digits(buf, res.ptr);
    if (oneDecimal) {
        // A single digit gets a leading zero first, e.g. r = 3 becomes "03" and then "0.3".
        if (digits.size() < 2) digits.insert(0, "0");
        digits.insert(digits.size() - 1, ".");
    }
    // A rounded -0.0 fails r < 0, so -0.04 in one decimal gives "0.0" with no sign.
    return (r < 0 ? "-" : "") + digits + (percent ? "%" : "");
}

TEST(FormatNumber, AgreesWithTheRuleAcrossMagnitudes) {
    // The fixed seed makes every run test the same values.
    std::mt19937 rng(7);
    const NumberPattern patterns[] = {NumberPattern::Percent, NumberPattern::OneDecimal,
                                      NumberPattern::Whole4};
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes from 1e-4 to 1e13, both signs, with exact ties mixed in.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-4, 13)(rng));
        double v = (rng() & 1 ? -1 : 1) * magnitude;
        // Every fourth value gets an exact .5 fraction, a tie for the whole-number pattern.
        if (i % 4 == 0) v = std::floor(v) + 0.5;
        for (NumberPattern p : patterns)
            ASSERT_EQ(formatNumber(v, p), referenceText(v, p)) << v << " pattern " << static_cast<int>(p);
    }
    // Either side of the short path's limit of 4e9 after scaling.
    for (double v : {3.9999999994e9, 3.9999999995e9, 4e9, 4.0000000006e9, -3.9999999995e9, -4e9})
        for (NumberPattern p : patterns)
            EXPECT_EQ(formatNumber(v / 100, p), referenceText(v / 100, p)) << v;
}

TEST(FormatNumber, HugeFiniteValuesKeepTheirDigits) {
    // value x 100 overflows, but the value is whole: its digits are exact.
    const double big = 1e308;
    const std::string percent = formatNumber(big, NumberPattern::Percent);
    EXPECT_EQ(percent.substr(0, 4), "1000");
    // The 309 digits of 1e308, two more zeros from the x100 scaling, and the "%" sign.
    EXPECT_EQ(percent.size(), 309u + 2u + 1u);
    EXPECT_EQ(percent.back(), '%');
    const std::string decimal = formatNumber(-big, NumberPattern::OneDecimal);
    EXPECT_EQ(decimal.front(), '-');
    EXPECT_EQ(decimal.substr(decimal.size() - 2), ".0");
}

TEST(FormatNumber, PercentTextReadsBackAsItsWholeNumber) {
    for (int i = 0; i <= 10000; ++i) {
        // Every step of 0.0001 from 0 to 1 is formatted and read back.
        const double s = i / 10000.0;
        const std::string text = formatNumber(s, NumberPattern::Percent);
        EXPECT_EQ(textToNumber(text), std::round(s * 100)) << text;
    }
}

struct IntCase {
    double value;
    std::int32_t expected;
};

TEST(ToInt32, TruncatesTowardZeroAndSaturates) {
    // NaN gives 0. Infinities and out-of-range values saturate to the int32 limits. The minimum is
    // written -2147483647 - 1 because 2147483648 does not fit an int literal.
    const IntCase cases[] = {
        {12.8, 12},       {-12.8, -12},     {3.4, 3},
        {99.99999, 99},   {0, 0},           {-0.0, 0},
        {kNaN, 0},        {kInf, 2147483647}, {-kInf, -2147483647 - 1},
        {1e300, 2147483647}, {-1e300, -2147483647 - 1},
        {2147483647.9, 2147483647}, {2147483648.0, 2147483647},
        {-2147483648.9, -2147483647 - 1}, {-2147483647.5, -2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt32(c.value), c.expected) << c.value;
}

TEST(DefaultNumberText, ShortestTextThatReadsBack) {
    EXPECT_EQ(defaultNumberText(2.05), "2.05");
    EXPECT_EQ(defaultNumberText(1 + 10 / 100.0), "1.1");
    EXPECT_EQ(defaultNumberText(2), "2");
    EXPECT_EQ(defaultNumberText(0), "0");
    EXPECT_EQ(defaultNumberText(-0.0), "0");
    EXPECT_EQ(defaultNumberText(kNaN), "--");
    // 0.1 + 0.2 is not the double nearest 0.3, so the text needs more digits than "0.3" to read
    // back exactly.
    EXPECT_EQ(textToNumber(defaultNumberText(0.1 + 0.2)), 0.1 + 0.2);
}

} // namespace
