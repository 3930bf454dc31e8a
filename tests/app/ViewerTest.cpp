// The text viewer: its sizing rule with plain numbers, and the real window
// showing every line of a text, with and without its scroll bar, its lines one
// line height apart and its scroll bar and text in step.
#include "message.h"

#include "HelpTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

// ---- The sizing rule ----

struct SizingCase {
    const char* name;
    std::int32_t width, screen, lineHeight;
    std::int32_t linesWide, linesNarrow; // lines at width - 30 and at width - 50
    bool scrollBar;
    std::int32_t viewerHeight, textWidth, textHeight, okLeft, okTop;
    std::int32_t sbMax, sbLeft, sbTop, sbHeight; // when the scroll bar shows
};

const SizingCase kSizing[] = {
    // 20 lines of 16 pixels on a screen 865 high: 320 fits under 640.
    {"twenty_lines", 925, 865, 16, 20, 20, false, 395, 895, 320, 825, 360, 0, 0, 0, 0},
    // 100 lines at the narrow width: 1600 is above 640; 100 x 960 / 1600 = 60.
    {"hundred_lines", 925, 865, 16, 95, 100, true, 715, 875, 640, 825, 680, 60, 903, 30, 640},
    // Exactly S - 225 high: no scroll bar.
    {"exactly_fits", 925, 865, 16, 40, 41, false, 715, 895, 640, 825, 680, 0, 0, 0, 0},
    // One pixel more than S - 225: the scroll bar, and the narrow count decides.
    {"one_pixel_over", 925, 864, 16, 40, 41, true, 714, 875, 639, 825, 679, 41 * (656 - 639) / 656,
     903, 30, 639},
    // No measurable line height: h is 0, a text area 0 high, a viewer 75 high.
    {"no_line_height", 925, 865, 0, 500, 500, false, 75, 895, 0, 825, 40, 0, 0, 0, 0},
    // The empty text counts as one line.
    {"empty_text", 925, 865, 16, 1, 1, false, 91, 895, 16, 825, 56, 0, 0, 0, 0},
    // The width always follows the calculator window's.
    {"other_width", 600, 865, 16, 20, 20, false, 395, 570, 320, 500, 360, 0, 0, 0, 0},
    // The scroll bar sits 8 pixels right of the narrow text area: W - 22.
    {"other_width_scrolling", 600, 865, 16, 60, 64, true, 715, 550, 640, 500, 680,
     64 * (1024 - 640) / 1024, 578, 30, 640},
};

TEST(ViewerSizing, FollowsWidthScreenAndText)
{
    for (const SizingCase& c : kSizing) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> asked;
        const ViewerGeometry g = computeViewerGeometry(
            c.width, c.screen, c.lineHeight, [&](std::int32_t w) {
                asked.push_back(w);
                return w == c.width - 30 ? c.linesWide : c.linesNarrow;
            });
        EXPECT_EQ(g.viewerWidth, c.width);
        EXPECT_EQ(g.viewerHeight, c.viewerHeight);
        EXPECT_EQ(g.textWidth, c.textWidth);
        EXPECT_EQ(g.textHeight, c.textHeight);
        EXPECT_EQ(g.okLeft, c.okLeft);
        EXPECT_EQ(g.okTop, c.okTop);
        EXPECT_EQ(g.scrollBarVisible, c.scrollBar);
        if (c.scrollBar) {
            // Lines are counted again at the narrower width before the maximum.
            EXPECT_EQ(asked, (std::vector<std::int32_t>{c.width - 30, c.width - 50}));
            EXPECT_EQ(g.lines, c.linesNarrow);
            EXPECT_EQ(g.scrollBarMaximum, c.sbMax);
            EXPECT_EQ(g.scrollBarLeft, c.sbLeft);
            EXPECT_EQ(g.scrollBarTop, c.sbTop);
            EXPECT_EQ(g.scrollBarHeight, c.sbHeight);
        } else {
            EXPECT_EQ(asked, (std::vector<std::int32_t>{c.width - 30}));
            EXPECT_EQ(g.lines, c.linesWide);
        }
    }
}

TEST(ViewerSizing, AbsurdInputsGiveDefinedSizes)
{
    // A huge text on a tiny screen: products that would overflow 32 bits
    // saturate instead of wrapping.
    const auto huge = [](std::int32_t) { return std::numeric_limits<std::int32_t>::max(); };
    ViewerGeometry g = computeViewerGeometry(925, 100, 1000, huge);
    EXPECT_TRUE(g.scrollBarVisible);
    EXPECT_EQ(g.viewerHeight, -50);
    EXPECT_GE(g.scrollBarMaximum, 0);

    // A screen below 225 pixels with no line height: the scroll-bar branch
    // with h = 0 must not divide by zero.
    g = computeViewerGeometry(925, 200, 0, [](std::int32_t) { return 3; });
    EXPECT_TRUE(g.scrollBarVisible);
    EXPECT_EQ(g.scrollBarMaximum, 0);
}

// ---- The real viewer ----

// Every visual line of the text area's document, top and bottom in document
// coordinates.
struct LineBox {
    double top, bottom;
};

std::vector<LineBox> lineBoxes(QTextEdit* te)
{
    std::vector<LineBox> out;
    QTextDocument* doc = te->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF box = doc->documentLayout()->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            out.push_back({box.top() + line.y(), box.top() + line.y() + line.height()});
        }
    }
    return out;
}

class Viewer : public ::testing::Test {
protected:
    void TearDown() override
    {
        message::setScreenHeightSource({});
        if (message* m = message::existing())
            m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The sizing reads a screen of this height from now on.
    static void onScreen(std::int32_t height)
    {
        message::setScreenHeightSource([height] { return height; });
    }

    static message* show(const QString& text)
    {
        message* m = message::instance();
        m->messagetext()->setPlainText(text);
        QCoreApplication::processEvents();
        return m;
    }

    static std::int32_t screenHeight()
    {
        return QGuiApplication::primaryScreen()->geometry().height();
    }

    static std::int32_t lineHeight(message* m)
    {
        return message::CalcTextHeight(m->messagetext()->font().family(),
                                       m->messagetext()->font().pixelSize());
    }

    // Scrolling through the whole range shows every line whole at some point.
    static void expectEveryLineShown(message* m)
    {
        QTextEdit* te = m->messagetext();
        QScrollBar* sb = m->messagescrollbar();
        const std::vector<LineBox> lines = lineBoxes(te);
        ASSERT_FALSE(lines.empty());
        std::vector<bool> seen(lines.size(), false);
        const int first = sb->isVisible() ? sb->minimum() : 0;
        const int last = sb->isVisible() ? sb->maximum() : 0;
        for (int v = first; v <= last; ++v) {
            if (sb->isVisible())
                sb->setValue(v);
            const double top = te->verticalScrollBar()->value();
            const double bottom = top + te->viewport()->height();
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].top >= top - 0.5 && lines[i].bottom <= bottom + 0.5)
                    seen[i] = true;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(seen[i]) << "line " << i << " of " << lines.size() << " never shown";
    }
};

QString numberedLines(int n, const QString& filler = QString())
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("Line %1 %2").arg(i + 1).arg(filler);
    return l.join(QLatin1Char('\n'));
}

TEST_F(Viewer, DesignStateBeforeAnyText)
{
    message* m = message::instance();
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(m->size(), QSize(960, 683));
    EXPECT_EQ(m->messagetext()->geometry(), QRect(20, 30, 899, 613));
    EXPECT_TRUE(m->messagetext()->isReadOnly());
    EXPECT_EQ(m->messagetext()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(m->messagetext()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(m->msgOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(m->msgOK()->geometry(), QRect(862, 651, 69, 20));
    EXPECT_EQ(m->messagescrollbar()->geometry(), QRect(931, 24, 16, 615));
    EXPECT_EQ(m->messagescrollbar()->maximum(), 100);
    EXPECT_EQ(m->messagescrollbar()->pageStep(), 20);
    EXPECT_EQ(message::instance(), m);
}

TEST_F(Viewer, LineHeightIsTextHeightPlusTwo)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(12);
    EXPECT_EQ(message::CalcTextHeight(QStringLiteral("System"), 12), QFontMetrics(f).height() + 2);
    EXPECT_EQ(message::CalcTextHeight(QStringLiteral("System"), 0), 0);
}

TEST_F(Viewer, ShortTextFitsWithoutScrollBar)
{
    message* m = show(numberedLines(20));
    const std::int32_t lh = lineHeight(m);
    ASSERT_GT(lh, 0);
    ASSERT_LE(20 * lh, screenHeight() - 225);
    EXPECT_EQ(m->countTextLines(), 20);
    EXPECT_FALSE(m->messagescrollbar()->isVisible());
    EXPECT_EQ(m->messagetext()->geometry(), QRect(20, 30, 895, 20 * lh));
    EXPECT_EQ(m->size(), QSize(925, 20 * lh + 75));
    EXPECT_EQ(m->msgOK()->pos(), QPoint(825, 20 * lh + 40));
    expectEveryLineShown(m);
}

TEST_F(Viewer, EmptyAndOneLineTextsAreOneLineHigh)
{
    for (const QString& text : {QString(), QStringLiteral("Just one line")}) {
        message* m = show(text);
        const std::int32_t lh = lineHeight(m);
        EXPECT_EQ(m->countTextLines(), 1);
        EXPECT_EQ(m->messagetext()->height(), lh);
        EXPECT_EQ(m->height(), lh + 75);
        if (!text.isEmpty())
            expectEveryLineShown(m);
    }
}

TEST_F(Viewer, WrappedLinesCountAtTheTextAreaWidth)
{
    const QString para = QString(QStringLiteral("word ")).repeated(400);
    message* m = show(para);
    const std::int32_t lines = m->countTextLines();
    EXPECT_GT(lines, 1);
    EXPECT_EQ(m->messagetext()->height(), lines * lineHeight(m));
    expectEveryLineShown(m);
}

TEST_F(Viewer, LongTextScrollsThroughEveryLine)
{
    // Long lines wrap differently at the two widths; the maximum must come
    // from the narrow count.
    const QString text = numberedLines(150, QString(QStringLiteral("abc ")).repeated(60));
    message* m = show(text);
    const std::int32_t S = screenHeight();
    const std::int32_t lh = lineHeight(m);
    const ViewerGeometry expected =
        computeViewerGeometry(925, S, lh, [&](std::int32_t) { return m->countTextLines(); });
    ASSERT_TRUE(expected.scrollBarVisible);

    QScrollBar* sb = m->messagescrollbar();
    EXPECT_TRUE(sb->isVisible());
    EXPECT_EQ(m->size(), QSize(925, S - 150));
    EXPECT_EQ(m->messagetext()->geometry(), QRect(20, 30, 875, S - 225));
    EXPECT_EQ(sb->geometry(), QRect(903, 30, 16, S - 225));
    EXPECT_EQ(m->msgOK()->pos(), QPoint(825, S - 185));
    const std::int32_t lines = m->countTextLines();
    EXPECT_GT(lines, 150);
    const std::int32_t h = lines * lh;
    EXPECT_EQ(sb->maximum(), static_cast<std::int32_t>(double(lines * (h - (S - 225))) / h));

    // The bar's value is the first visible line.
    sb->setValue(7);
    EXPECT_EQ(m->firstVisibleLine(), 7);
    expectEveryLineShown(m);
}

TEST_F(Viewer, HelpTextsAreShownWhole)
{
    for (const QString& text : {buildBackgroundText(), buildInstructionText()}) {
        if (text.isEmpty())
            continue;
        message* m = show(text);
        expectEveryLineShown(m);
    }
}

TEST_F(Viewer, ResizingByHandMovesNoControl)
{
    message* m = show(numberedLines(10));
    const QRect text = m->messagetext()->geometry();
    const QRect ok = m->msgOK()->geometry();
    m->resize(500, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(m->messagetext()->geometry(), text);
    EXPECT_EQ(m->msgOK()->geometry(), ok);
}

TEST_F(Viewer, OkClosesTheViewerAndTheNextOneIsFresh)
{
    message* m = show(numberedLines(300));
    m->messagescrollbar()->setValue(5);
    QPointer<message> old = m;
    QTest::mouseClick(m->msgOK(), Qt::LeftButton);
    EXPECT_FALSE(old && old->isVisible());
    EXPECT_EQ(message::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    message* fresh = message::instance();
    EXPECT_EQ(fresh->messagescrollbar()->value(), 0);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Untitled"));
}

// ---- Line pitch, and the scroll bar and the text in step ----

// How far down its document the text area shows, in pixels.
int textOffset(message* m) { return m->messagetext()->verticalScrollBar()->value(); }

// One turn of the mouse wheel over the text (negative: towards the user).
void turnWheel(message* m, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* viewport = m->messagetext()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                  modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
}

// The text shows the line the bar stands on; at the bar's maximum, the last
// line whole.
void expectTextOnBar(message* m)
{
    QScrollBar* sb = m->messagescrollbar();
    const std::vector<LineBox> lines = lineBoxes(m->messagetext());
    ASSERT_FALSE(lines.empty());
    if (sb->value() < sb->maximum()) {
        // The bar's line is the first one shown, from the top of its text.
        const double top = lines[static_cast<std::size_t>(sb->value())].top;
        EXPECT_LE(textOffset(m), top + 0.5);
        EXPECT_GT(textOffset(m), top - 1);
        EXPECT_EQ(m->firstVisibleLine(), sb->value());
    } else {
        EXPECT_LE(lines.back().bottom, textOffset(m) + m->messagetext()->viewport()->height());
    }
}

TEST_F(Viewer, LinesAreOneLineHeightApart)
{
    // The default face and faces whose own line height differs from the text
    // height the sizing counts: a negative leading, a positive one, and one
    // whose leading makes its own line taller than the sizing's.
    struct Face {
        const char* family;
        int pixels;
    };
    const Face faces[] = {
        {nullptr, 12}, {"Nimbus Sans", 12}, {"Liberation Sans", 17}, {"URW Gothic", 12}};
    const QString text = numberedLines(6) + QStringLiteral("\n")
                         + QString(QStringLiteral("word ")).repeated(300)
                         + QStringLiteral("\n\nlast");
    for (const Face& face : faces) {
        SCOPED_TRACE(face.family ? face.family : "default");
        message* m = message::instance();
        QFont f = QApplication::font();
        if (face.family)
            f.setFamily(QString::fromLatin1(face.family));
        f.setPixelSize(face.pixels);
        m->messagetext()->setFont(f);
        m->messagetext()->setPlainText(text);
        QCoreApplication::processEvents();

        const std::int32_t lh = lineHeight(m);
        const std::vector<LineBox> lines = lineBoxes(m->messagetext());
        ASSERT_EQ(static_cast<std::int32_t>(lines.size()), m->countTextLines());
        ASSERT_GT(lines.size(), 10u); // the paragraph wraps
        // Each line's text starts at the top of its line, within a pixel.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].top, static_cast<double>(i) * lh) << "line " << i;
            EXPECT_GT(lines[i].top, static_cast<double>(i) * lh - 1) << "line " << i;
        }
        // The text ends where the sizing's line count ends: no band below it.
        EXPECT_EQ(m->messagetext()->document()->size().height(),
                  static_cast<double>(lines.size()) * lh);
    }
}

TEST_F(Viewer, EachStepMovesOneLineAndTheMaximumShowsTheLastLine)
{
    // Screens whose text area is 23 lines high and some pixels. At a whole
    // number of lines the maximum is the number of lines not shown whole at
    // the top; otherwise one more line shows only in part, the rounded-down
    // maximum leaves it out, and the last step makes up for it.
    struct Case {
        const char* name;
        std::int32_t pixelsOver;
        std::int32_t hiddenBeyondMaximum;
    };
    const Case cases[] = {
        {"whole_lines", 0, 0},
        {"one_pixel_over", 1, 1},       // the longest last step
        {"part_of_a_line_over", 7, 1}, // with 16-pixel lines, a 600-pixel screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        message* m = message::instance();
        const std::int32_t lh = lineHeight(m);
        onScreen(225 + 23 * lh + c.pixelsOver);
        m = show(numberedLines(40));
        QScrollBar* sb = m->messagescrollbar();
        ASSERT_TRUE(sb->isVisible());
        const int max = sb->maximum();
        ASSERT_GT(max, 1);
        const int shown = m->messagetext()->viewport()->height();
        const std::vector<LineBox> lines = lineBoxes(m->messagetext());

        int hidden = 0;
        for (const LineBox& l : lines)
            hidden += l.bottom > shown ? 1 : 0;
        EXPECT_EQ(hidden - max, c.hiddenBeyondMaximum);

        for (int v = 0; v < max; ++v) {
            sb->setValue(v);
            EXPECT_EQ(textOffset(m), v * lh) << "value " << v;
            EXPECT_EQ(m->firstVisibleLine(), v) << "value " << v;
        }
        // Only the last step brings the last line whole into view.
        const int before = textOffset(m);
        EXPECT_GT(lines.back().bottom, before + shown);
        sb->setValue(max);
        EXPECT_LE(lines.back().bottom, textOffset(m) + shown);
        EXPECT_GE(textOffset(m) - before, lh);
        EXPECT_LT(textOffset(m) - before, 2 * lh);

        m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Viewer, WheelAndKeysMoveTheBarAndTheTextTogether)
{
    onScreen(600);
    message* m = show(numberedLines(80));
    QTextEdit* te = m->messagetext();
    QScrollBar* sb = m->messagescrollbar();
    ASSERT_TRUE(sb->isVisible());
    const int max = sb->maximum();
    const int notch = QApplication::wheelScrollLines();
    const int page = sb->pageStep();
    ASSERT_GT(max, notch + page + 1);

    struct Step {
        const char* name;
        std::function<void()> act;
        int value;
    };
    const Step steps[] = {
        {"wheel towards the user", [&] { turnWheel(m, -120); }, notch},
        {"down arrow", [&] { QTest::keyClick(te, Qt::Key_Down); }, notch + 1},
        {"up arrow", [&] { QTest::keyClick(te, Qt::Key_Up); }, notch},
        {"page down", [&] { QTest::keyClick(te, Qt::Key_PageDown); }, notch + page},
        {"page up", [&] { QTest::keyClick(te, Qt::Key_PageUp); }, notch},
        {"space", [&] { QTest::keyClick(te, Qt::Key_Space); }, notch + page},
        {"end", [&] { QTest::keyClick(te, Qt::Key_End); }, max},
        {"wheel past the end", [&] { turnWheel(m, -120); }, max},
        {"down arrow past the end", [&] { QTest::keyClick(te, Qt::Key_Down); }, max},
        {"wheel away from the user", [&] { turnWheel(m, 120); }, max - notch},
        {"home", [&] { QTest::keyClick(te, Qt::Key_Home); }, 0},
        {"up arrow at the top", [&] { QTest::keyClick(te, Qt::Key_Up); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(sb->value(), step.value);
        expectTextOnBar(m);
    }

    // Ctrl with the wheel moves the bar too and never zooms the text away
    // from the line height the sizing counted.
    const int pixels = te->font().pixelSize();
    turnWheel(m, -120, Qt::ControlModifier);
    EXPECT_EQ(te->font().pixelSize(), pixels);
    EXPECT_GT(sb->value(), 0);
    expectTextOnBar(m);

    // A text that fits has no bar, and neither the wheel nor a key moves it.
    m = show(numberedLines(5));
    ASSERT_FALSE(sb->isVisible());
    turnWheel(m, -120);
    QTest::keyClick(te, Qt::Key_End);
    QTest::keyClick(te, Qt::Key_PageDown);
    EXPECT_EQ(textOffset(m), 0);
}

TEST_F(Viewer, ANewTextShowsTheLineTheBarStandsOn)
{
    // A long text with the bar moved, a short one without a bar, then the
    // long one again, as the two help texts are shown in turn.
    onScreen(600);
    const QString longText = numberedLines(40);
    const QString shortText = numberedLines(10);
    for (const bool atBottom : {true, false}) {
        SCOPED_TRACE(atBottom ? "at the bottom" : "part way down");
        message* m = show(longText);
        QScrollBar* sb = m->messagescrollbar();
        ASSERT_TRUE(sb->isVisible());
        ASSERT_GT(sb->maximum(), 3);
        const int value = atBottom ? sb->maximum() : 3;
        sb->setValue(value);
        const int offset = textOffset(m);

        show(shortText);
        EXPECT_FALSE(sb->isVisible());
        EXPECT_EQ(textOffset(m), 0);

        show(longText);
        EXPECT_TRUE(sb->isVisible());
        EXPECT_EQ(sb->value(), value);
        EXPECT_EQ(textOffset(m), offset);
        expectTextOnBar(m);

        m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Viewer, SettingATextBringsTheViewerToTheFront)
{
    message* m = show(QStringLiteral("first"));
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);

    show(QStringLiteral("second"));
    EXPECT_EQ(QApplication::activeWindow(), m);

    m->showMinimized();
    show(QStringLiteral("third"));
    EXPECT_FALSE(m->isMinimized());
    EXPECT_TRUE(m->isVisible());
}

} // namespace
