#pragma once
// A member of the Spinner array: the up/down arrows beside the NumVal field of
// the same index. Never takes keyboard focus.

#include <QWidget>

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int index, QWidget* parent = nullptr) : QWidget(parent), index_(index) {}
    int index() const { return index_; }

signals:
    void up();
    void down();

private:
    int index_;
};
