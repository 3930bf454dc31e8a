// The calculator window's menu actions: the help texts in the text viewer,
// the secondary windows, page setup and printing. Every action returns false.
#include "CalculatorWindow.h"

#include "BringToFront.h"
#include "Printout.h"
#include "Prefs.h"
#include "aboutKORV.h"
#include "contactUS.h"
#include "message.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

namespace {

// The viewer keeps one window for both help texts: the title and the text are
// replaced, and setting the text sizes the viewer and brings it to the front.
void showInViewer(const QString& title, const QString& text)
{
    message::instance()->setWindowTitle(title);
    message::instance()->messagetext()->setPlainText(text);
}

} // namespace

bool CalculatorWindow::_background_Action()
{
    showInViewer(QStringLiteral("Background Information"), backgroundStr);
    return false;
}

bool CalculatorWindow::_instructions_Action()
{
    showInViewer(QStringLiteral("Instructions"), instructionStr);
    return false;
}

bool CalculatorWindow::_contact_Action()
{
    bringToFront(contactUS::instance());
    return false;
}

bool CalculatorWindow::_about_Action()
{
    bringToFront(aboutKORV::instance());
    return false;
}

bool CalculatorWindow::_preferences_Action()
{
    bringToFront(Prefs::instance());
    return false;
}

bool CalculatorWindow::_FilePrint_Action()
{
    if (!aPS)
        return false;
    QPrinter& printer = aPS->printer();
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false; // cancelled: no page
    printWindowOnto(printer);
    return false;
}

bool CalculatorWindow::_FilePageSetup_Action()
{
    if (!aPS)
        return false;
    // Whatever the user chose stays in aPS for the next print; whether the
    // dialog was confirmed does not matter here.
    QPageSetupDialog dialog(&aPS->printer());
    dialog.exec();
    return false;
}

bool CalculatorWindow::_UntitledItem_Action() { return false; }

void CalculatorWindow::printWindowOnto(QPrinter& printer)
{
    QWidget* picture = content();
    if (!picture)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The page's drawing area starts at the painter's origin; its width is
    // the printer's width in device pixels.
    drawWindowPrintout(painter, *picture, printer.width());
    painter.end(); // finishes the one page
}
