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

// Our own lines are a few bytes long. A longer line is read through to its
// end, so that the lines after it are still found, but only this much of it is
// kept: lines 1 and 2 are never interpreted, and an overlong line 3 or 4 is not
// a Boolean. This keeps the memory a read takes small whatever the file holds.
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

// Reads the next line into text, without its line ending; a line longer than
// kMaxLineLength is read through but comes back empty. Returns false at the
// end of the file (or on a read error) when nothing more could be read.
bool readLine(QFile& file, QByteArray& text)
{
    text.clear();
    bool overlong = false;
    bool readAny = false;
    char chunk[256];
    for (;;) {
        // Reads at most sizeof chunk - 1 bytes and stops after a "\n".
        const qint64 n = file.readLine(chunk, sizeof chunk);
        if (n <= 0)
            return readAny;
        readAny = true;
        const bool ended = chunk[n - 1] == '\n';
        const qint64 length = ended ? n - 1 : n;
        if (!overlong) {
            if (text.size() + length > kMaxLineLength) {
                overlong = true;
                text.clear();
            } else {
                text.append(chunk, length);
            }
        }
        if (ended)
            return true;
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
    while (linesRead < kLineCount && readLine(file, lines[linesRead]))
        ++linesRead;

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
