// Numbers as text: parsing the leading decimal number of a text and the
// display patterns, shared by the model and the windows.
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace korv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Below this every double is exactly representable as a 64-bit integer and
// the printing can be done by hand.
constexpr double kSmallWhole = 1e15;

// Half away from zero. For the small magnitudes of every result the integer
// conversion is an exact truncation and the fraction x - t is exact, so this
// equals std::round without the library call.
double roundHalfAwayFromZero(double x) {
    if (!(std::fabs(x) < kSmallWhole))
        return std::round(x);
    double t = static_cast<double>(static_cast<std::int64_t>(x));
    const double frac = x - t;
    if (frac >= 0.5)
        t += 1;
    else if (frac <= -0.5)
        t -= 1;
    return t;
}

// Writes the digits of the whole number n backwards, ending at end; returns
// the first digit. At least minDigits digits (leading zeros).
char* digitsBackward(char* end, std::uint64_t n, int minDigits) {
    char* p = end;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        --minDigits;
    } while (n != 0 || minDigits > 0);
    return p;
}

// Text of the whole-valued double `scaledWhole` with `decimals` (0 or 1)
// digits after the point, then suffix. Far beyond every result, so kept
// simple: the exact digits of a whole double in fixed notation.
std::string formatLarge(double scaledWhole, int decimals, const char* suffix) {
    char buf[400];
    char* p = buf;
    if (scaledWhole < 0)
        *p++ = '-';
    const auto res = std::to_chars(p, buf + sizeof buf, std::fabs(scaledWhole),
                                   std::chars_format::fixed, 0);
    std::string out(buf, res.ptr);
    if (decimals == 1)
        out.insert(out.end() - 1, '.');
    out += suffix;
    return out;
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

    // Fast path for a plain whole number such as "87%": up to 15 digits are
    // exact in a double, so this is the value from_chars would give.
    {
        const char* q = p;
        std::uint64_t n = 0;
        while (q != end && q - p < 16 && isDigit(*q)) {
            n = n * 10 + static_cast<std::uint64_t>(*q - '0');
            ++q;
        }
        if (q != p && q - p < 16 && (q == end || (*q != '.' && *q != 'e' && *q != 'E' && !isDigit(*q)))) {
            const double v = static_cast<double>(n);
            return negative ? -v + 0.0 : v;
        }
    }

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

    int decimals = 0; // digits after the point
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

    const double scaled = value * scale;
    if (!std::isfinite(scaled)) {
        // Only a whole number near the top of the double range gets here:
        // write its exact digits and scale them in the text.
        std::string out = formatLarge(value, 0, "");
        out += pattern == NumberPattern::Percent ? "00%" : decimals == 1 ? ".0" : "";
        return out;
    }

    const double rounded = roundHalfAwayFromZero(scaled);
    if (!(std::fabs(rounded) < kSmallWhole))
        return formatLarge(rounded, decimals, suffix);

    // Built backwards in a small buffer: suffix, digits, sign.
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    if (pattern == NumberPattern::Percent)
        *--p = '%';
    const bool negative = rounded < 0; // a rounded zero is shown without sign
    const auto magnitude = static_cast<std::uint64_t>(std::fabs(rounded));
    if (decimals == 1) {
        // At least one digit before the point: 5 tenths is "0.5".
        *--p = static_cast<char>('0' + magnitude % 10);
        *--p = '.';
        p = digitsBackward(p, magnitude / 10, 1);
    } else {
        p = digitsBackward(p, magnitude, 1);
    }
    if (negative)
        *--p = '-';
    return std::string(p, end);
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
