#pragma once
// The font of the fixed-layout windows at a design size (pixels) and weight.

#include <QFont>

QFont designFont(int pixelSize, bool bold);
