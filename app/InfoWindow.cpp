/*
 * Builds what the small information windows share: a fixed-size window, plain-text labels, the red
 * product-name label and an OK button. Every text uses the design font without italics or
 * underline, and labels get black text in all colour groups so the desktop's scheme cannot change
 * it. Callers set up the window first, then create controls as its children at fixed coordinates.
 */
#include "InfoWindow.h"

#include "DesignFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace infowindow {

namespace {

// The size of every label and button that has no size of its own.
constexpr int kDefaultTextSize = 12;

QFont windowFont(int pixelSize)
{
    QFont f = designFont(pixelSize);
    // Cleared here so the window text stays upright and plain even if designFont's font carries
    // either style.
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    // Disabled is included because the title label is disabled and must still be drawn in its
    // colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, colour);
    w->setPalette(pal);
}

} // namespace

QString labelText(const QString& text)
{
    QString shown = text;
    // A "\r\n" pair becomes two line breaks, not one.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void setUpWindow(QWidget* window, int width, int height)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint);
    window->setWindowTitle(QStringLiteral("Untitled"));
    window->setFixedSize(width, height);
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QString& text, bool multiLine, Qt::Alignment alignment)
{
    auto* label = new QLabel(labelText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    label->setFont(windowFont(kDefaultTextSize));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(multiLine);
    // AlignTop is added to the caller's horizontal alignment, so text starts at the label's top
    // edge.
    label->setAlignment(alignment | Qt::AlignTop);
    setTextColour(label, Qt::black);
    return label;
}

QLabel* makeTitleLabel(QWidget* parent, int left, int top, int width, int height)
{
    QLabel* label = makeLabel(parent, "StaticText1", left, top, width, height,
                              QStringLiteral("Corvane Heart Failure Model"), false, Qt::AlignLeft);
    // 18 pixels by design; a font wider than the one the window was laid out
    // with would cut the name off at the label's fixed width, so the size
    // comes down until the whole name fits.
    int size = 18;
    // If the name measures 230 pixels at size 18 in a 200-pixel label, the size drops one at a
    // time until it fits or reaches 8, which is kept even when still too wide.
    while (size > 8 && QFontMetrics(windowFont(size)).horizontalAdvance(label->text()) > width)
        --size;
    label->setFont(windowFont(size));
    setTextColour(label, QColor(0xff, 0x00, 0x00));
    label->setEnabled(false);
    return label;
}

QPushButton* makeOkButton(QWidget* parent, int left, int top, int width, int height)
{
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    button->setObjectName(QStringLiteral("PushButton1"));
    button->setGeometry(left, top, width, height);
    button->setFont(windowFont(kDefaultTextSize));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace infowindow
