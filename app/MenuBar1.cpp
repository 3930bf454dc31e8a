#include "MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

#include "CalculatorWindow.h"

QPointer<MenuBar1> MenuBar1::implicitInstance_;

MenuBar1* MenuBar1::instance()
{
    if (!implicitInstance_)
        implicitInstance_ = new MenuBar1;
    return implicitInstance_;
}

MenuBar1* MenuBar1::existing() { return implicitInstance_; }

void MenuBar1::release() { delete implicitInstance_.data(); }

MenuBar1::MenuBar1() : QMenuBar(nullptr)
{
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled1();
    Untitled2();
}

QAction* MenuBar1::addItem(QMenu* menu, const char* name, const QString& text)
{
    auto* action = new QAction(text, menu);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

void MenuBar1::Untitled1()
{
    auto* file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("FileMenu"));
    file->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    addMenu(file);

    addItem(file, "preferences", QStringLiteral("Preferences"));
    QAction* separator = addItem(file, "UntitledItem", QString());
    separator->setSeparator(true);
    addItem(file, "FilePageSetup", QStringLiteral("Page Setup..."));
    addItem(file, "FilePrint", QStringLiteral("Print"));

    QAction* quit = addItem(file, "FileQuit", QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence::Quit);
    // The secondary windows have no menu bar of their own: the quit shortcut
    // works with any of the program's windows in front, not only with the one
    // that shows the bar.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    quit->setMenuRole(QAction::QuitRole);
    // Quitting closes the calculator window first, so that its close sequence
    // saves the unit settings and then ends the program.
    connect(quit, &QAction::triggered, this, [] {
        if (CalculatorWindow* w = CalculatorWindow::existing())
            w->close();
        else
            QCoreApplication::quit();
    });
}

void MenuBar1::Untitled2()
{
    auto* info = new QMenu(QStringLiteral("Info"), this);
    info->setObjectName(QStringLiteral("InfoMenu"));
    info->menuAction()->setObjectName(QStringLiteral("InfoMenu"));
    addMenu(info);

    addItem(info, "background", QStringLiteral("Background"));
    addItem(info, "instructions", QStringLiteral("Instructions"));
    addItem(info, "contact", QStringLiteral("Contact Info"));
    addItem(info, "about", QStringLiteral("About"));
}

QAction* MenuBar1::item(const char* name) const
{
    const QString n = QString::fromLatin1(name);
    for (QAction* a : findChildren<QAction*>()) {
        if (a->objectName() == n)
            return a;
    }
    return nullptr;
}
