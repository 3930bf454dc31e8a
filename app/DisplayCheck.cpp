/*
 * Decides, from the command line and environment before the toolkit starts, whether no display
 * server can be reached, and holds the message printed then.
 */
#include "DisplayCheck.h"

#include <QtGlobal>

const char* const kNoDisplayMessage =
    "korv: no display is available (DISPLAY and WAYLAND_DISPLAY are unset): "
    "the calculator needs a desktop session to show its window.";

bool noDisplayAvailable(const QStringList& arguments, const QProcessEnvironment& environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    QString platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    bool displayArgument = false;
    // The toolkit reads these options as "-name value" or "--name value".
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QString option = arguments[i];
        // A double dash is cut to one, so "--platform offscreen" matches like "-platform
        // offscreen"; the bound i + 1 < size guarantees a value follows each option read.
        if (option.startsWith(QLatin1String("--")))
            option.remove(0, 1);
        if (option == QLatin1String("-platform"))
            platforms = arguments[++i];
        else if (option == QLatin1String("-display"))
            displayArgument = true;
    }
    if (displayArgument || !environment.value(QStringLiteral("DISPLAY")).isEmpty()
        || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return false;
    // Each entry is a plug-in name, optionally followed by ":" and its options.
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        // A name such as "offscreen" from "offscreen:size=..." needs no server, so one such entry
        // makes the answer false; blank names are skipped.
        if (!name.isEmpty() && name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
            return false;
    }
    return true;
#else
    Q_UNUSED(arguments);
    Q_UNUSED(environment);
    return false;
#endif
}
