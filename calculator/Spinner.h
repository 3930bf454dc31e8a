#pragma once
// A member of the Spinner array: the up/down arrows beside the NumVal field of
// the same index. A press on the upper half emits up(), on the lower half
// down(). Never takes keyboard focus.

#include <QWidget>

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int index, QWidget* parent = nullptr);
    int index() const { return index_; }

    // Points inside the two arrows, in the widget's coordinates.
    QPoint upPoint() const { return QPoint(width() / 2, height() / 4); }
    QPoint downPoint() const { return QPoint(width() / 2, height() - 1 - height() / 4); }

signals:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Part { None, Up, Down };
    int index_;
    Part pressed_ = Part::None;
};
