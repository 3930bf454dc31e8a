// The shared menu bar: its menus and items by name, Quit, and how it reaches
// the calculator window. Also the declared file type.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "CalculatorWindow.h"
#include "MenuBar1.h"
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
