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

// Below this the truncation through a 64-bit integer is exact.
constexpr double kSmallWhole = 1e15;

// Half away from zero. For the small magnitudes of every result the integer
// conversion is an exact truncation and the fraction x - t is exact, so this
// equals std::round without the library call.
double roundHalfAwayFromZero(double x) {
    if (!(std::fabs(x) < kSmallWhole))
        return std::round(x);
    const double t = static_cast<double>(static_cast<std::int64_t>(x));
    const double frac = x - t;
    // Selects rather than branches: the fraction of a result is as good as
    // random, and a mispredicted branch costs more than the arithmetic.
    const double up = frac >= 0.5 ? 1.0 : 0.0;
    const double down = frac <= -0.5 ? 1.0 : 0.0;
    return (t + up) - down;
}

// Writes the digits of the whole number n backwards, ending at end; returns
// the first digit. Up to three digits, the width of every percent, without a
// loop whose length the processor would have to guess.
inline char* digitsBackward(char* end, std::uint32_t n) {
    if (n < 1000) {
        end[-1] = static_cast<char>('0' + n % 10);
        end[-2] = static_cast<char>('0' + (n / 10) % 10);
        end[-3] = static_cast<char>('0' + n / 100);
        return end - (1 + (n >= 10) + (n >= 100));
    }
    char* p = end;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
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

double detail::parseLeadingNumber(std::string_view text) {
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

void formatNumberInto(std::string& out, double value, NumberPattern pattern) {
    int decimals = 0; // digits after the point
    double scale = 1;
    bool percent = false;
    switch (pattern) {
    case NumberPattern::Percent:
        scale = 100;
        percent = true;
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

    // Every result the model shows takes this path: a finite value whose
    // rounded digits fit 32 bits. (NaN fails the comparison.)
    if (std::fabs(scaled) < 4e9) {
        const double rounded = roundHalfAwayFromZero(scaled);
        const auto magnitude = static_cast<std::uint32_t>(std::fabs(rounded));
        char buf[16];
        char* const end = buf + sizeof buf;
        char* p = end;
        if (percent)
            *--p = '%';
        if (decimals == 1) {
            // At least one digit before the point: 5 tenths is "0.5".
            *--p = static_cast<char>('0' + magnitude % 10);
            *--p = '.';
            p = digitsBackward(p, magnitude / 10);
        } else {
            p = digitsBackward(p, magnitude);
        }
        if (rounded < 0) // a value that rounds to zero is shown without sign
            *--p = '-';
        // A few characters: appending them one by one stays inline, where
        // assign() would call into the library and memcpy.
        out.clear();
        for (; p != end; ++p)
            out.push_back(*p);
        return;
    }

    if (!std::isfinite(value)) {
        out = kUnavailableText;
        return;
    }
    if (!std::isfinite(scaled)) {
        // Only a whole number near the top of the double range gets here:
        // write its exact digits and scale them in the text.
        out = formatLarge(value, 0, "");
        out += percent ? "00%" : decimals == 1 ? ".0" : "";
        return;
    }
    out = formatLarge(roundHalfAwayFromZero(scaled), decimals, percent ? "%" : "");
}

std::string formatNumber(double value, NumberPattern pattern) {
    std::string out;
    formatNumberInto(out, value, pattern);
    return out;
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
