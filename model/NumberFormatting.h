#pragma once
// The short path of number formatting, shared by formatNumber and the
// model's own result texts so that both produce the same text by
// construction, inlined where it runs for every result label.

#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace korv::detail {

// Below this the truncation through a 64-bit integer is exact.
constexpr double kSmallWhole = 1e15;

// Half away from zero. For the small magnitudes of every result the integer
// conversion is an exact truncation and the fraction x - t is exact, so this
// equals std::round without the library call.
inline double roundHalfAwayFromZero(double x) {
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

// Writes the text of `scaled` (the value already multiplied by 100 for a
// percent, by 10 for one decimal) rounded half away from zero, and returns
// true, when the rounded digits fit 32 bits; otherwise (and for a value that
// is not a number, which fails the comparison) returns false and leaves out
// alone.
inline bool formatSmall(std::string& out, double scaled, int decimals, bool percent) {
    if (!(std::fabs(scaled) < 4e9))
        return false;
    // roundHalfAwayFromZero(scaled), kept in integers: the truncation is
    // exact in this range and so is the fraction.
    std::int64_t rounded = static_cast<std::int64_t>(scaled);
    const double frac = scaled - static_cast<double>(rounded);
    rounded += (frac >= 0.5) - (frac <= -0.5);
    const bool negative = rounded < 0; // a value that rounds to zero has no sign
    const auto magnitude = static_cast<std::uint32_t>(negative ? -rounded : rounded);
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
    if (negative)
        *--p = '-';
    // A few characters: appending them one by one stays inline, where
    // assign() would call into the library and memcpy.
    out.clear();
    for (; p != end; ++p)
        out.push_back(*p);
    return true;
}

// formatNumberInto(out, fraction, NumberPattern::Percent), with the short
// path inlined.
inline void formatPercentInto(std::string& out, double fraction) {
    if (!formatSmall(out, fraction * 100, 0, true))
        formatNumberInto(out, fraction, NumberPattern::Percent);
}

// formatNumberInto(out, value, NumberPattern::OneDecimal), likewise.
inline void formatOneDecimalInto(std::string& out, double value) {
    if (!formatSmall(out, value * 10, 1, false))
        formatNumberInto(out, value, NumberPattern::OneDecimal);
}

} // namespace korv::detail
