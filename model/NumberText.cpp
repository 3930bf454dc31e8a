// Numbers as text: parsing the leading decimal number of a text and the
// display patterns, shared by the model and the windows.
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace korv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exact decimal digits of a whole-valued double (no sign), into buf; returns
// the end. Small values are formatted by hand: this runs for every result
// label of every recomputation.
char* wholeDigits(char* buf, char* bufEnd, double whole) {
    if (whole < 1e15) {
        auto n = static_cast<std::uint64_t>(whole);
        char tmp[24];
        char* p = tmp + sizeof tmp;
        do {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        const auto len = static_cast<std::size_t>(tmp + sizeof tmp - p);
        std::memcpy(buf, p, len);
        return buf + len;
    }
    // Fixed notation with no decimals prints the exact value of a whole double.
    const auto res = std::to_chars(buf, bufEnd, whole, std::chars_format::fixed, 0);
    return res.ptr;
}

} // namespace

double textToNumber(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // A number starts with a digit, or with a point followed by a digit; this
    // keeps "nan", "inf" and a lone "." out (from_chars would take the first two).
    if (p == end)
        return 0;
    if (!isDigit(*p) && !(*p == '.' && p + 1 != end && isDigit(p[1])))
        return 0;
    // Parse only the decimal part: a following "x" of "0x10" is simply the
    // rest of the text, so hexadecimal gives its leading 0.
    double value = 0;
    const auto res = std::from_chars(p, end, value, std::chars_format::general);
    if (res.ec != std::errc())
        return 0; // too large (or too small) for a double: no number
    if (!std::isfinite(value))
        return 0;
    if (negative)
        value = -value;
    // "-0" is the number zero; a negative zero would turn a later division
    // into minus infinity.
    return value + 0.0;
}

std::string formatNumber(double value, NumberPattern pattern) {
    if (!std::isfinite(value))
        return kUnavailableText;

    int decimals = 0;     // digits after the point
    double scale = 1;
    const char* suffix = "";
    switch (pattern) {
    case NumberPattern::Percent:
        scale = 100;
        suffix = "%";
        break;
    case NumberPattern::OneDecimal:
    case NumberPattern::OneDecimal3:
    case NumberPattern::OneDecimal2:
        decimals = 1;
        scale = 10;
        break;
    case NumberPattern::Whole4:
    case NumberPattern::Whole3:
        break;
    }

    char buf[400];
    char* const bufEnd = buf + sizeof buf;
    char* p = buf;

    const double scaled = value * scale;
    if (!std::isfinite(scaled)) {
        // Only a whole number near the top of the double range gets here:
        // write its exact digits and scale them in the text.
        if (value < 0)
            *p++ = '-';
        p = wholeDigits(p, bufEnd, std::fabs(value));
        if (pattern == NumberPattern::Percent) {
            *p++ = '0';
            *p++ = '0';
        } else if (decimals == 1) {
            *p++ = '.';
            *p++ = '0';
        }
        std::string out(buf, p);
        out += suffix;
        return out;
    }

    // Half away from zero; a value that rounds to zero is shown without sign.
    const double rounded = std::round(scaled);
    if (rounded < 0)
        *p++ = '-';
    char digits[400];
    char* dEnd = wholeDigits(digits, digits + sizeof digits, std::fabs(rounded));
    auto nDigits = static_cast<std::size_t>(dEnd - digits);
    if (decimals == 0) {
        std::memcpy(p, digits, nDigits);
        p += nDigits;
    } else {
        // At least one digit before the point: 5 tenths is "0.5".
        if (nDigits <= 1) {
            *p++ = '0';
        } else {
            std::memcpy(p, digits, nDigits - 1);
            p += nDigits - 1;
        }
        *p++ = '.';
        *p++ = digits[nDigits - 1];
    }
    std::string out(buf, p);
    out += suffix;
    return out;
}

std::int32_t toInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value); // truncates toward zero
}

std::string defaultNumberText(double value) {
    if (!std::isfinite(value))
        return kUnavailableText;
    if (value == 0)
        return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

} // namespace korv
