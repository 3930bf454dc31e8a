// Hostile texts in every field, confirmed with Return and stepped with the
// arrows: every result is defined, and nothing crashes or trips a sanitizer.
#include "UnitTables.h"
#include "WindowFixture.h"

TEST_F(WindowTest, HostileTextsInEveryField)
{
    const QString texts[] = {
        QString(), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("1e999"), QStringLiteral("-1e999"),
        QStringLiteral("1e308"), QStringLiteral("-1e308"), QStringLiteral("nan"), QStringLiteral("inf"),
        QStringLiteral("0x1p3"), QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("  7 "),
        QString(5000, QLatin1Char('9')), QStringLiteral("\u00B5\u2603\U0001F600"), QStringLiteral("12,5"),
        QStringLiteral("4.9e-324"), QStringLiteral("%"),
    };
    for (bool si : {false, true}) {
        w->KG = !si;
        w->SI = si;
        w->applyUnitSettings();
        for (int i : units::kFieldIndices) {
            for (const QString& t : texts) {
                field(i)->setText(t);
                w->updateProbs();
                field(i)->setText(t);
                QTest::keyClick(field(i), Qt::Key_Return);
                field(i)->setText(t);
                up(i);
                field(i)->setText(t);
                down(i);
                EXPECT_FALSE(w->label("surv1year")->text().isEmpty()) << i << qPrintable(t.left(20));
            }
            click("defaults");
        }
    }
    // A zero weight, EF or cholesterol makes the scores not finite: the
    // window still shows a result text and draws what it can.
    for (int i : {1, 2, 12}) {
        click("defaults");
        field(i)->setText(QStringLiteral("0"));
        w->updateProbs();
        EXPECT_FALSE(w->label("surv1base")->text().isEmpty()) << i;
        EXPECT_FALSE(w->content()->grab().isNull());
    }
}
