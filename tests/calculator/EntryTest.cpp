// Return/Enter and the arrows: clamp, snap, step and the display rule, with
// the ranges held as 32-bit floats.
#include "WindowFixture.h"

#include <QProxyStyle>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {
enum class Act { Return, Enter, Up, Down };
struct EntryCase {
    int field;
    bool KG, SI;
    Act act;
    const char* before;
    const char* after;
};

const EntryCase kCases[] = {
    {0, true, false, Act::Return, "90", "85"},
    {0, true, false, Act::Return, "10", "18"},
    {0, true, false, Act::Return, "65", "65"},
    {0, true, false, Act::Enter, "90", "85"},
    {9, true, false, Act::Return, "13.9", "13.9"},
    {9, true, false, Act::Return, "8.26", "8.3"},
    {9, true, false, Act::Return, "9.96", "10"},
    {9, true, false, Act::Return, "25", "20"},
    {8, true, false, Act::Return, "30", "25"},
    {8, true, false, Act::Return, "40", "37.5"},
    {18, true, false, Act::Return, "300", "250"},
    {18, true, false, Act::Return, "400", "500"},
    {5, true, false, Act::Return, "0.5", "0.5"},
    {4, true, false, Act::Return, "-5", "0"},
    {1, false, false, Act::Return, "500", "440"},   // pounds
    {12, true, true, Act::Return, "7.9", "7.8"},    // cholesterol, mmol/L
    {12, true, true, Act::Up, "7.8", "7.9"},        // the stored maximum lies above 7.8
    {12, true, true, Act::Down, "1.3", "1.2"},      // the stored minimum lies below 1.3
    {11, true, false, Act::Down, "3.4", "3.4"},     // the stored minimum lies above 3.4
    {11, true, false, Act::Down, "3.5", "3.4"},
    {11, true, true, Act::Return, "1000.2", "1000"}, // uric acid, umol/L, step 5
    {0, true, false, Act::Up, "85", "85"},
    {0, true, false, Act::Up, "84.5", "85.5"},      // arrows neither clamp nor snap
    {0, true, false, Act::Down, "90", "89"},
    {2, true, false, Act::Down, "5", "5"},
    {2, true, false, Act::Down, "5.5", "4.5"},
    {9, true, false, Act::Up, "13.9", "14"},
    {18, true, false, Act::Up, "0", "250"},
    {18, true, false, Act::Up, "250", "500"},
    {18, true, false, Act::Up, "500", "500"},
    {17 - 8, true, true, Act::Up, "139", "140"},    // hemoglobin, g/L
};
} // namespace

TEST_F(WindowTest, ReturnAndArrowsFollowTheRangeTable)
{
    for (const EntryCase& c : kCases) {
        w->KG = c.KG;
        w->SI = c.SI;
        w->applyUnitSettings();
        field(c.field)->setText(QString::fromLatin1(c.before));
        switch (c.act) {
        case Act::Return: QTest::keyClick(field(c.field), Qt::Key_Return); break;
        case Act::Enter: QTest::keyClick(field(c.field), Qt::Key_Enter, Qt::KeypadModifier); break;
        case Act::Up: up(c.field); break;
        case Act::Down: down(c.field); break;
        }
        EXPECT_EQ(text(c.field), QString::fromLatin1(c.after))
            << "field " << c.field << " from " << c.before << " action " << static_cast<int>(c.act);
    }
}

TEST_F(WindowTest, ReturnAndArrowsRecomputeEvenWhenTheTextStays)
{
    for (Act act : {Act::Return, Act::Up}) {
        field(0)->setText(QStringLiteral("85"));
        w->label("surv1year")->clear();
        if (act == Act::Return)
            QTest::keyClick(field(0), Qt::Key_Return);
        else
            up(0);
        EXPECT_EQ(text(0), QStringLiteral("85"));
        EXPECT_FALSE(w->label("surv1year")->text().isEmpty());
    }
}

TEST_F(WindowTest, OtherKeysReachTheFieldAndComputeNothing)
{
    w->label("surv1year")->clear();
    field(1)->setText(QStringLiteral("80"));
    field(1)->setCursorPosition(2);
    QTest::keyClick(field(1), Qt::Key_5);
    EXPECT_EQ(text(1), QStringLiteral("805"));
    EXPECT_TRUE(w->label("surv1year")->text().isEmpty());
    EXPECT_FALSE(w->NumVal_KeyDown(1, Qt::Key_Tab));
}

TEST_F(WindowTest, ArrowsStepOnlyTheirOwnField)
{
    const QString weight = text(1);
    const QString sodium = text(13);
    up(9);
    EXPECT_EQ(text(9), QStringLiteral("14"));
    EXPECT_EQ(text(1), weight);
    EXPECT_EQ(text(13), sodium);
}

TEST_F(WindowTest, AgeMaskAdmitsThreeDigitsAPointAndOneDigit)
{
    NumVal* age = field(0);
    age->clear();
    QTest::keyClicks(age, QStringLiteral("1234.56x-"));
    EXPECT_EQ(age->text(), QStringLiteral("123.5"));
    age->clear();
    QTest::keyClicks(age, QStringLiteral("65"));
    EXPECT_EQ(age->text(), QStringLiteral("65"));
    // Other fields take any typing.
    field(1)->clear();
    QTest::keyClicks(field(1), QStringLiteral("8x"));
    EXPECT_EQ(text(1), QStringLiteral("8x"));
}

// ---- Held arrows ----

namespace {
// The platform's timing of a held arrow, set by the test: the arrows take
// theirs from their style. Shortened, so that the tests don't wait through it.
class RepeatStyle : public QProxyStyle {
public:
    RepeatStyle(int delay, int interval) : delay_(delay), interval_(interval) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_SpinBox_ClickAutoRepeatThreshold)
            return delay_;
        if (hint == SH_SpinBox_ClickAutoRepeatRate)
            return interval_;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    int delay_;
    int interval_;
};
constexpr int kQuickDelay = 40;
constexpr int kQuickInterval = 10;
// Long enough for a held arrow to have repeated more than once: the delay and
// a few intervals. Used only to show that nothing more comes.
int settleTime(const Spinner* s) { return s->repeatDelay() + 3 * s->repeatInterval(); }
// A guard against hanging when a repeat never comes, not a measure of time.
constexpr int kGuard = 10000;

// The left button on a point of a widget (the arrow, a field), as the
// platform delivers it to the widget's window: the window's implicit mouse
// grab, popup routing and the application's button state all take part as
// with a real mouse.
QPoint inWindow(const QWidget* s, QPoint at) { return s->mapTo(s->window(), at); }
void press(QWidget* s, QPoint at) { QTest::mousePress(s->window()->windowHandle(), Qt::LeftButton, {}, inWindow(s, at)); }
void moveTo(QWidget* s, QPoint at) { QTest::mouseMove(s->window()->windowHandle(), inWindow(s, at)); }
void release(QWidget* s, QPoint at) { QTest::mouseRelease(s->window()->windowHandle(), Qt::LeftButton, {}, inWindow(s, at)); }
// Lets go of a button a failed test left down, so that later tests start with
// none held.
void letGo(Spinner* s)
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        release(s, s->upPoint());
}

// The age's arrows in the quick timing, in the active window; a button or a
// menu that a failed test left behind is let go at the end.
class HeldArrowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        s = w->spinner(0);
        s->setStyle(&quick);
    }
    void TearDown() override
    {
        if (s) {
            letGo(s);
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
            s->setStyle(nullptr);
        }
        WindowTest::TearDown();
    }

    RepeatStyle quick{kQuickDelay, kQuickInterval};
    // No repeat comes due while a test runs.
    RepeatStyle noRepeat{3600 * 1000, kQuickInterval};
    Spinner* s = nullptr;
};
} // namespace

TEST_F(WindowTest, HeldArrowRepeatsWithRecomputeUntilTheLimit)
{
    struct Case {
        int field;
        bool up;
        const char* start;
        const char* next;   // after the press itself
        const char* limit;  // where the repeats end up
    };
    const Case cases[] = {
        {0, true, "80", "81", "85"},  // age 18..85
        {2, false, "8", "7", "5"},    // EF 5..70
    };
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    RepeatStyle quick(kQuickDelay, kQuickInterval);
    for (const Case& c : cases) {
        Spinner* s = w->spinner(c.field);
        s->setStyle(&quick);
        const auto plain = qScopeGuard([s] { s->setStyle(nullptr); });
        const auto letGoAtEnd = qScopeGuard([s] { letGo(s); });
        const QPoint at = c.up ? s->upPoint() : s->downPoint();
        QSignalSpy steps(s, c.up ? &Spinner::up : &Spinner::down);
        field(c.field)->setText(QString::fromLatin1(c.start));

        press(s, at);
        EXPECT_EQ(text(c.field), QString::fromLatin1(c.next)) << c.field;
        // Held, the arrow walks to the limit and stays there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return steps.count() >= 8; }, kGuard)) << c.field;
        EXPECT_EQ(text(c.field), QString::fromLatin1(c.limit)) << c.field;
        // Each repeat recomputes, also at the limit.
        w->label("surv1year")->clear();
        const int before = steps.count();
        EXPECT_TRUE(QTest::qWaitFor([&] { return steps.count() > before; }, kGuard)) << c.field;
        EXPECT_FALSE(labelText("surv1year").isEmpty()) << c.field;

        release(s, at);
        const int released = steps.count();
        QTest::qWait(settleTime(s));
        EXPECT_EQ(steps.count(), released) << c.field;
        EXPECT_EQ(text(c.field), QString::fromLatin1(c.limit)) << c.field;
    }
}

TEST_F(HeldArrowTest, StopsWhenReleasedLeftHiddenOrDisabled)
{
    enum class Stop { Release, LeaveWidget, OtherArrow, Hide, Disable };
    QSignalSpy ups(s, &Spinner::up);
    QSignalSpy downs(s, &Spinner::down);
    for (Stop stop : {Stop::Release, Stop::LeaveWidget, Stop::OtherArrow, Stop::Hide, Stop::Disable}) {
        const int how = static_cast<int>(stop);
        field(0)->setText(QStringLiteral("30"));
        ups.clear();
        downs.clear();
        press(s, s->upPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return ups.count() >= 2; }, kGuard)) << how;
        switch (stop) {
        case Stop::Release: release(s, s->upPoint()); break;
        case Stop::LeaveWidget: moveTo(s, QPoint(s->width() + 20, -20)); break;
        case Stop::OtherArrow: moveTo(s, s->downPoint()); break;
        case Stop::Hide: s->hide(); break;
        case Stop::Disable: s->setEnabled(false); break;
        }
        const int stopped = ups.count();
        const QString value = text(0);
        QTest::qWait(settleTime(s));
        EXPECT_EQ(ups.count(), stopped) << how;
        EXPECT_EQ(text(0), value) << how;
        EXPECT_EQ(downs.count(), 0) << how;

        if (stop == Stop::LeaveWidget) {
            // Back on its arrow, still held, it repeats again.
            moveTo(s, s->upPoint());
            EXPECT_TRUE(QTest::qWaitFor([&] { return ups.count() > stopped; }, kGuard)) << how;
        }
        s->show();
        s->setEnabled(true);
        if (stop != Stop::Release)
            release(s, s->upPoint());
    }
}

// The arrow never gets the release when a menu opened during the press takes
// it, and need not get it while another window is active. The press ends and
// stays ended: no repeat steps while the menu is open or the other window is
// active, even with the button still down, nor after the menu closes or the
// calculator window is active again.
TEST_F(HeldArrowTest, StopsForGoodWhenAMenuOrAnotherWindowTakesTheMouse)
{
    enum class Away { Menu, OtherWindow };
    struct Case {
        Away away;
        // Repeats before the mouse is taken away and stays down a while after;
        // otherwise the menu opens, takes the release and closes right after
        // the press, with no wait between the steps.
        bool lingers;
        const char* what;
    };
    const Case cases[] = {
        {Away::Menu, false, "menu at once"},
        {Away::Menu, true, "menu held open"},
        {Away::OtherWindow, true, "other window"},
    };
    const QImage idle = s->grab().toImage();
    QSignalSpy ups(s, &Spinner::up);
    for (const Case& c : cases) {
        field(0)->setText(QStringLiteral("30"));
        ups.clear();
        press(s, s->upPoint());
        if (c.lingers) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ups.count() >= 2; }, kGuard)) << c.what;
        }

        QWidget other;
        if (c.away == Away::Menu) {
            // As the user opens it, with the button down: the menu takes the
            // mouse from the arrow.
            QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::AltModifier);
            const QWidget* menu = QApplication::activePopupWidget();
            ASSERT_TRUE(menu && menu->objectName() == QLatin1String("FileMenu")) << c.what;
        } else {
            other.resize(100, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other)) << c.what;
        }
        ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton) << c.what;
        const int away = ups.count();
        const QString value = text(0);
        if (c.lingers) {
            QTest::qWait(settleTime(s));
            EXPECT_EQ(ups.count(), away) << c.what;
            EXPECT_EQ(text(0), value) << c.what;
        }

        if (c.away == Away::Menu) {
            // Released away from the arrow, to its left: the open menu takes
            // the release. Escape closes the menu.
            release(s, QPoint(-s->width(), s->height() / 2));
            EXPECT_FALSE(QGuiApplication::mouseButtons() & Qt::LeftButton) << c.what;
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << c.what;
        } else {
            // Back in the calculator window, the button still down.
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << c.what;
        }
        QTest::qWait(settleTime(s));
        EXPECT_EQ(ups.count(), away) << c.what;
        EXPECT_EQ(text(0), value) << c.what;
        EXPECT_EQ(s->grab().toImage(), idle) << c.what;
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            release(s, s->upPoint());
    }
}

// The press ends at its release wherever the release goes, not only when the
// button is found up at a repeat: the left button pressed again on the age
// field before the arrow's first repeat is due is another press, and the
// arrow does not step while it is held.
TEST_F(HeldArrowTest, EndsAtItsReleaseWhereverTheReleaseGoes)
{
    enum class Taker { Menu, Grabber };
    struct Case {
        Taker taker;
        const char* what;
    };
    const Case cases[] = {
        {Taker::Menu, "the File menu, opened during the press"},
        {Taker::Grabber, "a widget that grabbed the mouse during the press"},
    };
    // A first repeat late enough to come due only while the field is held,
    // after the steps before it.
    RepeatStyle later(250, kQuickInterval);
    s->setStyle(&later);
    const QImage idle = s->grab().toImage();
    QSignalSpy ups(s, &Spinner::up);
    for (const Case& c : cases) {
        field(0)->setText(QStringLiteral("65"));
        ups.clear();
        press(s, s->upPoint());
        ASSERT_EQ(text(0), QStringLiteral("66")) << c.what;

        NumVal* grabber = field(1);
        if (c.taker == Taker::Menu) {
            QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::AltModifier);
            const QWidget* menu = QApplication::activePopupWidget();
            ASSERT_TRUE(menu && menu->objectName() == QLatin1String("FileMenu")) << c.what;
        } else {
            grabber->grabMouse();
        }
        release(s, s->upPoint());
        ASSERT_FALSE(QGuiApplication::mouseButtons() & Qt::LeftButton) << c.what;
        if (c.taker == Taker::Menu) {
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << c.what;
        } else {
            grabber->releaseMouse();
        }

        // Held on the field through the time the arrow would have repeated.
        press(field(0), field(0)->rect().center());
        ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton) << c.what;
        QTest::qWait(settleTime(s));
        EXPECT_EQ(ups.count(), 1) << c.what;
        EXPECT_EQ(text(0), QStringLiteral("66")) << c.what;
        EXPECT_EQ(s->grab().toImage(), idle) << c.what;
        release(field(0), field(0)->rect().center());
    }
}

// The window going inactive ends a press at once, not only at the next repeat.
TEST_F(HeldArrowTest, IsReleasedAtOnceWhenItsWindowGoesInactive)
{
    // Only the deactivation itself can end the press.
    s->setStyle(&noRepeat);
    const QImage idle = s->grab().toImage();
    QSignalSpy ups(s, &Spinner::up);

    press(s, s->upPoint());
    ASSERT_EQ(ups.count(), 1);
    ASSERT_NE(s->grab().toImage(), idle);  // drawn pressed
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton);
    // Compared in the active window again, where the idle arrow was drawn.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(s->grab().toImage(), idle);
    EXPECT_EQ(ups.count(), 1);
}
