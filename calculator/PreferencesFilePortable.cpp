// The preferences file reached with Qt alone: where the POSIX calls that
// PreferencesFilePosix.cpp uses are not there, and wherever the build asks
// for this way (KORV_PORTABLE_FILES).
//
// Reading reads only the first kReadLimit + 1 bytes of the file, and opens
// only what QFileInfo finds to be a regular file (following links). Qt has no
// open that does not wait, nor a way to compare the file it opened with the
// one it looked at: something swapped in at the path between the look and the
// open can be opened all the same (on Unix a FIFO would then block the open
// until a writer comes). Once open, it is refused, unread, when Qt reports it
// as a sequential device (a FIFO, a socket, a character device; not a block
// device, which would be read up to the limit).
//
// Saving goes through QSaveFile, which writes the new file completely beside
// the entry and then renames it over the entry. QSaveFile writes to what a
// link at its name points to (it resolves the link when it opens), so a link
// at the entry is removed first, and what it points to is not touched; a save
// that then fails does not bring the link back. Such a link is a symbolic
// link, dangling or in a loop too, and on Windows, when built with Qt 6.4 or
// later (which has QFileInfo::isJunction), a junction. With an older Qt a
// junction counts as a link only where QFileInfo::isSymLink reports it as
// one; a junction to a folder that it does not report fails the save as a
// folder at the entry does, and a dangling one goes to QSaveFile as it is.
// This way cannot rule out a link put back at the entry between its removal
// and QSaveFile's open, which QSaveFile would then follow; the POSIX way has
// no such window. A folder at the entry is left alone, and the save fails.
// Before the save, the new files that interrupted saves of the POSIX way left
// beside the entry are removed (removeLeftovers).
#include "PreferencesFileIo.h"

#if !KORV_PREFS_POSIX_FILES

#include "PreferencesFileLimits.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

namespace korv::prefs {

namespace {

// The permissions that are the entry's own (QFileInfo's "User" ones say what
// the running user may do, and QFile::setPermissions would set them as the
// owner's).
constexpr QFileDevice::Permissions kOwnerGroupOther =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
    QFileDevice::ExeOther;

// Whether info is a link itself: a symbolic link or, on Windows, a junction
// (asked for where Qt has QFileInfo::isJunction, from 6.4 on).
bool isLink(const QFileInfo& info)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0)
    if (info.isJunction())
        return true;
#endif
    return info.isSymLink();
}

// Removes what saves of the POSIX way, interrupted before their rename, may
// have left beside the entry (a folder shared with a build of that way can
// hold such files): regular files, not links, whose names isNewFileName
// matches. Nothing else is touched. QSaveFile's own new files are named
// otherwise ("KORV.XXXXXX") and are left alone. Unlike the POSIX way this one
// sees neither a file's lock nor its owner: a file that another program is
// still writing stays only where the system refuses to remove an open file
// (Windows does, for a file open without delete sharing). Best effort: what
// cannot be removed stays.
void removeLeftovers(const QDir& folder, const QString& name)
{
    const QByteArray entryName = QFile::encodeName(name);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& candidate : names) {
        if (!isNewFileName(entryName, QFile::encodeName(candidate)))
            continue;
        const QString path = folder.filePath(candidate);
        const QFileInfo info(path);
        if (isLink(info) || !info.isFile())
            continue;
        QFile::remove(path);
    }
}

// Removes the link at path itself (QFile::remove never follows it); false,
// with the reason, when it stays.
bool removeLink(const QString& path, QString& reason)
{
    QFile link(path);
    if (link.remove())
        return true;
    reason = link.errorString();
#ifdef Q_OS_WIN
    // A link to a folder (a junction, a directory symbolic link) is removed
    // as a folder is, which leaves what it points to alone.
    if (QDir().rmdir(path))
        return true;
#endif
    return false;
}

} // namespace

std::optional<QByteArray> readStart(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.isSequential())
        return std::nullopt;
    QByteArray buffer(kReadLimit + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < buffer.size()) {
        const qint64 n = file.read(buffer.data() + got, buffer.size() - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    buffer.truncate(got);
    return buffer;
}

bool replaceFile(const QString& path, const QByteArray& content, QString& why)
{
    std::optional<QFileDevice::Permissions> restore;
    auto fail = [&](const QString& text) {
        if (restore)
            QFile::setPermissions(path, *restore);
        why = text;
        return false;
    };
    auto failStep = [&](const char* step, const QString& reason) {
        return fail(QStringLiteral("%1: %2").arg(QLatin1String(step), reason));
    };

    const QFileInfo entry(path);
    const QString name = entry.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return fail(QStringLiteral("not a file name"));

    // The entry itself: QFileInfo looks at a link without following it for
    // these two, and follows it for isDir and isFile.
    const bool link = isLink(entry);
    if (!link && entry.isDir())
        return fail(QStringLiteral("a folder has that name"));

    removeLeftovers(entry.absoluteDir(), name);

    QString reason;
    if (link && !removeLink(path, reason))
        return failStep("removing the link in the file's place", reason);

    // QSaveFile refuses to replace a file it cannot write, and gives its new
    // file the permissions of the entry it replaces. A regular file whose
    // owner may not read or write it therefore gets both added first - what
    // the new file is to have, as on the POSIX way - and its permissions back
    // if the save then fails. QFile::setPermissions follows a link: should a
    // link be swapped in since the look above, it is what the link points to
    // that gets them (only a file of the user's, or any as an administrator).
    // Anything else at the entry (a FIFO, a socket) is renamed over unopened,
    // and the new file then has its permissions.
    if (!link && entry.isFile()) {
        const QFileDevice::Permissions old = entry.permissions() & kOwnerGroupOther;
        const QFileDevice::Permissions wanted = old | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (wanted != old && QFile::setPermissions(path, wanted))
            restore = old;
    }

    // Its direct-write fallback stays off: when no new file can be made beside
    // the entry, the save fails rather than write into the old file.
    // Unbuffered: QSaveFile's commit() goes on after a failure to write out
    // its buffer (Qt 6.4), and would then put an incomplete file in place; so
    // every write reaches the file at once, and its failure is seen here.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failStep("creating the new file", file.errorString());
    if (file.write(content) != content.size()) {
        reason = file.errorString();
        file.cancelWriting();
        return failStep("writing the new file", reason);
    }
    // Asks for the new file to be flushed to the drive (QSaveFile goes on
    // where that is refused) and renames it over the entry.
    if (!file.commit())
        return failStep("putting the new file in place", file.errorString());
    return true;
}

} // namespace korv::prefs

#endif // !KORV_PREFS_POSIX_FILES
