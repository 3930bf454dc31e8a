#pragma once
// The program's one menu bar: File (Preferences, a separator, Page Setup...,
// Print, Quit) and Info (Background, Instructions, Contact Info, About).
// Each QAction's objectName is its item name; the calculator window connects
// its handlers to the items by those names. Quit, from the menu or by its
// shortcut from any of the program's windows, closes the calculator window,
// whose close sequence saves the units and ends the program.

#include <QMenuBar>
#include <QPointer>

class QAction;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // The shared instance, built on first use.
    static MenuBar1* instance();
    // The shared instance, or null when it has not been built.
    static MenuBar1* existing();
    // Deletes the shared instance (end of the run).
    static void release();

    // The item (or menu action) of that name, or null.
    QAction* item(const char* name) const;

private:
    MenuBar1();
    void Untitled1();  // the File menu
    void Untitled2();  // the Info menu
    QAction* addItem(QMenu* menu, const char* name, const QString& text);

    static QPointer<MenuBar1> implicitInstance_;
};
