// The calculator window's menu actions: the help texts in one shared viewer,
// the shared secondary windows, and printing and page setup through their
// dialogs.
#include "WindowFixture.h"

#include "MenuBar1.h"
#include "Prefs.h"
#include "Printout.h"
#include "aboutKORV.h"
#include "contactUS.h"
#include "message.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds n lines "word 1" to "word n" joined by line feeds, with none after the last. With 400
// lines the viewer needs its scroll bar, and with 12 it does not, as the tests below expect.
QString lines(int n, const char* word)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(i + 1);
    return l.join(QLatin1Char('\n'));
}

// Answers the next modal dialog as soon as it shows: accept or reject.
void answerNextDialog(bool accept)
{
    // The timer has no parent and frees itself with deleteLater once it has answered or given up.
    auto* timer = new QTimer;
    // The shared_ptr lets every timeout see the same counter. Polling every 10 ms, 500 tries give
    // up after about five seconds.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, accept, tries] {
        // Only a QDialog that is the active modal widget is answered, and until one appears the
        // timer keeps polling.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d)
            accept ? d->accept() : d->reject();
        // Gives up after a few seconds so that it cannot answer a later dialog.
        if (d || ++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// A fresh calculator window per test (see WindowTest); the secondary windows
// are closed after each test.
class MenuActions : public WindowTest {
protected:
    void TearDown() override
    {
        // Closes whichever of the four shared windows still exists. The static_cast to QWidget*
        // gives the braced list a single element type.
        for (QWidget* open : {static_cast<QWidget*>(message::existing()),
                              static_cast<QWidget*>(aboutKORV::existing()),
                              static_cast<QWidget*>(contactUS::existing()),
                              static_cast<QWidget*>(Prefs::existing())})
            if (open)
                open->close();
        // Runs pending deferred deletions, such as those the answering timers queue, before the
        // base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }

    // The window's printer, writing a PDF into the test's own folder.
    QString printToPdf()
    {
        const QString file = dir.filePath(QStringLiteral("printout.pdf"));
        // Only sets the PDF format and the file name on the window's printer. Nothing is printed
        // here, and the file lives in dir, which is removed with the fixture.
        w->aPS->printer().setOutputFormat(QPrinter::PdfFormat);
        w->aPS->printer().setOutputFileName(file);
        return file;
    }

    static int visibleWindows(const char* className)
    {
        int n = 0;
        // Matching uses inherits, so subclasses count too, and only visible top-level widgets are
        // counted.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits(className) && top->isVisible())
                ++n;
        return n;
    }

    QTemporaryDir dir;
};

TEST_F(MenuActions, HelpTextsShareOneViewer)
{
    w->backgroundStr = lines(400, "background");
    w->instructionStr = lines(12, "instruction");

    EXPECT_FALSE(w->_background_Action());
    message* viewer = message::existing();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Background Information"));
    EXPECT_EQ(viewer->messagetext()->toPlainText(), w->backgroundStr);
    EXPECT_EQ(viewer->width(), w->content()->width());
    EXPECT_TRUE(viewer->messagescrollbar()->isVisible());
    // Kept to show that the shorter instruction text makes the same viewer shorter, and that the
    // background text later restores this height exactly.
    const int longHeight = viewer->height();
    // Sets a non-zero scroll position, which is checked after the text has been swapped twice.
    viewer->messagescrollbar()->setValue(3);

    EXPECT_FALSE(w->_instructions_Action());
    EXPECT_EQ(message::existing(), viewer);
    // Both help actions must reuse one message window rather than open a second.
    EXPECT_EQ(visibleWindows("message"), 1);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Instructions"));
    EXPECT_EQ(viewer->messagetext()->toPlainText(), w->instructionStr);
    EXPECT_FALSE(viewer->messagescrollbar()->isVisible());
    EXPECT_LT(viewer->height(), longHeight);
    EXPECT_EQ(viewer->width(), w->content()->width());

    // Back to the long text: the geometry follows it again, and the scroll
    // bar keeps the value it had.
    EXPECT_FALSE(w->_background_Action());
    EXPECT_EQ(viewer->height(), longHeight);
    EXPECT_EQ(viewer->messagescrollbar()->value(), 3);
}

TEST_F(MenuActions, SecondaryWindowsAreSharedAndComeToFront)
{
    struct Item {
        const char* name;
        std::function<bool()> action;
        std::function<QWidget*()> open;
    };
    // Each entry pairs a menu action with the accessor for the shared window it opens, so one loop
    // checks all three.
    const Item items[] = {
        {"about", [this] { return w->_about_Action(); }, [] { return aboutKORV::existing(); }},
        {"contact", [this] { return w->_contact_Action(); }, [] { return contactUS::existing(); }},
        {"preferences", [this] { return w->_preferences_Action(); },
         [] { return Prefs::existing(); }},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(item.action());
        QWidget* first = item.open();
        // A missing Prefs window is tolerated, but the other two windows must exist.
        if (!first && std::string(item.name) == "preferences")
            continue; // no Prefs window in this build
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());

        // Minimizing the window and then repeating the action checks that the action brings the
        // same window back instead of opening another.
        first->showMinimized();
        EXPECT_FALSE(item.action());
        EXPECT_EQ(item.open(), first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->isMinimized());
    }
    EXPECT_FALSE(w->_UntitledItem_Action());
}

TEST_F(MenuActions, OkClosesOnlyItsOwnWindow)
{
    w->instructionStr = lines(5, "instruction");
    w->_about_Action();
    w->_contact_Action();
    w->_instructions_Action();
    // Recorded rather than asserted, because the test only compares the calculator's visibility
    // after the clicks with its visibility before them.
    const bool calculatorShown = w->isVisible();

    // Each OK click must close only its own window, which existing() then reports as null, while
    // the other windows stay open.
    QTest::mouseClick(aboutKORV::existing()->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(aboutKORV::existing(), nullptr);
    ASSERT_NE(contactUS::existing(), nullptr);
    EXPECT_TRUE(contactUS::existing()->isVisible());
    ASSERT_NE(message::existing(), nullptr);
    EXPECT_TRUE(message::existing()->isVisible());

    QTest::mouseClick(message::existing()->msgOK(), Qt::LeftButton);
    EXPECT_EQ(message::existing(), nullptr);
    EXPECT_TRUE(contactUS::existing()->isVisible());

    QTest::mouseClick(contactUS::existing()->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(contactUS::existing(), nullptr);
    EXPECT_EQ(CalculatorWindow::existing(), w);
    EXPECT_EQ(w->isVisible(), calculatorShown);
}

TEST_F(MenuActions, InfoItemsReachTheirActions)
{
    // The window routes each menu item by its name.
    w->backgroundStr = lines(3, "background");
    MenuBar1* bar = MenuBar1::instance();
    // Returns whether the named item exists, so a missing item ends the test through ASSERT_TRUE
    // instead of a null dereference.
    auto trigger = [bar](const char* name) {
        QAction* a = bar->item(name);
        if (a)
            a->trigger();
        return a != nullptr;
    };
    ASSERT_TRUE(trigger("background"));
    ASSERT_NE(message::existing(), nullptr);
    EXPECT_EQ(message::existing()->windowTitle(), QStringLiteral("Background Information"));
    ASSERT_TRUE(trigger("instructions"));
    EXPECT_EQ(message::existing()->windowTitle(), QStringLiteral("Instructions"));
    ASSERT_TRUE(trigger("about"));
    EXPECT_NE(aboutKORV::existing(), nullptr);
    ASSERT_TRUE(trigger("contact"));
    EXPECT_NE(contactUS::existing(), nullptr);
}

TEST_F(MenuActions, PrintsTheWindowOnOnePageAsText)
{
    ASSERT_TRUE(popplerToolsFound()) << "pdftotext and pdffonts (poppler-utils) are needed";
    // A typed value, and a planned treatment whose results differ from the
    // current one's, so that both result columns are looked for.
    typeAndReturn(0, QStringLiteral("73"));
    click("newbblocker");
    // This ensures the baseline and planned five-year results differ, so finding both as words
    // proves both result columns were printed.
    ASSERT_NE(labelText("surv5year"), labelText("surv5base"));

    const QString file = printToPdf();
    w->printWindowOnto(w->aPS->printer());
    // The whole window must fit on a single page.
    EXPECT_EQ(pdfPageCount(fileContent(file)), 1);

    const QStringList words = pdfWordTexts(file);
    const QString expected[] = {
        QStringLiteral("Baseline"), QStringLiteral("Intervention"), // group titles
        QStringLiteral("Survival"), QStringLiteral("Age:"),          // captions
        QStringLiteral("73"),                                       // a field
        labelText("surv5base"), labelText("surv5year"),             // results
        QStringLiteral("Years"),                                    // the chart
    };
    for (const QString& word : expected)
        EXPECT_TRUE(words.contains(word)) << qPrintable(word) << " is not text in the printout";

    const std::vector<PdfFont> fonts = pdfFonts(file);
    EXPECT_FALSE(fonts.empty());
    // Every font must be embedded in the PDF.
    for (const PdfFont& f : fonts)
        EXPECT_TRUE(f.embedded) << qPrintable(f.name) << " is not embedded";
}

TEST_F(MenuActions, PrintDialogDecidesWhetherAPageIsMade)
{
    const QString file = printToPdf();
    // The print dialog is rejected here, so no file may appear at the path that printToPdf set.
    answerNextDialog(false);
    EXPECT_FALSE(w->_FilePrint_Action());
    EXPECT_FALSE(QFile::exists(file)) << "a cancelled print made a page";

    answerNextDialog(true);
    EXPECT_FALSE(w->_FilePrint_Action());
    // Opens whatever file the printer names after the accepted dialog and expects exactly one page
    // in it.
    QFile pdf(w->aPS->printer().outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(pdf.readAll()), 1);
}

TEST_F(MenuActions, PageSetupKeepsThePrinter)
{
    printToPdf();
    // A cancelled page setup must keep the same QPrinter object and an equivalent page layout.
    QPrinter* before = &w->aPS->printer();
    const QPageLayout layout = w->aPS->printer().pageLayout();
    answerNextDialog(false);
    EXPECT_FALSE(w->_FilePageSetup_Action());
    EXPECT_EQ(&w->aPS->printer(), before);
    EXPECT_TRUE(w->aPS->printer().pageLayout().isEquivalentTo(layout));
}

} // namespace
