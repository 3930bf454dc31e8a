#include "PreferencesFile.h"

#include "NumberText.h"
#include "PreferencesFileLimits.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
// within them is a missing line. Only a regular file is read (through a link
// too); a FIFO, socket or device in its place is never opened.
//
// Saving replaces the entry named KORV in its folder, whatever it is (a
// regular file, a read-only one, a link to anything or to nothing, a FIFO),
// but never a folder: the new file is written completely under a fresh name
// in the same folder and then renamed over the entry. Nothing a link points
// to is ever opened, truncated, renamed over or deleted, and when any step
// fails the old entry stays exactly as it was.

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

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void assign(int fd)
    {
        reset();
        fd_ = fd;
    }
    // Hands the descriptor over, to be closed by the caller.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now; false when closing reported an error (a late write error).
    bool reset()
    {
        if (fd_ < 0)
            return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        // After EINTR the descriptor is closed all the same on Linux.
        return rc == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// Reads until size bytes are in buffer or the file ends. Returns the count,
// or -1 on a read error.
ssize_t readUpTo(int fd, char* buffer, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Opens the regular file at path for reading, following links; -1 for
// anything else. A FIFO, socket or device is never opened: the entry is
// checked first, and the open does not wait (O_NONBLOCK) and must give the
// very file that was checked, should the entry change in between.
int openRegularFile(const QByteArray& path)
{
    struct stat checked {};
    if (::stat(path.constData(), &checked) != 0 || !S_ISREG(checked.st_mode))
        return -1;
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return -1;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != checked.st_dev ||
        opened.st_ino != checked.st_ino)
        return -1;
    return fd.release();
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
    const Descriptor fd(openRegularFile(QFile::encodeName(path)));
    if (!fd.valid())
        return current;

    // One byte more than is looked at tells whether the file goes on past the
    // limit: if it does, a last line without its line ending is cut off, not
    // complete, and is not read.
    char buffer[kReadLimit + 1];
    const ssize_t got = readUpTo(fd.get(), buffer, sizeof buffer);
    if (got < 0)
        return current;
    const bool cut = got > kReadLimit;
    const qsizetype size = cut ? kReadLimit : got;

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

    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Cannot save the preferences file \"%1\": %2").arg(path, why);
        return false;
    };
    auto failErrno = [&](const char* step, int code) {
        return fail(QStringLiteral("%1: %2").arg(QLatin1String(step), qt_error_string(code)));
    };

    if (path.isEmpty())
        return fail(QStringLiteral("no preferences folder"));

    // The entry is named relative to its folder, which is opened once: every
    // step below acts on that one folder, whatever is done to its path.
    const QByteArray native = QFile::encodeName(path);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArrayLiteral(".")
                              : slash == 0 ? QByteArrayLiteral("/")
                                           : native.left(slash);
    const QByteArray name = native.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return fail(QStringLiteral("not a file name"));

    const Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return failErrno("opening the folder", errno);

    // The entry itself, not what a link points to. A folder in its place is
    // left alone (a rename would refuse it too). A regular file's permissions
    // are kept, with reading and writing for its owner added, so that a file
    // made read-only or unreadable is read again next time; anything else is
    // replaced by a new file with the usual permissions.
    bool keepMode = false;
    mode_t mode = 0;
    struct stat old {};
    if (::fstatat(dir.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(old.st_mode))
            return fail(QStringLiteral("a folder has that name"));
        if (S_ISREG(old.st_mode)) {
            keepMode = true;
            mode = (old.st_mode & 0777) | S_IRUSR | S_IWUSR;
        }
    } else if (errno != ENOENT) {
        return failErrno("looking at the old file", errno);
    }

    // A fresh name beside the entry, created here and now (O_EXCL never
    // follows a link, nor opens anything that already exists). The random
    // part comes from the system's source, which takes no lock.
    QByteArray tempName;
    Descriptor file;
    for (int attempt = 0; attempt < 32 && !file.valid(); ++attempt) {
        tempName = '.' + name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".new";
        const int fd = ::openat(dir.get(), tempName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                                keepMode ? S_IRUSR | S_IWUSR : 0666);
        if (fd >= 0)
            file.assign(fd);
        else if (errno != EEXIST)
            return failErrno("creating the new file", errno);
    }
    if (!file.valid())
        return fail(QStringLiteral("creating the new file: no free name"));

    // From here on a failure removes the new file and leaves the entry alone.
    auto discard = [&](const char* step, int code) {
        file.reset();
        ::unlinkat(dir.get(), tempName.constData(), 0);
        return failErrno(step, code);
    };

    // Best effort: a file system without permissions still saves.
    if (keepMode)
        (void)::fchmod(file.get(), mode);
    if (!writeAll(file.get(), content.constData(), static_cast<size_t>(content.size())))
        return discard("writing the new file", errno);
    // The new file is on disk before it takes the entry's name, so that a
    // crash leaves either the old file or the complete new one.
    if (::fsync(file.get()) != 0)
        return discard("writing the new file", errno);
    if (!file.reset())
        return discard("closing the new file", errno);
    // Replaces the entry itself: rename never follows a link at its target name.
    if (::renameat(dir.get(), tempName.constData(), dir.get(), name.constData()) != 0)
        return discard("putting the new file in place", errno);
    // Best effort: the rename itself on disk.
    (void)::fsync(dir.get());
    return true;
}
