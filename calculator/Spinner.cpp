#include "Spinner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

Spinner::Spinner(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int half = height() / 2;
    const QRect upRect(0, 0, width(), half);
    const QRect downRect(0, half, width(), height() - half);

    QStyleOptionButton frame;
    frame.initFrom(this);
    for (const auto& [rect, part] : {std::pair{upRect, Part::Up}, std::pair{downRect, Part::Down}}) {
        frame.rect = rect;
        frame.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                      (pressed_ == part ? QStyle::State_Sunken : QStyle::State_Raised);
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &p, this);
    }

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = upRect.adjusted(2, 2, -2, -1);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &arrow, &p, this);
    arrow.rect = downRect.adjusted(2, 1, -2, -2);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}

void Spinner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const bool isUp = event->position().y() < height() / 2;
    pressed_ = isUp ? Part::Up : Part::Down;
    update();
    if (isUp)
        emit up();
    else
        emit down();
}

void Spinner::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ != Part::None) {
        pressed_ = Part::None;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}
