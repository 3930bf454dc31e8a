// The shared menu bar: its menus and items by name, Quit (also by its shortcut
// from the secondary windows), and how it reaches the calculator window. Also
// the declared file type.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "CalculatorWindow.h"
#include "MenuBar1.h"
#include "PreferencesFile.h"
#include "Prefs.h"
#include "WindowFixture.h"
#include "aboutKORV.h"
#include "contactUS.h"
#include "message.h"
#include "theApp.h"

namespace {
using Item = std::pair<std::string, std::string>;  // objectName, caption ("-" for the separator)
std::vector<Item> itemsOf(const QMenu* menu)
{
    std::vector<Item> out;
    for (const QAction* a : menu->actions())
        out.emplace_back(a->objectName().toStdString(), a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}
} // namespace

TEST(MenuBar1Test, MenusAndItemsByName)
{
    MenuBar1* bar = MenuBar1::instance();
    EXPECT_EQ(MenuBar1::instance(), bar);
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->objectName(), QStringLiteral("FileMenu"));
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->objectName(), QStringLiteral("InfoMenu"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Info"));

    const std::vector<Item> file{{"preferences", "Preferences"}, {"UntitledItem", "-"},
                                 {"FilePageSetup", "Page Setup..."}, {"FilePrint", "Print"}, {"FileQuit", "Quit"}};
    const std::vector<Item> info{
        {"background", "Background"}, {"instructions", "Instructions"}, {"contact", "Contact Info"}, {"about", "About"}};
    EXPECT_EQ(itemsOf(menus[0]->menu()), file);
    EXPECT_EQ(itemsOf(menus[1]->menu()), info);

    for (const char* n : {"preferences", "FilePageSetup", "FilePrint", "background", "about"})
        EXPECT_TRUE(bar->item(n)->shortcut().isEmpty()) << n;
    QAction* quit = bar->item("FileQuit");
    EXPECT_EQ(quit->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar->item("nothing"), nullptr);
}

TEST(MenuBar1Test, QuitClosesTheCalculatorWindow)
{
    CalculatorWindow* w = CalculatorWindow::instance();
    EXPECT_EQ(w->menuBar(), MenuBar1::instance());
    MenuBar1::instance()->item("FileQuit")->trigger();
    EXPECT_EQ(CalculatorWindow::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The bar outlives the window and serves the next one.
    ASSERT_NE(MenuBar1::existing(), nullptr);
    w = CalculatorWindow::instance();
    EXPECT_EQ(w->menuBar(), MenuBar1::existing());
    CalculatorWindow::destroyInstance();
}

// The close sequence writes the preferences file: in test mode (gui_main.cpp)
// it lies under the home folder, which is the test's own temporary folder here.
class QuitShortcut : public WindowTest {
protected:
    void SetUp() override
    {
        homeWasSet_ = qEnvironmentVariableIsSet("HOME");
        oldHome_ = qgetenv("HOME");
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        ASSERT_TRUE(preferencesFilePath().startsWith(home_.path()));
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        closeSecondaryWindows();
        WindowTest::TearDown();
        if (homeWasSet_)
            qputenv("HOME", oldHome_);
        else
            qunsetenv("HOME");
    }
    static void closeSecondaryWindows()
    {
        const QList<QWidget*> windows{aboutKORV::existing(), contactUS::existing(), Prefs::existing(),
                                      message::existing()};
        for (QWidget* window : windows)
            if (window)
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir home_;
    QByteArray oldHome_;
    bool homeWasSet_ = false;
};

TEST_F(QuitShortcut, FromEverySecondaryWindowRunsTheCloseSequence)
{
    struct Case {
        const char* name;
        std::function<QWidget*(CalculatorWindow*)> open;  // as the menu opens it
    };
    const Case cases[] = {
        {"About", [](CalculatorWindow* c) { c->_about_Action(); return aboutKORV::existing(); }},
        {"Contact", [](CalculatorWindow* c) { c->_contact_Action(); return contactUS::existing(); }},
        {"Prefs", [](CalculatorWindow* c) { c->_preferences_Action(); return Prefs::existing(); }},
        {"viewer", [](CalculatorWindow* c) { c->_background_Action(); return message::existing(); }},
    };
    const QString path = preferencesFilePath();
    ASSERT_FALSE(path.isEmpty());
    // The headless platform follows a key scheme that has no quit key; the
    // desktop schemes of Linux (X11, GNOME, KDE) have Ctrl+Q, which stands in
    // for it here.
    QAction* quit = MenuBar1::instance()->item("FileQuit");
    const QList<QKeySequence> platformKeys = quit->shortcuts();
    if (platformKeys.isEmpty())
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    const auto restore = qScopeGuard([quit, platformKeys] { quit->setShortcuts(platformKeys); });
    const QKeySequence key = quit->shortcut();

    for (const Case& c : cases) {
        if (!CalculatorWindow::existing()) {
            QFile::remove(path);
            w = CalculatorWindow::instance();
        }
        // Units other than the defaults, to see that the close sequence saved them.
        w->KG = false;
        w->SI = true;
        QWidget* front = c.open(w);
        ASSERT_NE(front, nullptr) << c.name;
        front->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front)) << c.name;
        ASSERT_NE(QApplication::activeWindow(), w) << c.name;
        // The key is the bar's: the calculator window shows it, in front or not.
        ASSERT_TRUE(w->menuBar()->isVisible()) << c.name;

        // The key goes where the user's typing goes: the focused control of the
        // window in front, or the window itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus && focus->window() == front ? focus : front, key);

        EXPECT_EQ(CalculatorWindow::existing(), nullptr) << c.name;
        const StoredUnits saved = readPreferencesFile(path, {true, false});
        EXPECT_FALSE(saved.KG) << c.name;
        EXPECT_TRUE(saved.SI) << c.name;
        closeSecondaryWindows();
    }
}

TEST(FileTypesTest, DeclaredTextType)
{
    FileTypes::_Initialize();
    const FileType* t = FileTypes::pText();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name, QStringLiteral("text"));
    EXPECT_TRUE(t->Extensions.isEmpty());
    EXPECT_EQ(t->MacType, QStringLiteral("TEXT"));
    EXPECT_EQ(t->MacCreator, QStringLiteral("R*ch"));
    FileTypes::release();
    EXPECT_EQ(FileTypes::pText(), nullptr);
}
