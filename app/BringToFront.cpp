/*
 * Restores or shows a window, then raises it and gives it focus.
 */
#include "BringToFront.h"

#include <QWidget>

void bringToFront(QWidget* w)
{
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
}
