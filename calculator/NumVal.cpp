/*
 * Adds the age mask and lets a set key handler consume Return or Enter before the line edit sees
 * them.
 */
#include "NumVal.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void NumVal::setAgeMask()
{
    static const QRegularExpression mask(QStringLiteral("[0-9]{0,3}(\\.[0-9]?)?"));
    setValidator(new QRegularExpressionValidator(mask, this));
}

void NumVal::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // With no handler, or one returning false, the key goes on to QLineEdit.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && keyDown_ && keyDown_(*this, key)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
