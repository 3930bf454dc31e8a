// The Prefs window on its own: what it shows, its radio groups, its shared
// instance and its close box.
#include "CalculatorWindow.h"
#include "Prefs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PrefsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        closePrefs();
        calculator = CalculatorWindow::instance();
        savedKG = calculator->KG;
        savedSI = calculator->SI;
    }
    void TearDown() override
    {
        closePrefs();
        calculator->KG = savedKG;
        calculator->SI = savedSI;
    }
    static void closePrefs()
    {
        if (Prefs* p = Prefs::existing())
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    struct Choice {
        bool kg, lbs, am, si;
        bool operator==(const Choice& o) const { return kg == o.kg && lbs == o.lbs && am == o.am && si == o.si; }
    };
    static Choice shown(const Prefs* p)
    {
        return {p->useKG()->isChecked(), p->useLbs()->isChecked(), p->useAm()->isChecked(),
                p->useSI()->isChecked()};
    }

    CalculatorWindow* calculator = nullptr;
    bool savedKG = true;
    bool savedSI = false;
};

TEST_F(PrefsWindowTest, WindowAndControlsAtTheirPlaces)
{
    Prefs* p = Prefs::instance();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Untitled");
    EXPECT_EQ(p->size(), QSize(327, 385));
    EXPECT_EQ(p->minimumSize(), p->maximumSize());
    const Qt::WindowFlags flags = p->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // Window coordinates, also for the radio buttons inside the group boxes.
    const struct {
        const char* name;
        QRect rect;
        QString text;
    } controls[] = {
        {"GroupBox1", {34, 57, 152, 112}, "Weight Units"},
        {"useKG", {45, 96, 136, 20}, "Use kilograms"},
        {"useLbs", {45, 128, 100, 20}, "Use pounds"},
        {"GroupBox2", {34, 191, 170, 105}, "Lab units"},
        {"useAm", {39, 228, 147, 19}, "Use American units"},
        {"useSI", {39, 259, 132, 19}, "Use SI units"},
        {"StaticText1", {31, 308, 241, 35},
         "Note: This will affect hemoglobin, uric acid, and total cholesterol values."},
        {"PrefsOK", {227, 355, 80, 20}, "OK"},
        {"StaticText2", {23, 14, 257, 30}, "Preferences - Choose units"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        auto* w = p->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QRect(w->mapTo(p, QPoint(0, 0)), w->size()), c.rect);
        QString text;
        if (auto* box = qobject_cast<QGroupBox*>(w))
            text = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        EXPECT_EQ(text, c.text);
    }
    EXPECT_TRUE(p->useKG()->parentWidget() == p->GroupBox1() && p->useLbs()->parentWidget() == p->GroupBox1());
    EXPECT_TRUE(p->useAm()->parentWidget() == p->GroupBox2() && p->useSI()->parentWidget() == p->GroupBox2());
    EXPECT_TRUE(p->StaticText2()->font().bold());
    EXPECT_FALSE(p->StaticText1()->font().bold());
    // The note must fit its two lines.
    EXPECT_LE(p->StaticText1()->heightForWidth(241), 35);
}

TEST_F(PrefsWindowTest, OpensShowingTheUnitsInForce)
{
    const struct {
        bool KG, SI;
        Choice expected;
    } cases[] = {
        {true, false, {true, false, true, false}},
        {false, true, {false, true, false, true}},
        {false, false, {false, true, true, false}},
        {true, true, {true, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "KG " << c.KG << ", SI " << c.SI);
        calculator->KG = c.KG;
        calculator->SI = c.SI;
        Prefs* p = Prefs::instance();
        EXPECT_TRUE(shown(p) == c.expected);
        closePrefs();
    }
}

TEST_F(PrefsWindowTest, EachGroupHasExactlyOneButtonOn)
{
    Prefs* p = Prefs::instance();
    ASSERT_TRUE(shown(p) == (Choice{calculator->KG, !calculator->KG, !calculator->SI, calculator->SI}));

    QTest::mouseClick(p->useLbs(), Qt::LeftButton);
    EXPECT_TRUE(shown(p) == (Choice{false, true, !calculator->SI, calculator->SI}));
    QTest::mouseClick(p->useSI(), Qt::LeftButton);
    EXPECT_TRUE(shown(p) == (Choice{false, true, false, true}));
    QTest::mouseClick(p->useKG(), Qt::LeftButton);
    EXPECT_TRUE(shown(p) == (Choice{true, false, false, true}));
    QTest::mouseClick(p->useAm(), Qt::LeftButton);
    EXPECT_TRUE(shown(p) == (Choice{true, false, true, false}));
    // Clicking the button that is on keeps it on.
    QTest::mouseClick(p->useAm(), Qt::LeftButton);
    EXPECT_TRUE(shown(p) == (Choice{true, false, true, false}));
}

TEST_F(PrefsWindowTest, PreferencesAgainShowsTheSameWindowWithTheUnsavedChoice)
{
    calculator->KG = true;
    calculator->SI = false;
    Prefs* p = Prefs::instance();
    EXPECT_EQ(Prefs::existing(), p);
    QTest::mouseClick(p->useLbs(), Qt::LeftButton);
    QTest::mouseClick(p->useSI(), Qt::LeftButton);

    EXPECT_EQ(Prefs::instance(), p);
    EXPECT_TRUE(shown(p) == (Choice{false, true, false, true}));
    EXPECT_TRUE(calculator->KG);
    EXPECT_FALSE(calculator->SI);
}

TEST_F(PrefsWindowTest, CloseBoxAppliesNothingAndReopeningShowsTheUnitsInForce)
{
    calculator->KG = true;
    calculator->SI = false;
    QPointer<Prefs> p = Prefs::instance();
    QTest::mouseClick(p->useLbs(), Qt::LeftButton);
    QTest::mouseClick(p->useSI(), Qt::LeftButton);

    EXPECT_TRUE(p->close());
    EXPECT_EQ(Prefs::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(calculator->KG);
    EXPECT_FALSE(calculator->SI);

    Prefs* again = Prefs::instance();
    EXPECT_TRUE(shown(again) == (Choice{true, false, true, false}));
}

TEST_F(PrefsWindowTest, ReturnAndEscapeDoNotPressOK)
{
    calculator->KG = true;
    Prefs* p = Prefs::instance();
    EXPECT_FALSE(p->PrefsOK()->isDefault());
    EXPECT_FALSE(p->PrefsOK()->autoDefault());
    QTest::mouseClick(p->useLbs(), Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(p->useLbs(), key);
        QTest::keyClick(p, key);
    }
    EXPECT_EQ(Prefs::existing(), p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(calculator->KG);
}

} // namespace
