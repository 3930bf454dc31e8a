#include "PreferencesFile.h"

#include "NumberText.h"
#include "PreferencesFileIo.h"
#include "PreferencesFileLimits.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

#include <cstring>

// File format: four lines, each ending in "\n" and written as UTF-8:
//   1  the version number (default number text)  - information only
//   2  the short date of writing                 - information only
//   3  KG as "True" or "False"
//   4  SI as "True" or "False"
// Reading accepts "true" and "false" in any letter case, with surrounding
// blanks and a "\r" before the "\n" tolerated. Anything else - "1", "0",
// "yes", an empty or missing line - is not a Boolean, and the setting keeps
// the value the caller had. Lines after the fourth are never read.
//
// Only the first kReadLimit bytes of the file are ever read, so that start-up
// takes the same time whatever the file's size: a line that does not end
// within them is a missing line.
//
// This file holds the format and the parsing; how the file is reached and
// replaced depends on the system (PreferencesFileIo.h):
// PreferencesFilePosix.cpp where the POSIX calls are there,
// PreferencesFilePortable.cpp, with Qt alone, everywhere else.

namespace korv::prefs {

QByteArray newFileName(const QByteArray& name, quint64 random)
{
    // QByteArray::number writes the digits past 9 as lowercase letters.
    return '.' + name + '.' + QByteArray::number(random, 36) + ".new";
}

bool isNewFileName(const QByteArray& name, const QByteArray& candidate)
{
    const QByteArray head = '.' + name + '.';
    const QByteArray tail = QByteArrayLiteral(".new");
    if (candidate.size() <= head.size() + tail.size() || !candidate.startsWith(head) || !candidate.endsWith(tail))
        return false;
    for (qsizetype i = head.size(); i < candidate.size() - tail.size(); ++i) {
        const char c = candidate[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

} // namespace korv::prefs

namespace {

using korv::prefs::kMaxLineLength;
using korv::prefs::kReadLimit;

const char* const kFileName = "KORV";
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
    if (path.isEmpty())
        return current;
    // One byte more than is looked at tells whether the file goes on past the
    // limit: if it does, a last line without its line ending is cut off, not
    // complete, and is not read.
    const std::optional<QByteArray> prefix = korv::prefs::readStart(path);
    if (!prefix)
        return current;
    const char* const buffer = prefix->constData();
    const bool cut = prefix->size() > kReadLimit;
    const qsizetype size = cut ? kReadLimit : prefix->size();

    // A line longer than kMaxLineLength stays empty: lines 1 and 2 are never
    // interpreted, and an overlong line 3 or 4 is not a Boolean.
    QByteArray lines[kLineCount];
    int linesRead = 0;
    qsizetype at = 0;
    while (linesRead < kLineCount && at < size) {
        const char* start = buffer + at;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(size - at)));
        qsizetype length = 0;
        if (end) {
            length = end - start;
            at += length + 1;
        } else if (!cut) {
            // The last line, without a line ending.
            length = size - at;
            at = size;
        } else {
            break;
        }
        if (length <= kMaxLineLength)
            lines[linesRead] = QByteArray(start, length);
        ++linesRead;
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

    QString why;
    if (path.isEmpty())
        why = QStringLiteral("no preferences folder");
    else if (korv::prefs::replaceFile(path, content, why))
        return true;
    if (error)
        *error = QStringLiteral("Cannot save the preferences file \"%1\": %2").arg(path, why);
    return false;
}
