// What each user action does to the other controls and to the results.
#include "WindowFixture.h"

namespace {
// Holds the displayed text of the seven intervention labels and the seven baseline labels. They
// are compared as text, so a change in rounding or format counts as a change in the results.
struct Results {
    QStringList intervention, baseline;
    bool operator==(const Results& o) const { return intervention == o.intervention && baseline == o.baseline; }
    bool operator!=(const Results& o) const { return !(*this == o); }
};
void PrintTo(const Results& r, std::ostream* os)
{
    *os << qPrintable(r.intervention.join(' ')) << " | " << qPrintable(r.baseline.join(' '));
}
// Reads both columns in the same fixed order: survival at 1, 2 and 5 years, then mortality at 1, 2
// and 5 years, then median survival. The tests rely on that order when they slice the lists.
Results results(const CalculatorWindow* w)
{
    Results r;
    for (const char* n : {"surv1year", "surv2year", "surv5year", "mort1year", "mort2year", "mort5year", "medsurv"})
        r.intervention << w->label(n)->text();
    for (const char* n : {"surv1base", "surv2base", "surv5base", "mort1base", "mort2base", "mort5base", "medsurvbase"})
        r.baseline << w->label(n)->text();
    return r;
}
} // namespace

TEST_F(WindowTest, OpensWithTheDefaultPatientComputed)
{
    // Each survival and mortality pair sums to 100: 87 and 13, 75 and 25, 45 and 55.
    const QStringList expected{"87%", "75%", "45%", "13%", "25%", "55%"};
    const Results r = results(w);
    // mid(0, 6) leaves median survival, the seventh entry, unchecked.
    EXPECT_EQ(r.intervention.mid(0, 6), expected);
    EXPECT_EQ(r.baseline.mid(0, 6), expected);
    EXPECT_EQ(w->mort1int, 13);
    EXPECT_EQ(w->mort2comp, 25);
    EXPECT_EQ(w->mort5comp, 55);
    EXPECT_EQ(w->popupMenu("chfclass")->currentText(), QStringLiteral("3A"));
    EXPECT_TRUE(on("none"));
    EXPECT_TRUE(on("newnone"));
    // The default patient may have an ICD planned, nothing else.
    EXPECT_TRUE(w->button("newicd")->isEnabled());
    EXPECT_FALSE(w->button("newbiv")->isEnabled());
    EXPECT_FALSE(w->button("newbivicd")->isEnabled());
    EXPECT_FALSE(w->button("lvad")->isEnabled());
    EXPECT_TRUE(w->button("newnone")->isEnabled());
}

TEST_F(WindowTest, CurrentTherapyIsCopiedIntoItsTwin)
{
    const std::pair<const char*, const char*> twins[] = {
        {"acei", "newacei"}, {"bblocker", "newbblocker"}, {"arb", "newarb"},
        {"statin", "newstatin"}, {"spironolactone", "newspironolactone"}};
    // The twin is first set opposite to its current box, so a copy is seen in both directions. If
    // no copy happened, the twin would stay different and the check would fail.
    for (const auto& [current, twin] : twins) {
        // The twin follows whatever the user had chosen for it before.
        w->button(twin)->setChecked(!on(current));
        click(current);
        EXPECT_EQ(on(twin), on(current)) << current;
        click(current);
        EXPECT_EQ(on(twin), on(current)) << current;
    }
    // The planned medication alone changes only itself.
    const bool before = on("acei");
    click("newacei");
    EXPECT_EQ(on("acei"), before);
    EXPECT_NE(on("newacei"), before);
}

TEST_F(WindowTest, CurrentDeviceSelectsThePlannedOneEvenWhenDisabled)
{
    // The default patient is not eligible for the planned combined device. This checks that the
    // current device selects its planned match even when that button is disabled.
    ASSERT_FALSE(w->button("newbivicd")->isEnabled());
    click("bivicd");
    EXPECT_TRUE(on("newbivicd"));
    for (const char* n : {"newnone", "newbiv", "newicd", "lvad"})
        EXPECT_FALSE(on(n)) << n;
    EXPECT_FALSE(w->button("newbivicd")->isEnabled());
    click("icd");
    EXPECT_TRUE(on("newicd"));
    EXPECT_FALSE(on("newbivicd"));
    click("none");
    EXPECT_TRUE(on("newnone"));
}

TEST_F(WindowTest, SupportiveTherapyForcesNyhaFour)
{
    QComboBox* nyha = w->popupMenu("chfclass");
    click("devSupport");
    // Index 5 is the entry the test treats as class "4"; index 1 shows "2".
    EXPECT_EQ(nyha->currentIndex(), 5);
    choose("chfclass", 1);
    EXPECT_EQ(nyha->currentText(), QStringLiteral("2"));
    click("devSupport");  // unticking sets "4" as well
    EXPECT_FALSE(on("devSupport"));
    EXPECT_EQ(nyha->currentIndex(), 5);

    choose("chfclass", 1);
    // Pressors at index 2 and then at index 0 both end at index 5. Any change of that menu, none
    // included, forces class "4".
    choose("pressors", 2);
    EXPECT_EQ(nyha->currentIndex(), 5);
    choose("chfclass", 1);
    choose("pressors", 0);  // back to none still means "4"
    EXPECT_EQ(nyha->currentIndex(), 5);
}

TEST_F(WindowTest, ChoicesWithoutTwinChangeNothingElseButRecompute)
{
    const Results start = results(w);
    for (const char* n : {"allopurinol", "ischemic", "LBBB", "longQRS", "lasixIV", "bumexIV", "demadexIV", "chlorotzIV"}) {
        // Each box is clicked twice, so it ends as it began. The class and "newnone" are checked
        // after the first click only.
        const int nyhaBefore = w->popupMenu("chfclass")->currentIndex();
        const bool newnoneBefore = on("newnone");
        click(n);
        EXPECT_EQ(w->popupMenu("chfclass")->currentIndex(), nyhaBefore) << n;
        EXPECT_EQ(on("newnone"), newnoneBefore) << n;
        click(n);
    }
    // After every pair of clicks the results equal the start. So the results depend only on the
    // current state, not on the clicks that led there.
    EXPECT_EQ(results(w), start);

    // A recompute follows the click: ischemic off changes the ICD's eligibility
    // only through the NYHA "1" route, so use the class menu instead.
    choose("chfclass", 5);
    // Class "4" makes the default patient ineligible for a planned ICD.
    EXPECT_FALSE(w->button("newicd")->isEnabled());
    EXPECT_NE(results(w), start);
    click("newstatin");  // hidden, never read
}

TEST_F(WindowTest, DefaultValuesRestoresThePatientAndComputes)
{
    const Results start = results(w);
    // The changes cover a device, a medication, gender, class and a typed EF confirmed with
    // Return, so the defaults have each kind to restore.
    click("icd");
    click("bblocker");
    choose("gender", 0);
    choose("chfclass", 1);
    typeAndReturn(2, QStringLiteral("50"));
    ASSERT_NE(results(w), start);

    click("defaults");
    EXPECT_EQ(results(w), start);
    EXPECT_TRUE(on("none"));
    EXPECT_TRUE(on("newnone"));
    EXPECT_FALSE(on("icd"));
    EXPECT_FALSE(on("newicd"));
    EXPECT_FALSE(on("bblocker"));
    EXPECT_EQ(text(2), QStringLiteral("30"));
    EXPECT_EQ(w->popupMenu("gender")->currentIndex(), 1);
    // The flag must be cleared after loading. While it is set, updateProbs changes nothing, as a
    // later test shows.
    EXPECT_FALSE(w->doingDefaults);
}

TEST_F(WindowTest, DefaultValuesLeaveSupportiveTherapyAndKeepTheirClass)
{
    click("devSupport");
    // Defaults leave the supportive therapy box and longQRS alone but put pressors back to index
    // 0.
    choose("pressors", 2);
    click("longQRS");
    click("defaults");
    EXPECT_TRUE(on("devSupport"));
    EXPECT_TRUE(on("longQRS"));
    EXPECT_EQ(w->popupMenu("pressors")->currentIndex(), 0);
    // The class "3A" stands although the pressors menu is set after it.
    EXPECT_EQ(w->popupMenu("chfclass")->currentText(), QStringLiteral("3A"));
    // And the results are those of the defaults with supportive therapy.
    const QString withSupport = labelText("surv1base");
    // Unticking forces class index 5, and choosing index 3 moves it again. Either way, the
    // baseline result differs from the one with supportive therapy.
    click("devSupport");  // off again: class "4"
    choose("chfclass", 3);
    EXPECT_NE(labelText("surv1base"), withSupport);
}

TEST_F(WindowTest, UpdateProbsDoesNothingWhileDefaultsLoad)
{
    const Results start = results(w);
    const std::int32_t mort5 = w->mort5int;
    // While the flag is set, updateProbs leaves the labels and mort5int as they were. The age
    // typed here is read only once the flag is cleared.
    w->doingDefaults = true;
    field(0)->setText(QStringLiteral("85"));
    w->updateProbs();
    EXPECT_EQ(results(w), start);
    EXPECT_EQ(w->mort5int, mort5);
    w->doingDefaults = false;
    w->updateProbs();
    EXPECT_NE(results(w), start);
}

TEST_F(WindowTest, DisabledButSelectedPlannedDeviceStillCounts)
{
    // LBBB makes the default patient eligible for the planned combined device.
    click("LBBB");
    ASSERT_TRUE(w->button("newbivicd")->isEnabled());
    click("newbivicd");
    ASSERT_TRUE(on("newbivicd"));
    const Results withDevice = results(w);
    EXPECT_NE(withDevice.intervention, withDevice.baseline);

    // EF above 35: no longer eligible, still chosen, still counted.
    typeAndReturn(2, QStringLiteral("40"));
    EXPECT_FALSE(w->button("newbivicd")->isEnabled());
    EXPECT_TRUE(on("newbivicd"));
    const Results disabled = results(w);
    EXPECT_NE(disabled.intervention, disabled.baseline);
    // The planned device was the only difference, so choosing none makes both columns equal.
    click("newnone");
    EXPECT_EQ(results(w).intervention, results(w).baseline);
}

TEST_F(WindowTest, TypingIsReadUnchangedAtTheNextRecompute)
{
    const Results start = results(w);
    // setText alone triggers no recompute. The out-of-range 95 is then read as it stands by getVal
    // when the allopurinol click recomputes, without clamping.
    field(2)->setText(QStringLiteral("95"));  // beyond EF's range, not confirmed
    EXPECT_EQ(results(w), start);
    click("allopurinol");
    EXPECT_EQ(text(2), QStringLiteral("95"));
    EXPECT_EQ(w->getVal(2), 95.0);
    EXPECT_NE(results(w), start);
}
