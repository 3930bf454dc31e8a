// Every control as the design table gives it: place and size in window
// pixels, text size and weight, visibility and wrapping; and the keyboard
// order across the whole window.
#include <QApplication>
#include <QFontMetrics>

#include <string>
#include <vector>

#include "ControlTable.h"
#include "DesignFont.h"
#include "WindowFixture.h"

namespace {
QString nameOf(const ControlDesign& row)
{
    return row.index == kNoIndex ? QString::fromLatin1(row.name)
                                 : QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(row.index);
}
} // namespace

TEST_F(WindowTest, EveryControlAtItsDesignGeometryAndFont)
{
    const bool designFace = designFaceInstalled();
    const QString family = designFace ? designFamily() : QApplication::font().family();
    for (const ControlDesign& row : kControlTable) {
        const QString name = nameOf(row);
        const QWidget* c = w->control(name.toLatin1().constData());
        ASSERT_NE(c, nullptr) << qPrintable(name);
        EXPECT_EQ(c->mapTo(w->content(), QPoint(0, 0)), QPoint(row.left, row.top)) << qPrintable(name);
        EXPECT_EQ(c->size(), QSize(row.width, row.height)) << qPrintable(name);
        EXPECT_EQ(c->isVisibleTo(w), !(row.flags & kHidden)) << qPrintable(name);
        if (auto* l = qobject_cast<const QLabel*>(c)) {
            EXPECT_EQ(l->wordWrap(), (row.flags & kMultiline) != 0) << qPrintable(name);
        }
        if (row.textSize == kNoText)
            continue;
        const QFont f = c->font();
        EXPECT_EQ(f.family(), family) << qPrintable(name);
        if (designFace) {
            // In the face the layout was made for, every caption fits at its
            // design size.
            EXPECT_EQ(f.pixelSize(), row.textSize) << qPrintable(name);
        } else {
            // In another face a caption too wide for its control comes down
            // by at most three pixels; nothing grows.
            EXPECT_LE(f.pixelSize(), row.textSize) << qPrintable(name);
            EXPECT_GE(f.pixelSize(), row.textSize - 3) << qPrintable(name);
        }
        EXPECT_EQ(f.bold(), row.bold) << qPrintable(name);
        EXPECT_FALSE(f.italic()) << qPrintable(name);
        EXPECT_FALSE(f.underline()) << qPrintable(name);
    }
}

TEST_F(WindowTest, RowCaptionsEndLeftOfTheResultBoxes)
{
    if (!designFaceInstalled())
        GTEST_SKIP() << "the layout's face is not installed";
    // "Mean life expectancy" wraps inside a label that reaches into the
    // Baseline box: its words must end before the box's frame.
    const QLabel* caption = w->label("StaticText22");
    const QWidget* box = w->control("GroupBox4");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(box, nullptr);
    const QRect text = QFontMetrics(caption->font())
                           .boundingRect(QRect(QPoint(0, 0), caption->size()), Qt::TextWordWrap, caption->text());
    EXPECT_LE(text.height(), caption->height());
    EXPECT_LT(caption->x() + text.width(), box->x());
}

TEST_F(WindowTest, KeyboardOrderFollowsTheTabIndexOfEachParent)
{
    // The window's controls by their tab index, a group box's radio buttons
    // in the group box's place; arrows, labels and frames take no focus.
    const std::vector<std::string> expected{
        "acei", "bblocker", "arb", "statin", "allopurinol", "spironolactone", "gender", "chfclass",
        "NumVal(1)", "NumVal(2)", "NumVal(3)", "NumVal(11)", "NumVal(10)", "NumVal(9)", "NumVal(12)",
        "NumVal(13)", "none", "biv", "icd", "bivicd", "ischemic", "NumVal(6)", "NumVal(5)", "NumVal(8)",
        "NumVal(7)", "NumVal(4)", "NumVal(0)", "newacei", "newbblocker", "newarb", "newstatin",
        "newspironolactone", "newnone", "newbiv", "newicd", "newbivicd", "lvad", "defaults", "longQRS", "LBBB",
        "lasixIV", "bumexIV", "demadexIV", "chlorotzIV", "devSupport", "pressors", "NumVal(18)"};
    std::vector<std::string> seen;
    QWidget* start = w->control("acei");
    QWidget* x = start;
    do {
        if (x->focusPolicy() & Qt::TabFocus)
            seen.push_back(x->objectName().toStdString());
        x = x->nextInFocusChain();
    } while (x != start && seen.size() < 200);
    EXPECT_EQ(seen, expected);
}
