// The calculator window's open and close sequences with the preferences file:
// the units come from the file before the default patient loads, and every
// close writes the file and quits, also when the file cannot be written.
//
// The tests run with QStandardPaths' test mode on, so the preferences folder is
// the test-only one under ~/.qttest and the real user's folder is never
// touched; the fixture removes the file there before and after each test.

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>

#include "CalculatorWindow.h"
#include "NumVal.h"
#include "NumberText.h"
#include "PreferencesFile.h"
#include "TestFiles.h"
#include "Version.h"

namespace {

void removePreferences()
{
    const QString path = preferencesFilePath();
    ASSERT_FALSE(path.isEmpty());
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

class OpenCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CalculatorWindow::destroyInstance();
        removePreferences();
        path = preferencesFilePath();
    }
    void TearDown() override
    {
        CalculatorWindow::destroyInstance();
        removePreferences();
    }

    CalculatorWindow* open()
    {
        w = CalculatorWindow::instance();
        return w;
    }

    // Closes the window from inside a running event loop, as the user's close
    // box does, with `duringClose` wrapped around the close. Returns the loop's
    // exit code: 0 when the close sequence quit the program, -1 when nothing
    // quit it (a guard against hanging, not a measure of time).
    int closeAndRun(const std::function<void(const std::function<void()>&)>& duringClose = {})
    {
        const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
        // Only the close sequence may end the loop, not the last window going.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        CalculatorWindow* window = w;
        QTimer::singleShot(0, window, [window, &duringClose] {
            const auto close = [window] { window->close(); };
            if (duringClose)
                duringClose(close);
            else
                close();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        guard.start(10000);
        const int code = QCoreApplication::exec();
        guard.stop();
        QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
        // The closed window deletes itself; let that happen now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = nullptr;
        return code;
    }

    QString caption(const char* name) const { return w->label(name)->text(); }
    QString text(int i) const { return w->numVal(i)->text(); }
    std::string resultTexts() const
    {
        QStringList texts;
        for (const char* name : {"surv1year", "surv2year", "surv5year", "mort1year", "mort2year", "mort5year",
                                 "medsurv"})
            texts << caption(name);
        return texts.join(QLatin1Char(' ')).toStdString();
    }

    QString path;
    CalculatorWindow* w = nullptr;
};

const QString kLbs = QStringLiteral("Weight (lbs):");
const QString kHgbSI = QStringLiteral("Hgb (g/L):");
const QString kUaSI = QStringLiteral("Uric Acid (\u00b5mol/L):");
const QString kTcSI = QStringLiteral("Total Chol (mmol/L):");

void expectKilogramsAndAmericanUnits(const CalculatorWindow* w)
{
    EXPECT_TRUE(w->KG);
    EXPECT_FALSE(w->SI);
    EXPECT_EQ(w->label("weightLabel")->text(), QStringLiteral("Weight (kg):"));
    EXPECT_EQ(w->label("hgbLabel")->text(), QStringLiteral("Hgb (g/dL):"));
    EXPECT_EQ(w->label("uaLabel")->text(), QStringLiteral("Uric Acid (mg/dL):"));
    EXPECT_EQ(w->label("tcLabel")->text(), QStringLiteral("Total Chol (mg/dL):"));
    for (int i : {1, 9, 11, 12})
        EXPECT_EQ(w->ValueIndex[i], i) << "field " << i;
    EXPECT_EQ(w->numVal(1)->text(), QStringLiteral("80"));
    EXPECT_EQ(w->numVal(9)->text(), QStringLiteral("13.9"));
    EXPECT_EQ(w->numVal(11)->text(), QStringLiteral("6.5"));
    EXPECT_EQ(w->numVal(12)->text(), QStringLiteral("206"));
    EXPECT_FALSE(w->label("surv1year")->text().isEmpty());
}

TEST_F(OpenCloseTest, FirstRunOpensInKilogramsAndAmericanUnitsAndCloseWritesTheFile)
{
    ASSERT_FALSE(QFileInfo::exists(path));
    open();
    expectKilogramsAndAmericanUnits(w);
    EXPECT_FALSE(w->instructionStr.isEmpty());
    EXPECT_FALSE(w->backgroundStr.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path)) << "opening must not write the file";

    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(closeAndRun(), 0);
    const QList<QByteArray> lines = fileContent(path).split('\n');
    ASSERT_EQ(lines.size(), 5) << "exactly four lines, each ended";
    EXPECT_EQ(lines[0], QByteArray::fromStdString(korv::defaultNumberText(versionNumber())));
    EXPECT_EQ(lines[1], today.toUtf8());
    EXPECT_EQ(lines[2], "True");
    EXPECT_EQ(lines[3], "False");
    EXPECT_EQ(lines[4], "");
}

TEST_F(OpenCloseTest, PoundsAndSIUnitsSurviveCloseAndOpen)
{
    open();
    const std::string results = resultTexts();
    // As the Prefs window leaves them.
    w->KG = false;
    w->SI = true;
    EXPECT_EQ(closeAndRun(), 0);
    const QList<QByteArray> lines = fileContent(path).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], "False");
    EXPECT_EQ(lines[3], "True");

    open();
    EXPECT_FALSE(w->KG);
    EXPECT_TRUE(w->SI);
    EXPECT_EQ(caption("weightLabel"), kLbs);
    EXPECT_EQ(caption("hgbLabel"), kHgbSI);
    EXPECT_EQ(caption("uaLabel"), kUaSI);
    EXPECT_EQ(caption("tcLabel"), kTcSI);
    EXPECT_NE(w->ValueIndex[1], 1);
    EXPECT_NE(w->ValueIndex[9], 9);
    // The default patient came in the stored units, so the units were in
    // force before the defaults loaded.
    EXPECT_EQ(text(1), QStringLiteral("176"));
    EXPECT_EQ(text(9), QStringLiteral("139"));
    EXPECT_EQ(text(11), QStringLiteral("385"));
    EXPECT_EQ(text(12), QStringLiteral("5.3"));
    // The first computation read the fields in the units now in force: the
    // same patient, so the same results.
    EXPECT_EQ(resultTexts(), results);

    // Closing without a change writes the file again, with the same units.
    EXPECT_EQ(closeAndRun(), 0);
    const QList<QByteArray> again = fileContent(path).split('\n');
    ASSERT_EQ(again.size(), 5);
    EXPECT_EQ(again[2], "False");
    EXPECT_EQ(again[3], "True");
}

TEST_F(OpenCloseTest, UnusableFileOpensWithTheDefaults)
{
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"garbage lines", [](const QString& p) { return writeBytes(p, "\x01\xff\nnot a date\nmaybe\n42\n"); }},
        {"empty file", [](const QString& p) { return writeBytes(p, ""); }},
        {"directory in place of the file", [](const QString& p) { return QDir().mkpath(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorWindow::destroyInstance();
        removePreferences();
        ASSERT_TRUE(c.make(path));
        open();
        expectKilogramsAndAmericanUnits(w);
    }
}

TEST_F(OpenCloseTest, FailedSaveStillQuitsAndKeepsTheOldFile)
{
    const QByteArray old = "1.02\nold date\nFalse\nTrue\n";
    ASSERT_TRUE(writeBytes(path, old));
    open();
    EXPECT_FALSE(w->KG);
    EXPECT_TRUE(w->SI);
    w->KG = true;
    w->SI = false;

    // A file-size limit of zero makes the save fail for any user, root included,
    // as a full disk would. (It would also stop a captured stderr, so the
    // report is checked in the next test.)
    const int code = closeAndRun([](const std::function<void()>& close) {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        close();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileContent(path), old);
}

TEST_F(OpenCloseTest, DirectoryInPlaceOfTheFileStillQuits)
{
    ASSERT_TRUE(QDir().mkpath(path));
    open();
    testing::internal::CaptureStderr();
    const int code = closeAndRun();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
