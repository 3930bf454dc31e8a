#pragma once
// Numbers as text, the one place where the whole program turns text into
// numbers and numbers into text.
//
// Rounding rule for every pattern: half away from zero, applied to the
// double value scaled to the pattern's last digit (x100 for "0%", x10 for one
// decimal). The survival labels are read back with textToNumber, so the whole
// percent a label shows is by construction the one the model goes on with.
// A value that is not finite is shown as "--"; "-0" is never shown.

#include <cstdint>
#include <string>
#include <string_view>

namespace korv {

namespace detail {
// The general parser behind textToNumber.
double parseLeadingNumber(std::string_view text);
} // namespace detail

// The leading decimal number of the text: optional blanks, optional sign,
// digits with an optional point, optional exponent; the rest is ignored, so
// "85%" gives 85. Empty or non-numeric text gives 0, and so does a number
// that does not fit a double. Always '.' as decimal point, whatever the locale;
// "nan", "inf" and hexadecimal are not numbers. Never returns NaN or infinity.
//
// The model reads back its own percent texts ("87%") several times per
// recomputation: one to three digits, then "%" or the end, take a short path
// here; everything else goes to the general parser, which gives the same
// value for those texts.
inline double textToNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    unsigned value = 0;
    while (i < n && i < 3 && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        ++i;
    }
    if (i != 0 && (i == n || text[i] == '%'))
        return static_cast<double>(value);
    return detail::parseLeadingNumber(text);
}

enum class NumberPattern {
    Percent,        // "0%"   : value x 100 as a whole number, then "%"
    OneDecimal,     // "#0.0" : one decimal, at least one digit before the point
    Whole4,         // "####" : a whole number ("0" for zero)
    Whole3,         // "###"
    OneDecimal3,    // "###.#": one decimal, at least one digit before the point
    OneDecimal2,    // "##.#"
};

std::string formatNumber(double value, NumberPattern pattern);
// The same text, written into an existing string (no temporary).
void formatNumberInto(std::string& out, double value, NumberPattern pattern);

// The text a non-finite value is shown as.
inline constexpr const char* kUnavailableText = "--";

// Double to 32-bit integer: truncation toward zero. Not a number gives 0;
// values beyond the 32-bit range saturate at its limits.
inline std::int32_t toInt32(double value) {
    if (value != value)
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(value); // truncates toward zero
}

// The program's default text of a number, as used for the version number:
// the shortest text that reads back as the same double, without a trailing
// ".0" for whole numbers (2.05, 2.1, 2).
std::string defaultNumberText(double value);

} // namespace korv
