// The about and contact windows: their version label, their fixed contents
// and their life as single shared windows.
#include "aboutKORV.h"
#include "contactUS.h"

#include "Version.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The cases pin down how the label is built from major plus minor hundredths in the default number
// text. For example, 2 and 5 give 2.05, 2 and 10 drop the trailing zero to 2.1, 2 and 0 show no
// ".0", and 3 and 100 carry into 4.
TEST(VersionLabel, DefaultNumberTextOfMajorPlusMinorHundredths)
{
    struct Case {
        std::int32_t major, minor;
        const char* text;
    };
    const Case cases[] = {
        {2, 5, "Version: 2.05"},
        {2, 10, "Version: 2.1"},
        {2, 0, "Version: 2"},
        {1, 99, "Version: 1.99"},
        {3, 100, "Version: 4"},
    };
    // The streamed major.minor pair names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(versionLabelText(c.major, c.minor).toStdString(), c.text)
            << c.major << "." << c.minor;
}

// Each test leaves behind whichever shared windows it opened, and TearDown closes both.
class InfoWindows : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (aboutKORV* a = aboutKORV::existing())
            a->close();
        if (contactUS* c = contactUS::existing())
            c->close();
        // These tests never run an event loop. Delivering deferred deletions here makes any window
        // scheduled for deletion be destroyed before the next test asks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A multi-line label shows each line break; no carriage return reaches Qt.
void expectLines(const QLabel* label, const QStringList& lines)
{
    // Lines are compared joined by '\n', so an empty entry stands for a blank line in the label.
    EXPECT_EQ(label->text(), lines.join(QLatin1Char('\n')));
    EXPECT_FALSE(label->text().contains(QLatin1Char('\r')));
}

TEST_F(InfoWindows, AboutWindowContents)
{
    // instance() hands back a window that is already visible, without a separate show call.
    aboutKORV* a = aboutKORV::instance();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(a->size(), QSize(300, 300));
    // Equal minimum and maximum sizes are how the test confirms a fixed size. Only the maximize
    // hint is expected to be off.
    EXPECT_EQ(a->minimumSize(), a->maximumSize()); // not resizable
    EXPECT_FALSE(a->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(a->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(a->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(a->StaticText1()->text(), QStringLiteral("Corvane Heart Failure Model"));
    EXPECT_EQ(a->StaticText1()->geometry(), QRect(29, 20, 248, 32));
    EXPECT_LE(a->StaticText1()->font().pixelSize(), 18);
    // The whole name shows, whatever the font's width.
    EXPECT_LE(a->StaticText1()->fontMetrics().horizontalAdvance(a->StaticText1()->text()),
              a->StaticText1()->width());
    // The title label is disabled, so its red colour is checked in the Disabled palette group, the
    // one a disabled label draws with.
    EXPECT_FALSE(a->StaticText1()->isEnabled());
    EXPECT_EQ(a->StaticText1()->palette().color(QPalette::Disabled, QPalette::WindowText),
              QColor(0xff, 0, 0));

    EXPECT_EQ(a->StaticText2()->geometry(), QRect(30, 56, 229, 64));
    // Three line breaks mean StaticText2 shows four lines. StaticText3, with one break, shows two.
    EXPECT_EQ(a->StaticText2()->text().count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(a->StaticText2()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(a->StaticText3()->geometry(), QRect(29, 141, 239, 34));
    EXPECT_EQ(a->StaticText3()->text().count(QLatin1Char('\n')), 1);
    EXPECT_FALSE(a->StaticText2()->text().contains(QLatin1Char('\r')));
    EXPECT_FALSE(a->StaticText3()->text().contains(QLatin1Char('\r')));
    EXPECT_EQ(a->StaticText4()->text(), QStringLiteral("Visit the website at:"));
    EXPECT_EQ(a->StaticText4()->geometry(), QRect(41, 187, 139, 20));
    EXPECT_EQ(a->StaticText5()->geometry(), QRect(41, 210, 194, 20));
    EXPECT_EQ(a->PushButton1()->text(), QStringLiteral("OK"));
    EXPECT_EQ(a->PushButton1()->geometry(), QRect(210, 260, 80, 20));
    // With both flags off, the OK button never becomes the window's default button, so Enter does
    // not press it.
    EXPECT_FALSE(a->PushButton1()->isDefault());
    EXPECT_FALSE(a->PushButton1()->autoDefault());
    EXPECT_EQ(a->VersionText()->geometry(), QRect(28, 258, 84, 20));
    // The label must equal the text built from the program's version constants.
    EXPECT_EQ(a->VersionText()->text(), versionLabelText(kMajorVersion, kMinorVersion));
}

TEST_F(InfoWindows, ContactWindowContents)
{
    contactUS* c = contactUS::instance();
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(c->size(), QSize(297, 246));
    EXPECT_EQ(c->minimumSize(), c->maximumSize());
    EXPECT_FALSE(c->windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(c->StaticText1()->text(), QStringLiteral("Corvane Heart Failure Model"));
    EXPECT_EQ(c->StaticText1()->geometry(), QRect(31, 20, 248, 32));
    EXPECT_FALSE(c->StaticText1()->isEnabled());
    EXPECT_EQ(c->StaticText4()->geometry(), QRect(43, 64, 195, 48));
    // The empty middle string requires a blank line between the heading and the address line.
    expectLines(c->StaticText4(), {QStringLiteral("Visit the website at:"), QString(),
                                   QStringLiteral("https://example.org/korv")});
    EXPECT_EQ(c->StaticText5()->geometry(), QRect(43, 140, 234, 54));
    expectLines(c->StaticText5(), {QStringLiteral("Comments/Questions/Bugs?:"), QString(),
                                   QStringLiteral("email: korv@example.org")});
    EXPECT_EQ(c->PushButton1()->geometry(), QRect(181, 206, 80, 20));
}

TEST_F(InfoWindows, OneSharedWindowEach)
{
    aboutKORV* a = aboutKORV::instance();
    // The open event runs once per window: a second request reuses the window
    // as it is.
    a->VersionText()->setText(QStringLiteral("kept"));
    // The same pointer comes back. The "kept" text surviving shows that the window's opening setup
    // did not run again.
    EXPECT_EQ(aboutKORV::instance(), a);
    EXPECT_EQ(a->VersionText()->text(), QStringLiteral("kept"));

    contactUS* c = contactUS::instance();
    EXPECT_EQ(contactUS::instance(), c);
    // Only one about window exists among the top-level widgets, not a second hidden copy.
    EXPECT_EQ(QApplication::topLevelWidgets().count(a), 1);
}

TEST_F(InfoWindows, OkClosesOnlyItsOwnWindow)
{
    aboutKORV* a = aboutKORV::instance();
    contactUS* c = contactUS::instance();
    // A QPointer becomes null once its object is destroyed, which lets the test observe the
    // deletion.
    QPointer<aboutKORV> oldAbout = a;

    QTest::mouseClick(a->PushButton1(), Qt::LeftButton);
    // existing() is already null after the click, while the destruction itself waits for the
    // posted deferred delete.
    EXPECT_EQ(aboutKORV::existing(), nullptr);
    EXPECT_EQ(contactUS::existing(), c);
    EXPECT_TRUE(c->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldAbout.isNull());

    // The next request builds a fresh about window with its version again.
    aboutKORV* fresh = aboutKORV::instance();
    // A window built after the old one is destroyed runs its setup again and shows the version
    // text.
    EXPECT_EQ(fresh->VersionText()->text(), versionLabelText(kMajorVersion, kMinorVersion));

    QTest::mouseClick(c->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(contactUS::existing(), nullptr);
    // Closing the contact window leaves the fresh about window open and visible.
    EXPECT_EQ(aboutKORV::existing(), fresh);
    EXPECT_TRUE(fresh->isVisible());
}

} // namespace
