// Start-up when the toolkit cannot start a window system: the reason it gave,
// in one line of the program's own, and status 1 instead of an abort; and a
// window system that does start is not refused.
#include "StartupMessages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

const QString kGeneralFailure = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n");

QProcessEnvironment displayEnvironment(const char* display, const char* wayland)
{
    QProcessEnvironment env;
    if (display)
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    if (wayland)
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(wayland));
    return env;
}

TEST(StartupFailure, LineNamesTheReasonTheToolkitGave)
{
    const ToolkitMessage xcb{QStringLiteral("qt.qpa.xcb"), QStringLiteral("could not connect to display :987")};
    const ToolkitMessage xcbLoad{QStringLiteral("qt.qpa.plugin"),
                                 QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though "
                                                "it was found.")};
    const ToolkitMessage notFound{QStringLiteral("qt.qpa.plugin"),
                                  QStringLiteral("Could not find the Qt platform plugin \"nosuch\" in \"\"")};
    const ToolkitMessage wayland{QStringLiteral("qt.qpa.wayland"),
                                 QStringLiteral("Failed to create wl_display (No such file or directory)")};
    const ToolkitMessage unrelated{QStringLiteral("default"),
                                   QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")};
    struct Case {
        const char* name;
        QList<ToolkitMessage> earlier;
        QString fatal;
        const char* display;
        const char* wayland;
        const char* line;
    };
    const Case cases[] = {
        {"the plug-in's own reason, not the loader's", {unrelated, xcb, xcbLoad}, kGeneralFailure, ":987", nullptr,
         "korv: cannot show a window: could not connect to display :987"},
        {"only the loader spoke", {notFound}, kGeneralFailure, ":0", nullptr,
         "korv: cannot show a window: Could not find the Qt platform plugin \"nosuch\" in \"\""},
        {"two plug-ins tried, each reason once", {xcb, xcbLoad, wayland, xcb}, kGeneralFailure, ":987", nullptr,
         "korv: cannot show a window: could not connect to display :987; "
         "Failed to create wl_display (No such file or directory)"},
        {"nothing said before the general failure", {unrelated}, kGeneralFailure, ":0", nullptr,
         "korv: cannot show a window: no window-system plug-in could be started"},
        {"a fatal message of a plug-in's own", {unrelated}, QStringLiteral("Could not find DRM device!"), ":0",
         nullptr, "korv: cannot show a window: Could not find DRM device!"},
        {"its first line only", {}, QStringLiteral("\n  Cannot create window: no screens available\nmore\n"), ":0",
         nullptr, "korv: cannot show a window: Cannot create window: no screens available"},
        {"an empty fatal message", {}, QString(), ":0", nullptr,
         "korv: cannot show a window: the toolkit gave no reason"},
        {"no display named",
         {{QStringLiteral("qt.qpa.xcb"), QStringLiteral("could not connect to display ")}, xcbLoad},
         kGeneralFailure, nullptr, "",
         "korv: cannot show a window: could not connect to display (DISPLAY and WAYLAND_DISPLAY are unset)"},
        {"only a Wayland display named", {wayland}, kGeneralFailure, nullptr, "wayland-0",
         "korv: cannot show a window: Failed to create wl_display (No such file or directory)"},
        // The hint is for a plug-in that could not reach its display server.
        {"no display named, a plug-in missing", {notFound}, kGeneralFailure, nullptr, nullptr,
         "korv: cannot show a window: Could not find the Qt platform plugin \"nosuch\" in \"\""},
        {"no display named, a plug-in's own fatal message", {}, QStringLiteral("Could not find DRM device!"),
         nullptr, nullptr, "korv: cannot show a window: Could not find DRM device!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowSystemFailureLine(c.earlier, c.fatal, displayEnvironment(c.display, c.wayland)),
                  QString::fromUtf8(c.line))
            << c.name;
}

// ---- The program itself ----

// A guard against a program that hangs, not a measure of time.
constexpr int kGuard = 30000;

// An X display number with no server's socket on this machine.
QString displayWithoutServer()
{
    int n = 987;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

// The test's environment without any display or window-system choice, with a
// home, a preferences folder and a runtime folder of the test's own (the
// temporary folder is the user's alone, as a runtime folder must be).
QProcessEnvironment bareEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS", "QT_MESSAGE_PATTERN"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

void startProgram(QProcess& korv, const QTemporaryDir& home, const QProcessEnvironment& env,
                  const QStringList& arguments, const QString& program = QStringLiteral(KORV_PROGRAM))
{
    korv.setProcessEnvironment(env);
    korv.setWorkingDirectory(home.path());
#ifdef Q_OS_UNIX
    // A process the toolkit aborts leaves no core file behind.
    korv.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
#endif
    korv.start(program, arguments);
}

// The bare environment with these variables added.
using Variables = QList<QPair<QString, QString>>;
QProcessEnvironment environmentWith(const QTemporaryDir& home, const Variables& variables)
{
    QProcessEnvironment env = bareEnvironment(home);
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    return env;
}

// Runs a program to its end; false, and the test fails, when it does not
// start or does not end (it is then killed).
bool runToEnd(QProcess& process, const QTemporaryDir& home, const QProcessEnvironment& env,
              const QStringList& arguments, const std::string& what,
              const QString& program = QStringLiteral(KORV_PROGRAM))
{
    startProgram(process, home, env, arguments, program);
    if (!process.waitForStarted(kGuard)) {
        ADD_FAILURE() << what << ": " << qPrintable(process.errorString());
        return false;
    }
    if (process.waitForFinished(kGuard))
        return true;
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << what << ": the program did not end";
    return false;
}

TEST(StartupFailure, ProgramSaysWhyInOneLineAndEndsWithStatusOne)
{
    const QString noServer = displayWithoutServer();
    struct Case {
        const char* name;
        QStringList arguments;
        Variables variables;
        QString reason;  // what the line must contain after the program's words
        bool unsetHint;  // the line ends by saying that no display is named
    };
    const Case cases[] = {
        {"a display without a server", {}, {{"DISPLAY", noServer}},
         QStringLiteral("could not connect to display ") + noServer, false},
        {"a host name that does not resolve", {}, {{"DISPLAY", "nosuchhost.invalid:0"}},
         QStringLiteral("could not connect to display nosuchhost.invalid:0"), false},
        {"no display named", {}, {}, QStringLiteral("could not connect to display"), true},
        {"a window system without its plug-in", {}, {{"QT_QPA_PLATFORM", "nosuch"}},
         QStringLiteral("Qt platform plugin \"nosuch\""), false},
        {"the same by argument", {"-platform", "nosuch"}, {{"DISPLAY", noServer}},
         QStringLiteral("Qt platform plugin \"nosuch\""), false},
        // Counts of fatal messages that start-up does not reach change nothing.
        {"a display without a server, fatal messages counted", {},
         {{"DISPLAY", noServer}, {"QT_FATAL_WARNINGS", "100"}, {"QT_FATAL_CRITICALS", "1"}},
         QStringLiteral("could not connect to display ") + noServer, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QProcessEnvironment env = environmentWith(home, c.variables);
        QProcess korv;
        if (!runToEnd(korv, home, env, c.arguments, c.name))
            continue;
        EXPECT_EQ(korv.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(korv.exitCode(), 1) << c.name;
        const QString err = QString::fromLocal8Bit(korv.readAllStandardError());
        EXPECT_TRUE(korv.readAllStandardOutput().isEmpty()) << c.name;
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << c.name << ": " << qPrintable(err);
        EXPECT_TRUE(err.endsWith(QLatin1Char('\n'))) << c.name;
        EXPECT_TRUE(err.startsWith(QStringLiteral("korv: cannot show a window: "))) << c.name << ": " << qPrintable(err);
        EXPECT_TRUE(err.contains(c.reason)) << c.name << ": " << qPrintable(err);
        EXPECT_EQ(err.trimmed().endsWith(QStringLiteral("(DISPLAY and WAYLAND_DISPLAY are unset)")), c.unsetHint)
            << c.name << ": " << qPrintable(err);
        // Nothing was written: the preferences file is saved only at close.
        EXPECT_FALSE(QFile::exists(QDir(env.value(QStringLiteral("XDG_CONFIG_HOME"))).filePath(QStringLiteral("KORV"))))
            << c.name;
    }
}

// The toolkit aborts after the message that QT_FATAL_WARNINGS or
// QT_FATAL_CRITICALS makes fatal. Whatever start-up held back until then, and
// that message, must be on the standard error first, exactly as when nothing
// is held back: the small program gives the same messages both ways, and the
// toolkit's own handling is the measure.
TEST(StartupFailure, MessagesHeldBackReachTheHandlerBeforeTheToolkitAborts)
{
    // 13 warnings (one of them of a category of its own) and 4 critical
    // messages, mixed.
    const QString sequence = QStringLiteral("dicwWcwwcwwwwwwwwwcc");
    struct Case {
        const char* warnings;   // QT_FATAL_WARNINGS, or unset
        const char* criticals;  // QT_FATAL_CRITICALS, or unset
        bool aborts;            // the toolkit aborts on one of the messages
    };
    const Case cases[] = {
        {nullptr, nullptr, false}, {"1", nullptr, true},   {"3", nullptr, true},  {nullptr, "2", true},
        {"4", "1", true},          {"2", "3", true},       {"0", "0", false},     {"", "", false},
        {"-1", "-1", false},       {"abc", nullptr, true}, {"0x3", nullptr, true}, {"010", nullptr, true},
        {"99", "99", false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("QT_FATAL_WARNINGS=") + (c.warnings ? c.warnings : "(unset)")
                                 + " QT_FATAL_CRITICALS=" + (c.criticals ? c.criticals : "(unset)");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        Variables variables{{"QT_MESSAGE_PATTERN", "%{type}: %{message}"}};
        if (c.warnings)
            variables.push_back({"QT_FATAL_WARNINGS", c.warnings});
        if (c.criticals)
            variables.push_back({"QT_FATAL_CRITICALS", c.criticals});
        const QProcessEnvironment env = environmentWith(home, variables);

        QProcess plain;
        QProcess held;
        const QString probe = QStringLiteral(STARTUP_MESSAGES_PROBE);
        if (!runToEnd(plain, home, env, {QStringLiteral("plain"), sequence}, name, probe)
            || !runToEnd(held, home, env, {QStringLiteral("held"), sequence}, name, probe))
            continue;
        const QByteArray plainErr = plain.readAllStandardError();
        ASSERT_EQ(plain.exitStatus() == QProcess::CrashExit, c.aborts) << name << "\n" << plainErr.constData();
        EXPECT_EQ(held.exitStatus(), plain.exitStatus()) << name;
        if (!c.aborts) {
            EXPECT_EQ(held.exitCode(), 0) << name;
        }
        EXPECT_EQ(held.readAllStandardError(), plainErr) << name;
    }
}

// The same with the program itself: a developer who makes the first warning
// fatal sees it before the toolkit stops the program.
TEST(StartupFailure, FatalWarningIsShownBeforeTheToolkitAborts)
{
    const QString noServer = displayWithoutServer();
    struct Case {
        const char* name;
        Variables variables;
        QString warning;  // what the one warning shown must say, after its type
    };
    const Case cases[] = {
        {"a display without a server", {{"DISPLAY", noServer}},
         QStringLiteral("qt.qpa.xcb: could not connect to display ") + noServer},
        // Start-up goes well; the first warning comes on the way.
        {"a window system that starts", {{"QT_QPA_PLATFORM", "offscreen"}}, QString()},
    };
    for (const Case& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        Variables variables = c.variables;
        variables.push_back({"QT_FATAL_WARNINGS", "1"});
        variables.push_back({"QT_MESSAGE_PATTERN", "%{type}: %{if-category}%{category}: %{endif}%{message}"});
        QProcess korv;
        if (!runToEnd(korv, home, environmentWith(home, variables), {}, c.name))
            continue;
        const QString err = QString::fromLocal8Bit(korv.readAllStandardError());
        EXPECT_EQ(korv.exitStatus(), QProcess::CrashExit) << c.name << ": " << qPrintable(err);
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << c.name;
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("warning: "))) << c.name << ": " << qPrintable(err);
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^warning: "))).size(), 1)
            << c.name << ": " << qPrintable(err);
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(lines.last(), QStringLiteral("warning: ") + c.warning) << c.name;
        }
        EXPECT_FALSE(err.contains(QStringLiteral("korv:"))) << c.name << ": " << qPrintable(err);
    }
}

TEST(StartupFailure, WindowSystemThatStartsIsNotRefused)
{
    // No display at all, but a fallback that needs none: the toolkit's first
    // choice fails, its second starts, and so does the calculator, with what
    // the toolkit said on the way still shown.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = bareEnvironment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb;offscreen"));
    const QString configFolder = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    QProcess korv;
    startProgram(korv, home, env, {});
    ASSERT_TRUE(korv.waitForStarted(kGuard)) << qPrintable(korv.errorString());
    // The calculator window's open sequence makes the preferences folder.
    QByteArray err;
    const bool opened = QTest::qWaitFor(
        [&] { return QDir(configFolder).exists() || korv.state() == QProcess::NotRunning; }, kGuard);
    const bool shown = QTest::qWaitFor(
        [&] {
            err += korv.readAllStandardError();
            return err.contains("could not connect to display") || korv.state() == QProcess::NotRunning;
        },
        kGuard);
    const bool running = korv.state() == QProcess::Running;
    korv.kill();
    korv.waitForFinished();
    err += korv.readAllStandardError();
    EXPECT_TRUE(opened && QDir(configFolder).exists()) << err.constData();
    EXPECT_TRUE(running) << err.constData();
    EXPECT_TRUE(shown) << err.constData();
    EXPECT_FALSE(err.contains("cannot show a window")) << err.constData();
}

} // namespace
