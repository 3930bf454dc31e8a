#include "DesignFont.h"

#include <QApplication>

QFont designFont(int pixelSize, bool bold)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
