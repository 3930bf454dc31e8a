// Start-up: make sure a window can be shown, declare the file type, create the
// application object with its menu bar, open the calculator window, run the
// event loop. Closing the calculator window saves the units and quits.
#include <QApplication>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <memory>

#include "CalculatorWindow.h"
#include "DisplayCheck.h"
#include "MenuBar1.h"
#include "theApp.h"

int main(int argc, char** argv)
{
    // Without a display the toolkit would abort while the application object
    // is built: say so plainly instead.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (noDisplayAvailable(arguments, QProcessEnvironment::systemEnvironment())) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }

    int status = 0;
    std::unique_ptr<theApp> app;
    // The program's one exception handler: around start-up and the event loop.
    try {
        FileTypes::_Initialize();
        app = std::make_unique<theApp>(argc, argv);
        app->setMenuBar(MenuBar1::instance());
        CalculatorWindow::instance();
        status = app->exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korv: unhandled exception: %s\n", e.what());
        status = 1;
    } catch (...) {
        std::fprintf(stderr, "korv: unhandled exception\n");
        status = 1;
    }
    // Release in order: the window, the file type, the menu bar, the application.
    CalculatorWindow::destroyInstance();
    FileTypes::release();
    MenuBar1::release();
    app.reset();
    return status;
}
