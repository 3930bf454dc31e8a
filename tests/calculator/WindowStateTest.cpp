// The window as built: title and size, controls by name, the shared instance,
// tab order, units and getVal, and the close sequence.
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QTimer>

#include <cmath>
#include <stdexcept>

#include "ControlTable.h"
#include "MenuBar1.h"
#include "UnitTables.h"
#include "WindowFixture.h"

// The content widget's top maps to exactly the menu bar's height in window coordinates, so it
// starts directly below the bar. Equal minimum and maximum sizes mean the window cannot be
// resized.
TEST_F(WindowTest, TitleAndFixedContentSize)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Corvane Heart Failure Model Calculator"));
    EXPECT_EQ(w->content()->size(), QSize(925, 615));
    EXPECT_EQ(w->content()->mapTo(w, QPoint(0, 0)).y(), w->menuBar()->height());
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WindowTest, ControlsAreFoundByNameAtDesignGeometry)
{
    // Every control is a named child; group box members sit at window
    // coordinates of the design although their parent is the group box.
    for (const ControlDesign& row : kControlTable) {
        // Rows with an index are looked up as "name(index)", e.g. "NumVal(18)". Rows marked
        // kNoIndex use the bare name.
        const QString name = row.index == kNoIndex ? QString::fromLatin1(row.name)
                                                   : QStringLiteral("%1(%2)").arg(row.name).arg(row.index);
        // Requiring exactly one match catches a missing control and a duplicated name alike.
        EXPECT_EQ(w->content()->findChildren<QWidget*>(name).size(), 1) << qPrintable(name);
    }
    const QWidget* none = w->radioButton("none");
    ASSERT_NE(none, nullptr);
    // Mapping to the content widget adds the group box's own offset, so this is the design
    // position in window coordinates.
    EXPECT_EQ(none->mapTo(w->content(), QPoint(0, 0)), QPoint(743, 203));
    EXPECT_EQ(w->label("surv1year")->mapTo(w->content(), QPoint(0, 0)), QPoint(315, 65));
    EXPECT_EQ(w->numVal(18)->objectName(), QStringLiteral("NumVal(18)"));
    EXPECT_EQ(w->spinner(8)->objectName(), QStringLiteral("Spinner(8)"));
    EXPECT_EQ(w->spinner(8)->size(), QSize(13, 23));
    EXPECT_EQ(w->spinner(8)->focusPolicy(), Qt::NoFocus);
    // Indices 14 to 17 have no field or spinner. They exist only as unit-table rows, which the lb
    // and SI settings below redirect to.
    for (int i = 14; i <= 17; ++i) {
        EXPECT_EQ(w->numVal(i), nullptr);
        EXPECT_EQ(w->spinner(i), nullptr);
    }
    // isVisible is false although the window itself is shown, so this control is explicitly
    // hidden.
    EXPECT_FALSE(w->checkBox("newstatin")->isVisible());
    EXPECT_EQ(w->label("StaticText29")->text(), QStringLiteral("Corvane Heart Failure Model Calculator"));
    EXPECT_EQ(w->findChild<QGroupBox*>("GroupBox2")->title(), QStringLiteral("Devices"));
    QComboBox* nyha = w->popupMenu("chfclass");
    // The NYHA list has six entries, indices 0 to 5, the range deviceEligibility treats as
    // classes.
    ASSERT_EQ(nyha->count(), 6);
    EXPECT_EQ(nyha->itemText(2), QStringLiteral("2-3"));
}

TEST_F(WindowTest, AccessorReturnsTheOpenWindow)
{
    // instance() returns the open window, and existing() returns it without creating one. After
    // destroyInstance, existing() is null while instance() builds a new window.
    EXPECT_EQ(CalculatorWindow::instance(), w);
    EXPECT_EQ(CalculatorWindow::existing(), w);
    // The window uses the one shared menu bar, and the bar outlives it.
    EXPECT_EQ(w->menuBar(), MenuBar1::instance());
    CalculatorWindow::destroyInstance();
    EXPECT_EQ(CalculatorWindow::existing(), nullptr);
    EXPECT_NE(MenuBar1::existing(), nullptr);
    // The new window must pick up the same surviving menu bar rather than a new one.
    w = CalculatorWindow::instance();
    EXPECT_EQ(w->menuBar(), MenuBar1::instance());
}

TEST_F(WindowTest, TabOrderOfNumericFields)
{
    // Fifteen fields: indices 0 to 13 and 18, in focus order rather than index order.
    const int expected[] = {1, 2, 3, 11, 10, 9, 12, 13, 6, 5, 8, 7, 4, 0, 18};
    std::vector<int> seen;
    QWidget* start = w->numVal(1);
    QWidget* x = start;
    // The walk records only NumVal widgets and stops when the chain wraps back to field 1. The cap
    // of 40 ends the loop if the chain never returns to its start.
    do {
        if (auto* f = qobject_cast<NumVal*>(x))
            seen.push_back(f->index());
        x = x->nextInFocusChain();
    } while (x != start && seen.size() < 40);
    EXPECT_EQ(seen, std::vector<int>(std::begin(expected), std::end(expected)));
}

TEST_F(WindowTest, UnitTablesAfterOpening)
{
    // With kg and US units, set by default and restored at the end of the next test, every row
    // maps to itself.
    for (int r = 0; r < units::kUnitRows; ++r) {
        EXPECT_EQ(w->ValueIndex[r], r);
        EXPECT_EQ(w->UnitConvert[r], units::kUnitConvert[r]);
    }
    // These rows are stored as float. Comparing them as double gives the widened float, e.g.
    // 2.2046f is 2.2046000957489014.
    EXPECT_EQ(static_cast<double>(w->UnitConvert[14]), 2.2046000957489014);
    EXPECT_EQ(static_cast<double>(w->ValueRange[11][0]), 3.4000000953674316);
    EXPECT_EQ(static_cast<double>(w->ValueRange[15][1]), 7.8000001907348633);
    EXPECT_EQ(static_cast<double>(w->ValueRange[15][2]), 0.10000000149011612);
    EXPECT_EQ(w->ValueRange[18][2], 250.0f);
    EXPECT_EQ(labelText("weightLabel"), QStringLiteral("Weight (kg):"));
    EXPECT_EQ(labelText("tcLabel"), QStringLiteral("Total Chol (mg/dL):"));
}

TEST_F(WindowTest, UnitSettingsSetCaptionsRowsAndDefaults)
{
    // lbs with SI units, so both weight and laboratory rows switch.
    w->KG = false;
    w->SI = true;
    w->applyUnitSettings();
    EXPECT_EQ(labelText("weightLabel"), QStringLiteral("Weight (lbs):"));
    EXPECT_EQ(labelText("hgbLabel"), QStringLiteral("Hgb (g/L):"));
    EXPECT_EQ(labelText("uaLabel"), QString::fromUtf8("Uric Acid (\xC2\xB5mol/L):"));
    EXPECT_EQ(labelText("tcLabel"), QStringLiteral("Total Chol (mmol/L):"));
    // Weight (1), Hgb (9), uric acid (11) and cholesterol (12) read through rows 14 to 17 and
    // their conversion factors.
    EXPECT_EQ(w->ValueIndex[1], 14);
    EXPECT_EQ(w->ValueIndex[9], 17);
    EXPECT_EQ(w->ValueIndex[11], 16);
    EXPECT_EQ(w->ValueIndex[12], 15);

    // The texts match the lb/SI set in DefaultInputsTest. Fields with no alternative unit keep
    // their base texts.
    w->defaultValues();
    const std::pair<int, const char*> texts[] = {{0, "65"}, {1, "176"}, {2, "30"}, {3, "120"}, {4, "50"},
                                                 {5, "0"}, {9, "139"}, {10, "24"}, {11, "385"}, {12, "5.3"},
                                                 {13, "140"}, {18, "0"}};
    for (const auto& [i, t] : texts)
        EXPECT_EQ(text(i), QString::fromLatin1(t)) << "field " << i;

    // Displayed numbers are read in model units; nothing is clamped.
    EXPECT_EQ(w->getVal(1), 176.0 / 2.2046000957489014);
    EXPECT_LT(w->getVal(1), 79.9);
    // Hgb 139 g/L divided by 10 gives 13.9 in model units.
    EXPECT_DOUBLE_EQ(w->getVal(9), 13.9);
    field(2)->setText(QStringLiteral("95"));
    // EF has no alternative unit, so the text is read as it stands.
    EXPECT_EQ(w->getVal(2), 95.0);

    w->KG = true;
    w->SI = false;
    w->applyUnitSettings();
    EXPECT_EQ(labelText("weightLabel"), QStringLiteral("Weight (kg):"));
    // Restoring kg and US units puts the redirected rows back on themselves.
    EXPECT_EQ(w->ValueIndex[1], 1);
    EXPECT_EQ(w->ValueIndex[12], 12);
}

TEST_F(WindowTest, GetValAndGetVal2Edges)
{
    // Indices with no field throw rather than return a value, on both sides of the range.
    EXPECT_THROW(w->getVal(14), std::out_of_range);
    EXPECT_THROW(w->getVal(-1), std::out_of_range);
    QLabel l;
    // getVal2 reads a label's leading number and drops the "%". An empty text gives 0.
    for (const auto& [t, v] : {std::pair{"85%", 85.0}, {"100%", 100.0}, {"0%", 0.0}, {"", 0.0}}) {
        l.setText(QString::fromLatin1(t));
        EXPECT_EQ(CalculatorWindow::getVal2(&l), v) << t;
    }
    // A null label gives 0 as well, with no exception.
    EXPECT_EQ(CalculatorWindow::getVal2(nullptr), 0.0);
}

TEST_F(WindowTest, ClosingRunsTheCloseSequenceOnceAndReleasesTheWindow)
{
    QPointer<CalculatorWindow> old = w;
    // existing() goes null at once, but the object itself is only deleted later, by a deferred
    // delete.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(CalculatorWindow::existing(), nullptr);
    const QString path = preferencesFilePath();
    // The preferences file is checked only when a path is configured.
    if (!path.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(path));
    }

    // Quitting without a running event loop must not stop later loops.
    QEventLoop loop;
    // If an earlier quit were still pending, exec would return before this timer fires, with a
    // code other than 7.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
    // Deferred deletes are flushed by hand, since no loop has processed them. Only then is the
    // QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    w = CalculatorWindow::instance();
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WindowTest, ClosingInTheRunningEventLoopEndsIt)
{
    // As at the end of a run: the close box (or Quit) closes the window, the
    // close sequence quits, and the application's loop returns.
    QTimer::singleShot(0, w, [this] { w->close(); });
    // If the close sequence never quits, the watchdog ends the loop with 99 after five seconds
    // instead of letting the test hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(CalculatorWindow::existing(), nullptr);
    // The window is gone, so w is cleared and nothing later reaches it through this pointer.
    w = nullptr;
}

TEST_F(WindowTest, ReopeningBeforeTheClosedWindowIsDeletedKeepsTheMenuBar)
{
    QPointer<CalculatorWindow> old = w;
    w->close();
    // Reopening while the old window still awaits deletion must give a distinct window sharing the
    // same bar.
    w = CalculatorWindow::instance();  // the closed one still awaits deletion
    EXPECT_NE(w, old.data());
    EXPECT_EQ(w->menuBar(), MenuBar1::instance());
    // Deleting the old window afterwards must leave the shared bar alive and still attached to the
    // new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(MenuBar1::existing(), nullptr);
    EXPECT_EQ(w->menuBar(), MenuBar1::existing());
    EXPECT_EQ(CalculatorWindow::existing(), w);
}
