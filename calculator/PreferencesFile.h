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
// only its first few KiB (PreferencesFileLimits.h), whatever its size. A
// FIFO, socket or device found at path is not opened; one swapped in at path
// just as the file is opened can be (PreferencesFilePosix.cpp and
// PreferencesFilePortable.cpp say what follows then).
StoredUnits readPreferencesFile(const QString& path, StoredUnits current);

// Writes the four lines as a whole new file beside the entry at path and then
// renames it over that entry, which is replaced itself: a link there (to
// anything or nothing) becomes a regular file, and what it points to is not
// touched; a read-only file is replaced too. A folder at path is not. New
// files that interrupted saves left beside the entry are removed. On failure
// returns false, leaves the old entry as it was and, when error is given,
// says why. Where the POSIX calls are missing (PreferencesFilePortable.cpp),
// a link at path is removed before the save, and stays gone when it fails.
bool writePreferencesFile(const QString& path, double version, const QString& shortDate,
                          bool KG, bool SI, QString* error = nullptr);
