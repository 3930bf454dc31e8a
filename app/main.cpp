// Placeholder until start-up is built.
#include <QApplication>

#include "CalculatorWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CalculatorWindow::instance()->show();
    return app.exec();
}
