// Placeholder until the Prefs window is built.
#include "Prefs.h"

Prefs* Prefs::instance() { return nullptr; }
Prefs* Prefs::existing() { return nullptr; }
