#pragma once
// The toolkit's messages while the program starts: from before the
// application object is built until the calculator window is open.
//
// When the toolkit cannot start any window system (no display server at
// DISPLAY, a host name that does not resolve, a missing plug-in, no screen),
// it reports through a fatal message and would abort the process, after
// advice to reinstall the program that does not fit. During start-up the
// program turns such a fatal message into one line of its own that names the
// reason the toolkit gave, and ends with status 1. The toolkit itself decides
// which window systems to try and whether one works: nothing here guesses.

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

// A message the toolkit gave before its fatal one: its logging category
// ("qt.qpa.xcb", "default", ...) and its text.
struct ToolkitMessage {
    QString category;
    QString text;
};

// The program's line, without a line end, for a fatal message of the toolkit
// during start-up: "korv: cannot show a window: " and the reason. When the
// fatal message is the toolkit's general one that no window-system plug-in
// could be started, the reason is what the plug-ins said before it (their own
// messages first, else the plug-in loader's), else it is the fatal message's
// first line. When a plug-in itself said why it could not start and neither
// DISPLAY nor WAYLAND_DISPLAY is set, the line says so at its end (on the
// systems whose window systems use them).
QString windowSystemFailureLine(const QList<ToolkitMessage>& earlier, const QString& fatal,
                                const QProcessEnvironment& environment);

// While an object of this class lives, the toolkit's messages are held back
// instead of printed. A fatal one prints windowSystemFailureLine for the
// messages held so far on the standard error and ends the process at once
// with status 1. A warning or critical message that QT_FATAL_WARNINGS or
// QT_FATAL_CRITICALS makes fatal - the toolkit aborts after it - is held no
// longer: the handler that was in place before gets every message held so
// far and then that one, in order, before the toolkit aborts. When the object
// ends (start-up done, or left by an exception), that handler takes over
// again and gets every message still held, in order, as if it had come then.
// One object at a time. The toolkit's count of those messages is followed
// exactly when the object is made before the toolkit's first warning or
// critical message, and while every message it counts reaches a handler: a
// plain qWarning() with the default category's warnings switched off by the
// logging rules is counted by the toolkit and seen by no handler, and the
// toolkit may then abort on it with messages still held.
class StartupMessages {
public:
    StartupMessages();
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

private:
    QtMessageHandler previous_;
};
