#pragma once
// How much of the preferences file "KORV" is ever read. Kept apart from
// PreferencesFile.h (whose interface is the calculator window's) so that the
// tests can build contents right at the limits.

namespace korv::prefs {

// Reading looks at this many bytes from the start of the file and no further,
// so that start-up takes the same time whatever the file's size. The file the
// calculator writes is four short lines (some 30 bytes).
constexpr int kReadLimit = 8 * 1024;

// A line 3 or 4 longer than this (without its line ending) is not a Boolean.
constexpr int kMaxLineLength = 1024;

} // namespace korv::prefs
