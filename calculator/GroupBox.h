#pragma once
// A group box that keeps its own rendering (frame and title) in a pixmap.
// Its contents change often (the result labels, the enabled state of the
// planned devices) and each change repaints the box beneath them; the style's
// frame is a scaled border image, costly to draw again for a few pixels.
// A printout does not take the pixmap: there the box is drawn afresh, so that
// its title prints as text.

#include <QGroupBox>
#include <QPixmap>

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap cache_;
};
