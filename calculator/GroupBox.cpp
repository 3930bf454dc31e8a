#include "GroupBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

void GroupBox::paintEvent(QPaintEvent* event)
{
    const qreal dpr = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != dpr) {
        cache_ = QPixmap(size() * dpr);
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::transparent);
        QStylePainter p;
        p.begin(&cache_, this);
        p.setFont(font());
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        p.drawComplexControl(QStyle::CC_GroupBox, option);
        p.end();
    }
    QPainter p(this);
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
