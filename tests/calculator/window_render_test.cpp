#include <QImage>

#include "WindowFixture.h"

// The content renders at its design size. With KORV_SCREENSHOT set to a file
// name the picture is also saved there, for looking at the layout.
TEST_F(WindowTest, ContentRendersAtDesignSize)
{
    const QImage image = w->content()->grab().toImage();
    EXPECT_EQ(image.size(), QSize(925, 615));
    const QByteArray out = qgetenv("KORV_SCREENSHOT");
    if (!out.isEmpty())
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(out)));
}
