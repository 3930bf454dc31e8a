#include <QImage>

#include "WindowFixture.h"

// The content renders at its design size, in both unit settings. With
// KORV_SCREENSHOT set to a file name the pictures are also saved (the second
// with "-si" before the extension), for looking at the layout.
TEST_F(WindowTest, ContentRendersAtDesignSize)
{
    const QString out = QString::fromLocal8Bit(qgetenv("KORV_SCREENSHOT"));
    for (bool si : {false, true}) {
        w->KG = !si;
        w->SI = si;
        w->applyUnitSettings();
        click("defaults");
        const QImage image = w->content()->grab().toImage();
        EXPECT_EQ(image.size(), QSize(925, 615));
        if (!out.isEmpty()) {
            QString path = out;
            if (si)
                path.insert(path.lastIndexOf(QLatin1Char('.')), QStringLiteral("-si"));
            EXPECT_TRUE(image.save(path));
        }
    }
}
