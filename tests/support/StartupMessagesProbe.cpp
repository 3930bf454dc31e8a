// Gives the toolkit messages its second argument names, one a letter, in
// order: d debug, i info, w warning, W warning of its own category, c
// critical; each says its kind and its place ("warning 3"). With "held" as the
// first argument it does so while start-up holds messages back, with "plain"
// without. The start-up tests compare what reaches the standard error, and how
// the process ends, between the two: the toolkit's own handling is the
// measure.
#include "StartupMessages.h"

#include <QLoggingCategory>

#include <cstring>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcProbe, "korv.probe")
}

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "held") != 0 && std::strcmp(argv[1], "plain") != 0))
        return 2;
    std::optional<StartupMessages> startup;
    if (std::strcmp(argv[1], "held") == 0)
        startup.emplace();
    const char* sequence = argv[2];
    for (int i = 0; sequence[i] != '\0'; ++i) {
        switch (sequence[i]) {
        case 'd': qDebug("debug %d", i); break;
        case 'i': qInfo("info %d", i); break;
        case 'w': qWarning("warning %d", i); break;
        case 'W': qCWarning(lcProbe, "warning %d", i); break;
        case 'c': qCritical("critical %d", i); break;
        default: return 2;
        }
    }
    return 0;
}
