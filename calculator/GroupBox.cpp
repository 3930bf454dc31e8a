#include "GroupBox.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

void GroupBox::paintEvent(QPaintEvent* event)
{
    QStylePainter p(this);
    // Only a raster target (the screen, an image of the window) takes the
    // cached pixels. A printout records the drawing instead, and there the
    // title must stay text and the frame lines.
    if (p.paintEngine()->type() != QPaintEngine::Raster) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        p.drawComplexControl(QStyle::CC_GroupBox, option);
        return;
    }

    const qreal dpr = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != dpr) {
        cache_ = QPixmap(size() * dpr);
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::transparent);
        QStylePainter cp;
        cp.begin(&cache_, this);
        cp.setFont(font());
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        cp.drawComplexControl(QStyle::CC_GroupBox, option);
        cp.end();
    }
    for (const QRect& r : event->region())
        p.drawPixmap(r, cache_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
}

void GroupBox::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        cache_ = QPixmap();
        break;
    default:
        break;
    }
    QGroupBox::changeEvent(event);
}

void GroupBox::resizeEvent(QResizeEvent* event)
{
    cache_ = QPixmap();
    QGroupBox::resizeEvent(event);
}
