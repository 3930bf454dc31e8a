// Numbers as text: parsing the leading decimal number of a text and the
// display patterns, shared by the model and the windows.
#include "NumberText.h"
#include "NumberFormatting.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace korv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    if (detail::formatSmall(out, scaled, decimals, percent))
        return;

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
    out = formatLarge(detail::roundHalfAwayFromZero(scaled), decimals, percent ? "%" : "");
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
