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
// given in `current`.
StoredUnits readPreferencesFile(const QString& path, StoredUnits current);

// Writes the four lines as a whole new file, replacing any old one only once
// the new one is complete. On failure returns false, leaves the old file as it
// was and, when error is given, says why.
bool writePreferencesFile(const QString& path, double version, const QString& shortDate,
                          bool KG, bool SI, QString* error = nullptr);
