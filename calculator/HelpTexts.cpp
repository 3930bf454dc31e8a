/*
 * Builds the two help texts from fixed ASCII paragraphs. The instruction text is its paragraphs
 * joined by an empty line. The background text is its paragraphs joined the same way, then an
 * empty line, the disclaimer heading on its own line and the disclaimer paragraph. joinParagraphs
 * puts separators only between paragraphs, so neither text begins or ends with a line break. Each
 * call builds a fresh QString; nothing is cached.
 */
#include "HelpTexts.h"

#include <QStringList>

// Both texts use "\n" as their line ending, the native one on the platforms we
// build for; the text viewer shows each as a line break. Paragraphs are
// separated by an empty line. Blanks at paragraph edges are part of the
// paragraphs and are kept as they are. Every character is plain ASCII.

namespace {

// Every separator in both texts is built from this one line ending, so changing it changes the
// spacing of both.
const char* const kLineEnd = "\n";

// Entries show in array order. Adjacent literals inside one entry join into a single paragraph, so
// only a comma between entries starts a new paragraph.
const char* const kInstructionParagraphs[] = {
    "Enter the appropriate current clinical information for the patient. ",
    "Choose the medications that the patient is currently taking in the middle section. "
    "In the lower section, enter the medications that you are planning to add or continue.",
    "Enter the current total daily diuretic doses that the patient is on, in mg/d.",
    "Enter the current laboratory values for the patient. "
    "If you do not know the value, leave the default value.",
    "Enter any current devices that the patient has in the middle section. "
    "In the lower section you may enter any changes in implanted device that is planned. "
    "Note that some devices are not indicated based on current guidelines, and if you choose "
    "a device that is not indicated, you will get a warning.",
    " The value on the left represents the outcome with baseline values and treatments, "
    "and the value on the right represents what will happen with the new treatments you have chosen.",
};

// The same rules apply here. buildBackgroundText adds the disclaimer after the last of these
// paragraphs, which therefore needs no trailing line break.
const char* const kBackgroundParagraphs[] = {
    "Previous heart failure risk models stratify patients into three risk groups "
    "according to their peak oxygen consumption (VO2). An individualized estimate of "
    "survival in heart failure that takes the patient's medications and devices into "
    "account has not been reported. ",
    "The Corvane Heart Failure Model was derived by retrospectively investigating predictors "
    "of survival in 1,125 HF patients in PRAISE1 (NYHA 3B-4, EF<30%, amlodipine vs. placebo, "
    "403 deaths). A stepwise Cox proportional hazard model identified the following "
    "significant predictors of individual survival: age, gender, ischemic etiology, NYHA, "
    "ejection fraction, systolic blood pressure, K-sparing diuretic use, statin use, "
    "allopurinol use, hemoglobin, % lymphocyte count, uric acid, sodium, cholesterol and "
    "diuretic dose/kg.",
    "Life saving medications and devices that could not be tested in the PRAISE1 database "
    "were added to the model so that it can be used in diverse heart failure populations: "
    "medications such as ACEI, ARB, beta blockers and aldosterone blockers, and devices such "
    "as ICDs, BiV pacemakers, BiV ICDs and left ventricular assist devices (LVAD).",
    "This model was then prospectively validated using data from five cohorts: ELITE2 "
    "(2,987 subjects, NYHA 2-4, EF<=40%, captopril vs. losartan); the University of "
    "Harrowdale Depression Cohort (150 patients, NYHA 1-4); Val-HeFT (5,009 patients, NYHA "
    "class 2-4, EF <= 40%, valsartan vs. placebo); the Italian CHF Registry (872 patients, "
    "NYHA class 1-4, any EF, general cardiology practice); and RENAISSANCE (925 patients, "
    "NYHA class 2-4, EF <=30%, etanercept vs. placebo).",
    "This program allows you to enter a patient's baseline information and additional "
    "therapies you are considering. It calculates the average outcomes (mortality, survival "
    "and mean life years of survival) for the patient's baseline characteristics and "
    "treatments, and the average outcomes if the therapies you have chosen are implemented.",
};

// Printed on its own line directly above the disclaimer paragraph, with no empty line between the
// two.
const char* const kDisclaimerHeading = "DISCLAIMER";

const char* const kDisclaimerParagraph =
    " The intended audience for the KORV is physicians knowledgeable in cardiac medicine "
    "('User'). The information the KORV provides is a supplement to, and not a substitute "
    "for, the knowledge, expertise, skill and professional judgment of the physician User. "
    "Nothing the KORV provides indicates that any particular outcome, treatment or "
    "treatment combination is safe, appropriate or effective in a given patient. The KORV "
    "was constructed from past data trends of research studies and may not predict the "
    "risks of a given patient. The User acknowledges that the KORV is solely an information "
    "resource for physicians, provided 'As Is' by its makers as a research courtesy. "
    "THE MAKERS OF THE KORV MAKE NO REPRESENTATIONS OR WARRANTIES OF ANY KIND REGARDING THE "
    "ACCURACY, VALIDITY, COMPLETENESS OR AVAILABILITY OF THE INFORMATION IN THE KORV.";

// N is deduced from the array, so adding or removing a paragraph needs no count to change. For
// example, three paragraphs A, B and C give A, "\n\n", B, "\n\n", C: two separators and no
// trailing one.
template <std::size_t N>
QString joinParagraphs(const char* const (&paragraphs)[N])
{
    // Two line ends make the empty line between paragraphs. QLatin1String reads the bytes as
    // Latin-1, which matches ASCII for every character here.
    const QString separator = QLatin1String(kLineEnd) + QLatin1String(kLineEnd);
    QString text;
    for (std::size_t i = 0; i < N; ++i) {
        // The separator is skipped before the first paragraph, so the text starts with that
        // paragraph's own first character, a blank included.
        if (i > 0)
            text += separator;
        text += QLatin1String(paragraphs[i]);
    }
    return text;
}

} // namespace

QString buildInstructionText() { return joinParagraphs(kInstructionParagraphs); }

QString buildBackgroundText()
{
    QString text = joinParagraphs(kBackgroundParagraphs);
    // The same two line ends as between paragraphs, so the heading is set off like a paragraph of
    // its own.
    text += QLatin1String(kLineEnd);
    text += QLatin1String(kLineEnd);
    text += QLatin1String(kDisclaimerHeading);
    // Only one line end here, so the heading and its paragraph sit on adjacent lines.
    text += QLatin1String(kLineEnd);
    text += QLatin1String(kDisclaimerParagraph);
    return text;
}
