#pragma once
// A member of the NumVal array: a single-line numeric field that knows its index.

#include <QLineEdit>

class NumVal : public QLineEdit {
    Q_OBJECT
public:
    explicit NumVal(int index, QWidget* parent = nullptr) : QLineEdit(parent), index_(index) {}
    int index() const { return index_; }

private:
    int index_;
};
