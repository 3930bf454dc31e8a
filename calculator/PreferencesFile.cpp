// Placeholder until the preferences file is built.
#include "PreferencesFile.h"

QString preferencesFolder() { return {}; }
QString preferencesFilePath() { return {}; }
StoredUnits readPreferencesFile(const QString&, StoredUnits current) { return current; }
bool writePreferencesFile(const QString&, double, const QString&, bool, bool, QString*) { return true; }
