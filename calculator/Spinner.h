#pragma once
// A member of the Spinner array: the up/down arrows beside the NumVal field of
// the same index. A press of the left button on the upper half emits up(), on
// the lower half down(), at once. Held down, an arrow repeats as the
// platform's spin box arrows do: after the style's delay it emits again at the
// style's rate while the pointer stays over that arrow; moved off it, the
// repeats pause, and back on it they start again after the delay.
//
// A press ends at the first release of the left button that the application
// receives after it, wherever that release is delivered (the arrow, a menu
// opened during the press, another widget that grabbed the mouse, another of
// the program's windows); when its window stops being active; or when the
// arrow is hidden or disabled. The arrow is then drawn raised, and only a new
// press on it emits again. Each repeat, besides, first checks that the
// application still has the left button down, that the window is active,
// that no popup other than the arrow's own window is open and that no other
// widget grabs the mouse; when one of these fails (as while a menu opened
// during the press is held open with the button still down), it ends the
// press before it emits. A paused press runs no repeats, and so none
// of these checks.
// Never takes keyboard focus.

#include <QTimer>
#include <QWidget>

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int index, QWidget* parent = nullptr);
    int index() const { return index_; }

    // Points inside the two arrows, in the widget's coordinates.
    QPoint upPoint() const { return QPoint(width() / 2, height() / 4); }
    QPoint downPoint() const { return QPoint(width() / 2, height() - 1 - height() / 4); }

    // The platform's timing of a held arrow, in milliseconds: the wait before
    // the first repeat and the interval between repeats.
    int repeatDelay() const;
    int repeatInterval() const;

signals:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // Watches the application's events for the length of a press, for the
    // release that ends it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Part { None, Up, Down };
    Part partAt(const QPoint& pos) const;
    void step();
    // Whether a repeat may still step: the left button is down as far as the
    // application knows, the window is active and the arrow still gets the
    // mouse (no popup other than its own window is open, no other widget
    // grabs the mouse).
    bool stillHeld() const;
    // Ends a press: no arrow is held, nothing repeats, the application's
    // events are no longer watched, both arrows are drawn raised.
    void release();

    int index_;
    Part pressed_ = Part::None;  // the arrow the press began on, until release
    bool over_ = false;          // the pointer is still over that arrow
    QTimer repeat_;
};
