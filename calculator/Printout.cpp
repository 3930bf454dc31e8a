#include "Printout.h"

#include "NumberText.h"

#include <QPainter>
#include <QWidget>

#include <limits>

std::int32_t printedHeight(std::int32_t pageWidth, std::int32_t pictureWidth,
                           std::int32_t pictureHeight)
{
    if (pictureWidth == 0)
        return 0;
    // The product is kept within 32 bits by saturating, never by wrapping.
    std::int64_t product = static_cast<std::int64_t>(pageWidth) * pictureHeight;
    if (product > std::numeric_limits<std::int32_t>::max())
        product = std::numeric_limits<std::int32_t>::max();
    if (product < std::numeric_limits<std::int32_t>::min())
        product = std::numeric_limits<std::int32_t>::min();
    return korv::toInt32(static_cast<double>(static_cast<std::int32_t>(product))
                         / static_cast<double>(pictureWidth));
}

QRect drawWindowPrintout(QPainter& painter, QWidget& content, std::int32_t pageWidth)
{
    const std::int32_t pictureWidth = content.width();
    const std::int32_t pictureHeight = content.height();
    const QRect target(0, 0, pageWidth, printedHeight(pageWidth, pictureWidth, pictureHeight));
    if (pictureWidth <= 0 || pictureHeight <= 0 || target.isEmpty())
        return target;

    painter.save();
    painter.setClipRect(target);
    painter.scale(static_cast<double>(target.width()) / pictureWidth,
                  static_cast<double>(target.height()) / pictureHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is opaque: the window's background, then the controls and
    // the chart on it.
    content.render(&painter, QPoint(0, 0), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
    return target;
}
