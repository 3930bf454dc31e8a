#include "Spinner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
// A push button's auto-repeat timing, for a style that gives none.
constexpr int kFallbackDelay = 300;
constexpr int kFallbackInterval = 100;
} // namespace

Spinner::Spinner(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // A press whose button is still down may no longer be the arrow's: a
        // menu opened during it, another window active, another widget
        // grabbing the mouse. Such a press ends here, before it steps again.
        if (!stillHeld()) {
            release();
            return;
        }
        // After the first repeat the arrow keeps the interval.
        if (repeat_.interval() != repeatInterval())
            repeat_.setInterval(repeatInterval());
        step();
    });
}

int Spinner::repeatDelay() const
{
    const int ms = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this);
    return ms > 0 ? ms : kFallbackDelay;
}

int Spinner::repeatInterval() const
{
    const int ms = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this);
    return ms > 0 ? ms : kFallbackInterval;
}

bool Spinner::stillHeld() const
{
    // The application's own button state follows every press and release the
    // platform delivers to any of its windows, also those the arrow never sees.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return false;
    // Outside the active window the release is not sure to reach the arrow:
    // a window that went inactive during the press has already ended it (see
    // event()), and a press whose window is still not active ends here.
    if (!isActiveWindow())
        return false;
    // An open popup other than the arrow's own window takes every mouse event,
    // the release included; so does an explicit grab by another widget.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != window())
        return false;
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && grabber != this)
        return false;
    return true;
}

Spinner::Part Spinner::partAt(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return Part::None;
    return pos.y() < height() / 2 ? Part::Up : Part::Down;
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int half = height() / 2;
    const QRect upRect(0, 0, width(), half);
    const QRect downRect(0, half, width(), height() - half);
    const Part down = over_ ? pressed_ : Part::None;

    QStyleOptionButton frame;
    frame.initFrom(this);
    for (const auto& [rect, part] : {std::pair{upRect, Part::Up}, std::pair{downRect, Part::Down}}) {
        frame.rect = rect;
        frame.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                      (down == part ? QStyle::State_Sunken : QStyle::State_Raised);
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &p, this);
    }

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = upRect.adjusted(2, 2, -2, -1);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &arrow, &p, this);
    arrow.rect = downRect.adjusted(2, 1, -2, -2);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}

void Spinner::step()
{
    if (pressed_ == Part::Up)
        emit up();
    else if (pressed_ == Part::Down)
        emit down();
}

void Spinner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = event->position().y() < height() / 2 ? Part::Up : Part::Down;
    over_ = true;
    // The release may go elsewhere (a menu opened during the press takes it):
    // the application's events are watched until it comes.
    qApp->installEventFilter(this);
    update();
    repeat_.start(repeatDelay());
    step();
}

void Spinner::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ == Part::None) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Off its arrow a held button stops repeating; back on it, it starts
    // again after the delay, as a held push button does.
    const bool over = partAt(event->position().toPoint()) == pressed_;
    if (over != over_) {
        over_ = over;
        update();
        if (over)
            repeat_.start(repeatDelay());
        else
            repeat_.stop();
    }
    event->accept();
}

void Spinner::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
    QWidget::mouseReleaseEvent(event);
}

void Spinner::hideEvent(QHideEvent* event)
{
    release();
    QWidget::hideEvent(event);
}

bool Spinner::event(QEvent* event)
{
    // The window going inactive ends a press at once. A child widget learns of
    // it by WindowDeactivate, which its window passes on to its visible
    // children; ActivationChange reaches only the window itself.
    if (event->type() == QEvent::WindowDeactivate)
        release();
    return QWidget::event(event);
}

bool Spinner::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application during a press only. The first release of
    // the left button, to whichever object of the program it goes, ends the
    // press; the release itself goes on unchanged.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonRelease || type == QEvent::NonClientAreaMouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        release();
    return QWidget::eventFilter(watched, event);
}

void Spinner::changeEvent(QEvent* event)
{
    // A disabled arrow gets no release: it ends the press at once.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        release();
    QWidget::changeEvent(event);
}

void Spinner::release()
{
    repeat_.stop();
    if (pressed_ != Part::None) {
        qApp->removeEventFilter(this);
        pressed_ = Part::None;
        over_ = false;
        update();
    }
}
