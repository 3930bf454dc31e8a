// Start-up: declare the file type, create the application object with its
// menu bar, open the calculator window, run the event loop. Closing the
// calculator window saves the units and quits.
#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

#include "CalculatorWindow.h"
#include "MenuBar1.h"
#include "StartupMessages.h"
#include "theApp.h"

int main(int argc, char** argv)
{
    int status = 0;
    std::unique_ptr<theApp> app;
    // The program's one exception handler: around start-up and the event loop.
    try {
        {
            // A window system that cannot be started ends the program here
            // with one line that says why, instead of the toolkit's abort.
            const StartupMessages startup;
            FileTypes::_Initialize();
            app = std::make_unique<theApp>(argc, argv);
            app->setMenuBar(MenuBar1::instance());
            CalculatorWindow::instance();
        }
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
