#pragma once
// The application's version numbers, compiled in from the build's project
// version, and the one number both the preferences file and the about window
// show: major + minor / 100.

#include <cstdint>

inline constexpr std::int32_t kMajorVersion = KORV_VERSION_MAJOR;
inline constexpr std::int32_t kMinorVersion = KORV_VERSION_MINOR;

inline double versionNumber(std::int32_t major = kMajorVersion, std::int32_t minor = kMinorVersion)
{
    return static_cast<double>(major) + static_cast<double>(minor) / 100.0;
}
