#include "Printout.h"

#include "NumberText.h"

#include <QPainter>
#include <QPicture>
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
    // the chart on it. The window is recorded as drawing commands and played
    // onto the page: rendering a widget straight onto a printer makes Qt paint
    // it into a pixmap first, which would print every caption as pixels.
    QPicture picture;
    content.render(&picture, QPoint(0, 0), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Playing a picture back scales it by the device's resolution over the
    // picture's own; the page's scale is already set above.
    const int deviceDpiX = painter.device()->logicalDpiX();
    const int deviceDpiY = painter.device()->logicalDpiY();
    if (deviceDpiX > 0 && deviceDpiY > 0)
        painter.scale(static_cast<double>(picture.logicalDpiX()) / deviceDpiX,
                      static_cast<double>(picture.logicalDpiY()) / deviceDpiY);
    painter.drawPicture(0, 0, picture);
    painter.restore();
    return target;
}
