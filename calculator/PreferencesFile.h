#pragma once
// The preferences file "KORV": four text lines (version, short date, KG, SI)
// in the user's preferences folder.

#include <QString>

struct StoredUnits {
    bool KG = true;
    bool SI = false;
};

// The user's preferences folder (created if missing) and the file in it.
QString preferencesFolder();
QString preferencesFilePath();

// Lines 3 and 4 of the file at path; a setting whose line is missing, empty
// or not a Boolean, or a file that is missing or unreadable, keeps the value
// given in `current`. Only a regular file is read (a link to one too), and
// only its first few KiB (PreferencesFileLimits.h), whatever its size; a
// FIFO, socket or device at path is never opened.
StoredUnits readPreferencesFile(const QString& path, StoredUnits current);

// Writes the four lines as a whole new file beside the entry at path and then
// renames it over that entry, which is replaced itself: a link there (to
// anything or nothing) becomes a regular file, and what it points to is never
// touched; a read-only file is replaced too. A folder at path is not. On
// failure returns false, leaves the old entry as it was and, when error is
// given, says why.
bool writePreferencesFile(const QString& path, double version, const QString& shortDate,
                          bool KG, bool SI, QString* error = nullptr);
