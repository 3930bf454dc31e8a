#include "StartupMessages.h"

#include <QByteArray>
#include <QLatin1String>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

const QLatin1String kPluginCategories("qt.qpa.");
// The loader's category: it says which plug-in could not be loaded or found,
// the plug-ins' own categories say why.
const QLatin1String kLoaderCategory("qt.qpa.plugin");

// The toolkit's fatal message when none of the window-system plug-ins it
// tried could be started.
bool isGeneralFailure(const QString& fatal)
{
    return fatal.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

// The first non-blank line, without surrounding blanks.
QString firstLine(const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The toolkit's countdown to a fatal warning or critical message (Qt 6.4's
// rules): set to N, QT_FATAL_WARNINGS makes the Nth warning fatal and
// QT_FATAL_CRITICALS the Nth critical message, each counting its own kind
// only. The value is read as a number in any base C reads (0x10, 010); another
// text that is not empty counts as 1; unset, empty, 0 or negative makes none
// fatal. Read when the first message of its kind comes, as the toolkit does.
class FatalCountdown {
public:
    explicit FatalCountdown(const char* variable) : variable_(variable) {}

    // Counts one message of the kind: whether the toolkit aborts after it.
    bool count()
    {
        if (!read_) {
            const QByteArray value = qgetenv(variable_);
            bool ok = false;
            const int n = value.toInt(&ok, 0);
            left_ = value.isEmpty() ? 0 : ok ? n : 1;
            read_ = true;
        }
        if (left_ <= 0)
            return false;
        return left_-- == 1;
    }

private:
    const char* variable_;
    bool read_ = false;
    int left_ = 0;
};

// Whether the toolkit aborts once the handler returns from a warning or a
// critical message. Counts the message.
bool countdownEnds(QtMsgType type)
{
    static FatalCountdown warnings("QT_FATAL_WARNINGS");
    static FatalCountdown criticals("QT_FATAL_CRITICALS");
    if (type == QtWarningMsg)
        return warnings.count();
    if (type == QtCriticalMsg)
        return criticals.count();
    return false;
}

std::mutex gMutex;
bool gHolding = false;
QtMessageHandler gPrevious = nullptr;
std::vector<HeldMessage> gHeld;

QByteArray copyOf(const char* text) { return text ? QByteArray(text) : QByteArray(); }
const char* orNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

void forward(QtMessageHandler handler, const HeldMessage& m)
{
    const QMessageLogContext context(orNull(m.file), m.line, orNull(m.function), orNull(m.category));
    if (handler) {
        handler(m.type, context, m.text);
    } else {
        std::fprintf(stderr, "%s\n", qFormatLogMessage(m.type, context, m.text).toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock<std::mutex> lock(gMutex);
    HeldMessage m{type, copyOf(context.file), context.line, copyOf(context.function), copyOf(context.category), text};
    if (!gHolding) {
        // Start-up ended while this message was on its way.
        const QtMessageHandler handler = gPrevious;
        lock.unlock();
        forward(handler, m);
        return;
    }
    if (type != QtFatalMsg) {
        gHeld.push_back(std::move(m));
        if (!countdownEnds(type))
            return;
        // QT_FATAL_WARNINGS or QT_FATAL_CRITICALS makes this message fatal:
        // the toolkit aborts as soon as this handler returns. Everything held
        // so far, this message last, reaches the previous handler first, as
        // it would have without start-up holding it back.
        std::vector<HeldMessage> held;
        held.swap(gHeld);
        const QtMessageHandler handler = gPrevious;
        lock.unlock();
        for (const HeldMessage& h : held)
            forward(handler, h);
        return;
    }
    QList<ToolkitMessage> earlier;
    for (const HeldMessage& held : gHeld)
        earlier.append({QString::fromUtf8(held.category), held.text});
    const QString line = windowSystemFailureLine(earlier, text, QProcessEnvironment::systemEnvironment());
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // The toolkit would abort once this handler returns: end here instead.
    // Nothing is left unsaved: the preferences file is written only when the
    // calculator window closes.
    std::_Exit(1);
}

} // namespace

QString windowSystemFailureLine(const QList<ToolkitMessage>& earlier, const QString& fatal,
                                const QProcessEnvironment& environment)
{
    QStringList reasons;
    // Whether a window-system plug-in itself said why it could not start.
    bool pluginReason = false;
    if (isGeneralFailure(fatal)) {
        auto collect = [&](bool loader) {
            for (const ToolkitMessage& m : earlier) {
                if (!m.category.startsWith(kPluginCategories) || (m.category == kLoaderCategory) != loader)
                    continue;
                const QString reason = firstLine(m.text);
                if (!reason.isEmpty() && !reasons.contains(reason))
                    reasons << reason;
            }
        };
        collect(false);
        pluginReason = !reasons.isEmpty();
        if (!pluginReason)
            collect(true);
        // The general message itself only advises reinstalling.
        if (reasons.isEmpty())
            reasons << QStringLiteral("no window-system plug-in could be started");
    } else {
        const QString reason = firstLine(fatal);
        reasons << (reason.isEmpty() ? QStringLiteral("the toolkit gave no reason") : reason);
    }

    QString line = QStringLiteral("korv: cannot show a window: ") + reasons.join(QStringLiteral("; "));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // X11 and Wayland clients find their display server through these.
    if (pluginReason && environment.value(QStringLiteral("DISPLAY")).isEmpty()
        && environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        line += QStringLiteral(" (DISPLAY and WAYLAND_DISPLAY are unset)");
#else
    Q_UNUSED(environment);
    Q_UNUSED(pluginReason);
#endif
    return line;
}

StartupMessages::StartupMessages()
{
    const std::lock_guard<std::mutex> lock(gMutex);
    gHeld.clear();
    gHolding = true;
    previous_ = qInstallMessageHandler(holdMessage);
    gPrevious = previous_;
}

StartupMessages::~StartupMessages()
{
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> lock(gMutex);
        gHolding = false;
        held.swap(gHeld);
        qInstallMessageHandler(previous_);
    }
    for (const HeldMessage& m : held)
        forward(previous_, m);
}
