// Start-up without a display: which window systems need one, and the program
// itself, started with none, saying so in one line and ending with status 1.
#include "DisplayCheck.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One row of the table for noDisplayAvailable: the arguments and the three environment variables
// it gets, and whether it should report that no display is available. A null field leaves that
// variable out of the environment. An empty string sets the variable to empty, which the second
// row expects to count as unset.
struct DisplayCase {
    const char* name;
    QStringList arguments;  // after the program's name
    const char* platform;   // QT_QPA_PLATFORM, or null when unset
    const char* display;    // DISPLAY, or null
    const char* wayland;    // WAYLAND_DISPLAY, or null
    bool missing;
};

TEST(NoDisplay, DecidedByWindowSystemAndDisplayNames)
{
    // The argument decides over QT_QPA_PLATFORM. "-platform offscreen" with xcb in the variable
    // gives false, and "--platform xcb" with offscreen gives true. A bare "-platform" has no
    // value, so offscreen from the variable gives false. In "wayland;offscreen" the offscreen
    // fallback needs no server, so the result is false.
    const DisplayCase cases[] = {
        {"default, nothing named", {}, nullptr, nullptr, nullptr, true},
        {"default, empty names", {}, "", "", "", true},
        {"default, X11", {}, nullptr, ":0", nullptr, false},
        {"default, Wayland", {}, nullptr, nullptr, "wayland-0", false},
        {"xcb without DISPLAY", {}, "xcb", nullptr, nullptr, true},
        {"xcb with its options", {}, "xcb:nograb", nullptr, nullptr, true},
        {"wayland without a name", {}, "wayland", nullptr, nullptr, true},
        {"wayland-egl", {}, "wayland-egl", nullptr, nullptr, true},
        {"only separators, as if unset", {}, ";;", nullptr, nullptr, true},
        {"offscreen", {}, "offscreen", nullptr, nullptr, false},
        {"framebuffer", {}, "linuxfb", nullptr, nullptr, false},
        {"fallback without a server", {}, "wayland;offscreen", nullptr, nullptr, false},
        {"argument overrides the variable", {"-platform", "offscreen"}, "xcb", nullptr, nullptr, false},
        {"double-dash argument", {"--platform", "xcb"}, "offscreen", nullptr, nullptr, true},
        {"-platform without a value", {"-platform"}, "offscreen", nullptr, nullptr, false},
        {"-display argument", {"-display", ":1"}, nullptr, nullptr, nullptr, false},
        {"other arguments", {"-style", "fusion"}, nullptr, nullptr, nullptr, true},
    };
    for (const DisplayCase& c : cases) {
        // The environment starts empty, not from the system's. Only the case's own variables are
        // seen, so a display on the machine running the tests cannot change a result.
        QProcessEnvironment env;
        if (c.platform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        if (c.wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        // The list is in argv form: the program's name first, then the case's arguments.
        const QStringList arguments = QStringList{QStringLiteral("korv")} + c.arguments;
        EXPECT_EQ(noDisplayAvailable(arguments, env), c.missing) << c.name;
    }
}

// This runs the built program as a child process with no display. It expects the one line
// kNoDisplayMessage on standard error, nothing on standard output, and exit code 1.
TEST(NoDisplay, ProgramSaysSoInOneLineAndEndsWithStatusOne)
{
    // A guard against a program that starts after all, not a measure of time.
    constexpr int kGuard = 30000;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The environment is copied from the system's, then stripped of every variable that names a
    // display or a window system, XDG_SESSION_TYPE included, so the program's check finds none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    // Should the program get further, it keeps to the test's own folder.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());

    QProcess korv;
    korv.setProcessEnvironment(env);
    korv.setWorkingDirectory(home.path());
    // The program starts with no arguments, so neither -platform nor -display can supply a window
    // system.
    korv.start(QStringLiteral(KORV_PROGRAM), {});
    ASSERT_TRUE(korv.waitForStarted(kGuard)) << qPrintable(korv.errorString());
    // If the program has not ended within the guard, it is killed and waited for so no child
    // process is left running, and FAIL ends the test.
    if (!korv.waitForFinished(kGuard)) {
        korv.kill();
        korv.waitForFinished();
        FAIL() << "the program did not end";
    }
    // A normal exit with status 1 is told apart from a crash or an abort, which QProcess reports
    // as CrashExit.
    EXPECT_EQ(korv.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(korv.exitCode(), 1);
    // The comparison is exact: the message, one newline, and nothing before or after it.
    EXPECT_EQ(korv.readAllStandardError(), QByteArray(kNoDisplayMessage) + '\n');
    EXPECT_TRUE(korv.readAllStandardOutput().isEmpty());
}

} // namespace
