// The Prefs window on its own: what it shows, its radio groups, its shared
// instance and its close box.
#include "PrefsFixture.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The checked state of the four radio buttons, in the order kilograms, pounds, American, SI. The
// tests compare it with EXPECT_TRUE on operator==, so a failure prints no values.
struct Choice {
    bool kg, lbs, am, si;
    bool operator==(const Choice& o) const { return kg == o.kg && lbs == o.lbs && am == o.am && si == o.si; }
};

Choice shown(const Prefs* p)
{
    return {p->useKG()->isChecked(), p->useLbs()->isChecked(), p->useAm()->isChecked(), p->useSI()->isChecked()};
}

using PrefsWindowTest = PrefsTest;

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
    // Each control is found by its object name, and its origin is mapped into Prefs coordinates.
    // useKG is expected at (45, 96) while its group box starts at (34, 57), so it sits at (11, 39)
    // inside the box.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        auto* w = p->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QRect(w->mapTo(p, QPoint(0, 0)), w->size()), c.rect);
        QString text;
        // The text is read according to the widget's kind: a group box title, a button's text, or
        // a label's text. A widget of any other kind leaves the text empty, and the comparison
        // then fails.
        if (auto* box = qobject_cast<QGroupBox*>(w))
            text = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        EXPECT_EQ(text, c.text);
    }
    // Each pair of radio buttons shares one group box as its parent. Auto-exclusive radio buttons
    // are exclusive only among siblings, so this keeps the weight and lab choices independent.
    EXPECT_TRUE(p->useKG()->parentWidget() == p->GroupBox1() && p->useLbs()->parentWidget() == p->GroupBox1());
    EXPECT_TRUE(p->useAm()->parentWidget() == p->GroupBox2() && p->useSI()->parentWidget() == p->GroupBox2());
    EXPECT_TRUE(p->StaticText2()->font().bold());
    EXPECT_FALSE(p->StaticText1()->font().bold());
    // Only the heading is bold: the group box titles are plain, unlike the
    // calculator window's.
    EXPECT_FALSE(p->GroupBox1()->font().bold());
    EXPECT_FALSE(p->GroupBox2()->font().bold());
    EXPECT_EQ(p->StaticText1()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(p->StaticText2()->palette().color(QPalette::WindowText), QColor(Qt::black));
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
    // The calculator's units are set before instance(), because the expected choice follows them:
    // KG false with SI false shows pounds and American. The window is then closed, so the next
    // case opens a new one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "KG " << c.KG << ", SI " << c.SI);
        w->KG = c.KG;
        w->SI = c.SI;
        Prefs* p = Prefs::instance();
        EXPECT_TRUE(shown(p) == c.expected);
        closePrefs();
    }
}

TEST_F(PrefsWindowTest, EachGroupHasExactlyOneButtonOn)
{
    Prefs* p = Prefs::instance();
    // The starting state is derived from the calculator's current KG and SI, with no defaults
    // assumed.
    ASSERT_TRUE(shown(p) == (Choice{w->KG, !w->KG, !w->SI, w->SI}));

    click(p->useLbs());
    EXPECT_TRUE(shown(p) == (Choice{false, true, !w->SI, w->SI}));
    click(p->useSI());
    // useSI turns useAm off but leaves the weight group as it was. Each click changes only its own
    // group.
    EXPECT_TRUE(shown(p) == (Choice{false, true, false, true}));
    click(p->useKG());
    EXPECT_TRUE(shown(p) == (Choice{true, false, false, true}));
    click(p->useAm());
    EXPECT_TRUE(shown(p) == (Choice{true, false, true, false}));
    // Clicking the button that is on keeps it on.
    click(p->useAm());
    EXPECT_TRUE(shown(p) == (Choice{true, false, true, false}));
}

TEST_F(PrefsWindowTest, PreferencesAgainShowsTheSameWindowWithTheUnsavedChoice)
{
    Prefs* p = Prefs::instance();
    EXPECT_EQ(Prefs::existing(), p);
    click(p->useLbs());
    click(p->useSI());

    // instance() returns the same window while one exists, and it keeps the unsaved clicks. The
    // calculator's KG and SI stay unchanged until OK is pressed.
    EXPECT_EQ(Prefs::instance(), p);
    EXPECT_TRUE(shown(p) == (Choice{false, true, false, true}));
    EXPECT_TRUE(w->KG);
    EXPECT_FALSE(w->SI);
}

TEST_F(PrefsWindowTest, CloseBoxAppliesNothingAndReopeningShowsTheUnitsInForce)
{
    ASSERT_TRUE(w->KG && !w->SI);
    // A number typed without Return stays uncomputed, too.
    w->numVal(0)->setText(QStringLiteral("85"));
    const FieldSnapshot before = snapshot(w);
    // A QPointer is used because the window is deleted later, and the pointer shows when that has
    // happened.
    QPointer<Prefs> p = Prefs::instance();
    click(p->useLbs());
    click(p->useSI());

    // close() is accepted, and existing() is null at once. The object itself goes only once the
    // posted deferred deletions are processed.
    EXPECT_TRUE(p->close());
    EXPECT_EQ(Prefs::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(w->KG);
    EXPECT_FALSE(w->SI);
    // The snapshot compares the fields' texts, captions, unit rows, the typed age and the results.
    // No conversion ran, and the typed "85" was not computed either.
    EXPECT_TRUE(snapshot(w) == before);

    Prefs* again = Prefs::instance();
    // The new window shows kilograms and American from the calculator, not the discarded pounds
    // and SI.
    EXPECT_TRUE(shown(again) == (Choice{true, false, true, false}));
}

TEST_F(PrefsWindowTest, ReturnAndEscapeDoNotPressOK)
{
    Prefs* p = Prefs::instance();
    // OK is neither the default button nor auto-default, so Return and Enter do not click it. Each
    // key is sent both to a radio button and to the window itself.
    EXPECT_FALSE(p->PrefsOK()->isDefault());
    EXPECT_FALSE(p->PrefsOK()->autoDefault());
    click(p->useLbs());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(p->useLbs(), key);
        QTest::keyClick(p, key);
    }
    // After Escape the window is still there and shown, and KG is still true although pounds was
    // clicked.
    EXPECT_EQ(Prefs::existing(), p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(w->KG);
}

} // namespace
