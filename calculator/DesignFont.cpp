#include "DesignFont.h"

#include <QApplication>
#include <QFontDatabase>

QString designFamily() { return QStringLiteral("Liberation Sans"); }

bool designFaceInstalled()
{
    // Asked once: the font database does not change during a run.
    static const bool installed = QFontDatabase::hasFamily(designFamily());
    return installed;
}

QFont designFont(int pixelSize, bool bold)
{
    QFont f = QApplication::font();
    if (designFaceInstalled())
        f.setFamily(designFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
