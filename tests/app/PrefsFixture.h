#pragma once
// A fresh calculator window per test, without a preferences file left over
// from an earlier test, and the Prefs window closed after each test.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "CalculatorWindow.h"
#include "WindowFixture.h"
#include "NumVal.h"
#include "PreferencesFile.h"
#include "Prefs.h"

#include <QLabel>

#include <array>

// What unit switching may touch in the calculator window: the four
// convertible fields' texts, captions and unit rows, the typed age, and the
// integer results the chart draws.
struct FieldSnapshot {
    static constexpr int kFields[4] = {1, 9, 11, 12};
    static constexpr const char* kCaptionLabels[4] = {"weightLabel", "hgbLabel", "uaLabel", "tcLabel"};
    std::array<QString, 4> text, caption;
    std::array<int, 4> valueIndex{};
    QString age;
    std::array<int, 14> results{};
    bool operator==(const FieldSnapshot& o) const
    {
        return text == o.text && caption == o.caption && valueIndex == o.valueIndex && age == o.age
            && results == o.results;
    }
};

inline std::array<int, 14> results(const CalculatorWindow* w)
{
    return {w->mort1int, w->mort2int, w->mort3int, w->mort4int, w->mort5int, w->mort25int, w->mort50int,
            w->mort1comp, w->mort2comp, w->mort3comp, w->mort4comp, w->mort5comp, w->mort25comp, w->mort50comp};
}

inline FieldSnapshot snapshot(const CalculatorWindow* w)
{
    FieldSnapshot s;
    for (int k = 0; k < 4; ++k) {
        s.text[k] = w->numVal(FieldSnapshot::kFields[k])->text();
        s.caption[k] = w->label(FieldSnapshot::kCaptionLabels[k])->text();
        s.valueIndex[k] = w->ValueIndex[FieldSnapshot::kFields[k]];
    }
    s.age = w->numVal(0)->text();
    s.results = results(w);
    return s;
}

class PrefsTest : public WindowTest {
protected:
    void TearDown() override
    {
        closePrefs();
        WindowTest::TearDown();
    }

    // The close box.
    static void closePrefs()
    {
        if (Prefs* p = Prefs::existing())
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Opens the Prefs window, chooses the units and presses OK.
    static void pressOK(bool kg, bool si)
    {
        Prefs* p = Prefs::instance();
        click(kg ? p->useKG() : p->useLbs());
        click(si ? p->useSI() : p->useAm());
        click(p->PrefsOK());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

};
