#pragma once
// A member of the Spinner array: the up/down arrows beside the NumVal field of
// the same index. A press on the upper half emits up(), on the lower half
// down(). Held down, an arrow repeats as the platform's spin box arrows do:
// after the style's delay it emits again at the style's rate, for as long as
// the button stays down over that arrow. A press ends at once when the arrow
// gets the release, when its window stops being active, or when the arrow is
// hidden or disabled. Never takes keyboard focus.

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

private:
    enum class Part { None, Up, Down };
    Part partAt(const QPoint& pos) const;
    void step();
    // Ends a press: no arrow is held and nothing repeats.
    void release();

    int index_;
    Part pressed_ = Part::None;  // the arrow the press began on, until release
    bool over_ = false;          // the pointer is still over that arrow
    QTimer repeat_;
};
