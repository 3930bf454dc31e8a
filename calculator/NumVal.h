#pragma once
// A member of the NumVal array: a single-line numeric field that knows its index.
// Return and Enter go to the key handler first; when it consumes the key the
// field does nothing else with it. Every other key is the line edit's as usual.

#include <QLineEdit>

#include <functional>

class NumVal : public QLineEdit {
    Q_OBJECT
public:
    // Receives the field and the Qt key; returns true when it consumed the key.
    using KeyDownHandler = std::function<bool(NumVal& field, int key)>;

    explicit NumVal(int index, QWidget* parent = nullptr) : QLineEdit(parent), index_(index) {}
    int index() const { return index_; }

    void setKeyDownHandler(KeyDownHandler handler) { keyDown_ = std::move(handler); }

    // The age field's mask "999.9": up to three digits, a point, one digit;
    // every part may be left out.
    void setAgeMask();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index_;
    KeyDownHandler keyDown_;
};
