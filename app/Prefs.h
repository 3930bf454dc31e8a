#pragma once
// The small units dialog: kilograms or pounds, American or SI laboratory units.

#include <QWidget>

class Prefs : public QWidget {
    Q_OBJECT
public:
    // The open Prefs window, or a new one built, opened and shown.
    static Prefs* instance();
    static Prefs* existing();
};
