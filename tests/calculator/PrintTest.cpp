// The printout: its height rule, where and how large the window's image lands
// on the page, and a real one-page PDF.
#include "Printout.h"
#include "TestFiles.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PrintedHeight, PageWidthTimesHeightOverWidthTruncated)
{
    struct Case {
        std::int32_t pageWidth, pictureWidth, pictureHeight, height;
    };
    const Case cases[] = {
        {612, 925, 615, 406},   // 376380 / 925 = 406.9...
        {925, 925, 615, 615},   // the window's own size
        {4800, 925, 615, 3191}, // 2952000 / 925 = 3191.35...
        {0, 925, 615, 0},
        {612, 0, 615, 0},       // no picture: nothing to scale
        // The 32-bit product saturates rather than wrapping.
        {std::numeric_limits<std::int32_t>::max(), 925, 615, 2321603},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printedHeight(c.pageWidth, c.pictureWidth, c.pictureHeight), c.height)
            << c.pageWidth << " x " << c.pictureHeight << " / " << c.pictureWidth;
}

// A stand-in for the window content: 925 x 615, one colour all over, with a
// caption and a marker in its bottom-right corner.
class WindowContent : public QWidget {
public:
    WindowContent()
    {
        resize(925, 615);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0, 160, 0));
        setPalette(pal);
        auto* caption = new QLabel(QStringLiteral("Survival"), this);
        caption->setGeometry(10, 10, 200, 20);
        auto* corner = new QWidget(this);
        corner->setAutoFillBackground(true);
        QPalette cpal = corner->palette();
        cpal.setColor(QPalette::Window, QColor(0, 0, 200));
        corner->setPalette(cpal);
        corner->setGeometry(825, 515, 100, 100);
    }
};

TEST(Printout, WholeWindowAtTopLeftScaledToPageWidth)
{
    WindowContent content;
    QImage page(612, 792, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRect target = drawWindowPrintout(painter, content, page.width());
    painter.end();

    EXPECT_EQ(target, QRect(0, 0, 612, 406));
    const QColor green(0, 160, 0), blue(0, 0, 200);
    EXPECT_EQ(page.pixelColor(0, 406 / 2), green);       // left edge
    EXPECT_EQ(page.pixelColor(611, 2), green);           // right edge: the full page width
    EXPECT_EQ(page.pixelColor(608, 402), blue);          // the window's bottom-right corner
    EXPECT_EQ(page.pixelColor(300, 407), QColor(Qt::white)); // nothing below the image
    EXPECT_EQ(page.pixelColor(300, 791), QColor(Qt::white));
}

TEST(Printout, TallerThanThePageRunsOffTheBottom)
{
    // Fitting to the width only: a narrow, short page cuts the image off.
    WindowContent content;
    QImage page(1850, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRect target = drawWindowPrintout(painter, content, page.width());
    painter.end();
    EXPECT_EQ(target, QRect(0, 0, 1850, 1230));
    EXPECT_EQ(page.pixelColor(1849, 599), QColor(0, 160, 0));
}

TEST(Printout, OnePdfPageWithTextKeptAsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("printout.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);

    WindowContent content;
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    const QRect target = drawWindowPrintout(painter, content, printer.width());
    painter.end();
    EXPECT_EQ(target.width(), printer.width());
    EXPECT_EQ(target.height(), printedHeight(printer.width(), 925, 615));

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_EQ(pdfPageCount(bytes), 1);
    // Drawn at the printer's resolution: the caption is a font in the PDF, not
    // pixels of an enlarged screen image.
    EXPECT_TRUE(bytes.contains("/Font")) << "the printout holds no text";
}

} // namespace
