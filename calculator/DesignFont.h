#pragma once
// The font of the fixed-layout windows. Their pixel layout was made for a
// narrow Helvetica-metric face; in a wider one some captions no longer fit
// their controls at their design size. The windows therefore ask for that
// face by name, and use the platform's default face only where it is missing
// (the calculator window then shrinks a caption that does not fit).

#include <QFont>
#include <QString>

// The face the layouts are made for (Debian: fonts-liberation2).
QString designFamily();
// Whether that face is installed.
bool designFaceInstalled();

// The design face, or the application's default face where it is missing, at
// a design size in pixels and weight.
QFont designFont(int pixelSize, bool bold = false);
