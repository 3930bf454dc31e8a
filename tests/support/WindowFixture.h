/*
 * Each test gets a calculator window built after any earlier one is destroyed and the preferences
 * file is deleted, and drives it as a user would: mouse clicks, menu choices by arrow keys, typed
 * text ended with Return, and spinner arrow clicks.
 */
#pragma once
// A fresh calculator window per test, with no preferences file left over from
// an earlier test (the preferences folder is the test-mode one).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "CalculatorWindow.h"
#include "NumVal.h"
#include "PreferencesFile.h"
#include "Spinner.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CalculatorWindow::destroyInstance();
        const QString path = preferencesFilePath();
        // An empty path leaves nothing to remove.
        if (!path.isEmpty())
            QFile::remove(path);
        w = CalculatorWindow::instance();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { CalculatorWindow::destroyInstance(); }

    NumVal* field(int i) const { return w->numVal(i); }
    QString text(int i) const { return w->numVal(i)->text(); }
    QString labelText(const char* name) const { return w->label(name)->text(); }
    bool on(const char* name) const { return w->button(name)->isChecked(); }

    void click(const char* name) const
    {
        QAbstractButton* b = w->button(name);
        // The click lands 6 pixels in from the left edge at half height, not at the button's
        // centre.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // A user's choice in a pop-up menu, as the keyboard makes it.
    void choose(const char* name, int index) const
    {
        QComboBox* c = w->popupMenu(name);
        c->setFocus();
        // The guard caps both loops together at ten key presses, so a menu that never reaches the
        // index cannot hang the test; from index 0, choosing 3 takes three Down presses.
        int guard = 10;
        while (c->currentIndex() < index && guard--)
            QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > index && guard--)
            QTest::keyClick(c, Qt::Key_Up);
    }
    void typeAndReturn(int i, const QString& t) const
    {
        // The text is set directly, and only the Return key goes through a real key event.
        field(i)->setText(t);
        QTest::keyClick(field(i), Qt::Key_Return);
    }
    void up(int i) const { QTest::mouseClick(w->spinner(i), Qt::LeftButton, {}, w->spinner(i)->upPoint()); }
    void down(int i) const { QTest::mouseClick(w->spinner(i), Qt::LeftButton, {}, w->spinner(i)->downPoint()); }

    CalculatorWindow* w = nullptr;
};
