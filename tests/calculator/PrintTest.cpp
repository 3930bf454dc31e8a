// The printout: its height rule, where and how large the window's image lands
// on the page, and a real one-page PDF whose captions are text.
#include "GroupBox.h"
#include "Printout.h"
#include "TestFiles.h"

#include <QPageLayout>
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
// caption, a framed group and a marker in its bottom-right corner.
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
        // The window's group boxes keep their frame and title as pixels for
        // the screen; a printout must not take them.
        auto* group = new GroupBox(QStringLiteral("Baseline"), this);
        group->setGeometry(300, 100, 300, 200);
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

TEST(Printout, OnePdfPageWithTheCaptionsAsText)
{
    ASSERT_TRUE(popplerToolsFound()) << "pdftotext and pdffonts (poppler-utils) are needed";
    // A PDF at the screen's resolution, as the window's printer starts, and
    // one at a printer's, where a drawing recorded at the screen's resolution
    // must not come out enlarged.
    for (const QPrinter::PrinterMode mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
        SCOPED_TRACE(mode == QPrinter::HighResolution ? "high resolution" : "screen resolution");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("printout.pdf"));
        QPrinter printer(mode);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);

        WindowContent content;
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        const QRect target = drawWindowPrintout(painter, content, printer.width());
        painter.end();
        EXPECT_EQ(target.width(), printer.width());
        EXPECT_EQ(target.height(), printedHeight(printer.width(), 925, 615));
        EXPECT_EQ(pdfPageCount(fileContent(file)), 1);

        const std::vector<PdfWord> words = pdfWords(file);
        auto find = [&words](const char* text) -> const PdfWord* {
            for (const PdfWord& w : words)
                if (w.text == QLatin1String(text))
                    return &w;
            return nullptr;
        };
        EXPECT_NE(find("Baseline"), nullptr) << "the group's title is not text";
        const PdfWord* caption = find("Survival");
        ASSERT_NE(caption, nullptr) << "the caption is not text";
        // Where the window puts it, in points: the label (10, 10, 200 x 20),
        // scaled to the page width from the page's drawing area.
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        const double scale = target.width() * 72.0 / printer.resolution() / 925.0;
        EXPECT_NEAR(caption->box.left(), area.left() + 10 * scale, 1.0);
        EXPECT_GE(caption->box.top(), area.top() + 10 * scale - 1.0);
        EXPECT_LE(caption->box.bottom(), area.top() + 30 * scale + 1.0);

        const std::vector<PdfFont> fonts = pdfFonts(file);
        EXPECT_FALSE(fonts.empty());
        for (const PdfFont& f : fonts)
            EXPECT_TRUE(f.embedded) << qPrintable(f.name);
    }
}

} // namespace
