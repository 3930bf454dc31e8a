#pragma once
// What the about and contact windows share: their window kind and the way
// their labels and OK button are made.

#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;

namespace infowindow {

// Texts are written with a carriage return between lines; a label shows each
// as a line break.
QString labelText(const QString& text);

// A small fixed-size window with a title bar, close and minimise buttons and
// no maximise button, titled "Untitled" and deleted when it closes.
void setUpWindow(QWidget* window, int width, int height);

// A label at its design geometry, black and in the default size unless the
// caller changes that. A multi-line label wraps its text.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QString& text, bool multiLine, Qt::Alignment alignment);

// The product-name label: red, 18 pixels (less if the font in use would not
// fit the whole name in the label), single line, disabled, and drawn red even so.
QLabel* makeTitleLabel(QWidget* parent, int left, int top, int width, int height);

// The plain OK button: neither default nor cancel button.
QPushButton* makeOkButton(QWidget* parent, int left, int top, int width, int height);

} // namespace infowindow
