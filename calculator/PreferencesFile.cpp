#include "PreferencesFile.h"

#include "NumberText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

// File format: four lines, each ending in "\n" and written as UTF-8:
//   1  the version number (default number text)  - information only
//   2  the short date of writing                 - information only
//   3  KG as "True" or "False"
//   4  SI as "True" or "False"
// Reading accepts "true" and "false" in any letter case, with surrounding
// blanks and a "\r" before the "\n" tolerated. Anything else - "1", "0",
// "yes", an empty or missing line - is not a Boolean, and the setting keeps
// the value the caller had. Lines after the fourth are never read.

namespace {

const char* const kFileName = "KORV";

// Our own lines are a few bytes long; a longer line means the file is not one
// this program wrote, and reading stops there rather than scanning on through
// whatever the file holds. This bounds a read to four capped lines.
constexpr qint64 kMaxLineLength = 1024;
constexpr int kLineCount = 4;

enum class Tristate { False, True, Unknown };

Tristate parseBoolean(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    if (text.compare("true", Qt::CaseInsensitive) == 0)
        return Tristate::True;
    if (text.compare("false", Qt::CaseInsensitive) == 0)
        return Tristate::False;
    return Tristate::Unknown;
}

void applyBoolean(const QByteArray& line, bool& setting)
{
    switch (parseBoolean(line)) {
    case Tristate::True: setting = true; break;
    case Tristate::False: setting = false; break;
    case Tristate::Unknown: break;
    }
}

QByteArray booleanText(bool value) { return value ? QByteArrayLiteral("True") : QByteArrayLiteral("False"); }

} // namespace

QString preferencesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    // A missing folder is created; if that fails, the file in it simply
    // cannot be read or written, which both sides handle.
    QDir().mkpath(folder);
    return folder;
}

QString preferencesFilePath()
{
    const QString folder = preferencesFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QLatin1String(kFileName));
}

StoredUnits readPreferencesFile(const QString& path, StoredUnits current)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return current;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return current;

    QByteArray lines[kLineCount];
    int linesRead = 0;
    while (linesRead < kLineCount) {
        // readLine(maxSize) reads at most maxSize - 1 bytes; one more than the
        // cap plus the "\n" lets an overlong line be told apart.
        const QByteArray line = file.readLine(kMaxLineLength + 2);
        if (line.isEmpty())
            break;  // end of file (or a read error): the rest is missing
        const bool complete = line.endsWith('\n') || file.atEnd();
        QByteArray text = line;
        if (text.endsWith('\n'))
            text.chop(1);
        if (text.size() > kMaxLineLength || !complete)
            break;  // not one of our lines: stop reading here
        lines[linesRead++] = text;
    }

    if (linesRead > 2)
        applyBoolean(lines[2], current.KG);
    if (linesRead > 3)
        applyBoolean(lines[3], current.SI);
    return current;
}

bool writePreferencesFile(const QString& path, double version, const QString& shortDate,
                          bool KG, bool SI, QString* error)
{
    QByteArray content;
    content += QByteArray::fromStdString(korv::defaultNumberText(version));
    content += '\n';
    content += shortDate.toUtf8();
    content += '\n';
    content += booleanText(KG);
    content += '\n';
    content += booleanText(SI);
    content += '\n';

    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Cannot save the preferences file \"%1\": %2").arg(path, why);
        return false;
    };

    if (path.isEmpty())
        return fail(QStringLiteral("no preferences folder"));

    // The new file is written completely beside the old one and only then
    // put in its place, so a failed save leaves the old settings intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // The flush is checked here because a write error that only shows when
    // the buffer is flushed does not stop QSaveFile::commit (Qt 6.4) from
    // putting an incomplete file in place of the old one.
    if (file.write(content) != content.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
