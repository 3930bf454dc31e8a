/*
 * Checks the two help texts by their shape rather than their full wording: how many paragraphs
 * there are, how long they are, how they are joined by empty lines, how they open, the disclaimer
 * that ends the background text, and the order of the validation cohorts. Both texts must hold
 * only printable ASCII and line feeds.
 */
#include "HelpTexts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Accepts only code units from space through tilde, plus the line feed, so a tab, a carriage
// return or any non-ASCII character such as a curly quote fails.
bool isPlainAscii(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0x7E || (u < 0x20 && u != u'\n'))
            return false;
    }
    return true;
}

} // namespace

TEST(HelpTexts, InstructionTextIsTheSixParagraphsJoinedByEmptyLines)
{
    const QString text = buildInstructionText();
    // The six paragraph lengths below add up to 895 (68+168+77+107+297+178), and five joins of two
    // line feeds each add 10.
    EXPECT_EQ(text.size(), 895 + 10);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 10);
    EXPECT_TRUE(text.startsWith(QLatin1String("Enter the appropriate")));
    EXPECT_TRUE(text.endsWith(QLatin1String("you have chosen.")));
    EXPECT_TRUE(isPlainAscii(text));

    // Splitting on the empty-line join must give back exactly the six paragraphs, and none of them
    // may hold a line feed of its own.
    const QStringList paragraphs = text.split(QLatin1String("\n\n"));
    ASSERT_EQ(paragraphs.size(), 6);
    const int lengths[6] = {68, 168, 77, 107, 297, 178};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(paragraphs[i].size(), lengths[i]) << "paragraph " << i + 1;
        EXPECT_FALSE(paragraphs[i].contains(QLatin1Char('\n'))) << "paragraph " << i + 1;
    }
    // Edge blanks belong to the paragraphs and survive the joins.
    EXPECT_TRUE(text.contains(QLatin1String("for the patient. \n\nChoose")));
    EXPECT_TRUE(text.contains(QLatin1String("you will get a warning.\n\n The value on the left")));
}

TEST(HelpTexts, BackgroundTextHasFiveParagraphsAndTheDisclaimer)
{
    const QString text = buildBackgroundText();
    // Five joins of two line feeds between six parts make 10. The eleventh is the single line feed
    // between the DISCLAIMER heading and its text.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 11);
    EXPECT_FALSE(text.startsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(isPlainAscii(text));

    const QStringList parts = text.split(QLatin1String("\n\n"));
    ASSERT_EQ(parts.size(), 6);
    const char* const openings[5] = {
        "Previous heart failure risk models stratify patients into three risk groups",
        "The Corvane Heart Failure Model was derived by retrospectively investigating predictors of survival",
        "Life saving medications and devices that could not be tested in the PRAISE1 database",
        "This model was then prospectively validated using data from",
        "This program allows you to enter a patient's baseline information and additional therapies you are considering.",
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(parts[i].startsWith(QLatin1String(openings[i]))) << "paragraph " << i + 1;
        EXPECT_FALSE(parts[i].contains(QLatin1Char('\n'))) << "paragraph " << i + 1;
    }
    EXPECT_TRUE(parts[0].endsWith(QLatin1Char(' ')));

    // The heading stands alone directly above the disclaimer, after an empty line.
    const QStringList disclaimer = parts[5].split(QLatin1Char('\n'));
    ASSERT_EQ(disclaimer.size(), 2);
    EXPECT_EQ(disclaimer[0], QLatin1String("DISCLAIMER"));
    const QString& last = disclaimer[1];
    EXPECT_TRUE(last.startsWith(QLatin1String(
        " The intended audience for the KORV is physicians knowledgeable in cardiac medicine ('User').")));
    // It closes with one sentence in capitals.
    const int lastSentence = last.lastIndexOf(QLatin1String(". ")) + 2;
    const QString closing = last.mid(lastSentence);
    EXPECT_EQ(closing, closing.toUpper());
    for (const char* word : {"REPRESENTATIONS", "WARRANTIES", "ACCURACY", "VALIDITY", "COMPLETENESS",
                             "AVAILABILITY"})
        EXPECT_TRUE(closing.contains(QLatin1String(word))) << word;
}

TEST(HelpTexts, ValidationCohortsAreListedInOrder)
{
    const QString text = buildBackgroundText();
    // Each search starts at the previous match, so a cohort found only before the one listed above
    // it fails EXPECT_GE. A missing cohort (-1) fails too but leaves from unchanged, so the rest
    // are still checked.
    int from = 0;
    for (const char* cohort : {"ELITE2 (2,987 subjects", "Harrowdale Depression Cohort (150 patients",
                               "Val-HeFT (5,009 patients", "Italian CHF Registry (872 patients",
                               "RENAISSANCE (925 patients"}) {
        const int at = text.indexOf(QLatin1String(cohort), from);
        EXPECT_GE(at, from) << cohort;
        if (at >= 0)
            from = at;
    }
}
