// The preferences file reached through the POSIX calls: the folder is opened
// once and every step names the entry relative to it, so that no link is ever
// followed where it must not be.
//
// Reading reads only a regular file (a link to one too), and only its first
// kReadLimit + 1 bytes (openRegularFile says what may be opened on the way).
//
// Saving replaces the entry in its folder, whatever it is (a regular file, a
// read-only one, a link to anything or to nothing, a FIFO), but never a
// folder: the new file is written completely under a fresh name in the same
// folder and then renamed over the entry. Nothing a link points to is ever
// opened, truncated, renamed over or deleted, and when any step fails the old
// entry stays exactly as it was and the new file is removed. Before that, the
// new files that interrupted saves left in the folder are removed
// (removeLeftovers).
#include "PreferencesFileIo.h"

#if KORV_PREFS_POSIX_FILES

#include "PreferencesFileLimits.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <vector>

namespace korv::prefs {

namespace {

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

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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

// Asks for fd's data to be on the drive. On macOS fsync only hands the data to
// the drive, whose cache may still lose it; F_FULLFSYNC has the drive write
// its cache out too. Some file systems there refuse F_FULLFSYNC, and then
// fsync is what is done.
int syncToDrive(int fd)
{
#if defined(F_FULLFSYNC)
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return 0;
#endif
    return ::fsync(fd);
}

// Opens the regular file at path for reading, following links; -1 for
// anything else. The entry is looked at first, and a FIFO, socket or device
// found there is not opened. Something swapped in between that look and the
// open can still be opened, but the open does not wait for it (O_NONBLOCK: a
// FIFO opens at once, as does a device whose driver honours the flag); it is
// then refused by the check of what was opened, which must be the very
// regular file that was looked at, and is never read.
int openRegularFile(const QByteArray& path)
{
    struct stat checked {};
    if (::stat(path.constData(), &checked) != 0 || !S_ISREG(checked.st_mode))
        return -1;
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return -1;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, checked))
        return -1;
    return fd.release();
}

// Removes the new files that saves interrupted before their rename (a crash,
// a power cut) left in the folder: regular files of this user's whose names
// are those a save gives its new file for this entry (isNewFileName). Nothing
// else is touched: no link, folder, FIFO or other entry of such a name, no
// file of another owner, no file of a similar name. Best effort: what cannot
// be removed stays.
//
// The new file of a save still in progress, in another instance of the
// program or another thread, is left alone: its writer holds an exclusive
// flock on it (on its own open file description) from just after creating it
// until after the rename, and a file is removed here only while this side
// holds that lock, taken without waiting, and only if the name still names
// the file that was locked. One window remains: between a writer's create and
// its lock, its file can be taken and removed here; that writer then finds
// its lock taken or its name gone, and makes another file.
void removeLeftovers(int dir, const QByteArray& name)
{
    std::vector<QByteArray> candidates;
    {
        // A copy of the folder's descriptor for the listing, which closes it.
        const int copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            return;
        DIR* const listing = ::fdopendir(copy);
        if (!listing) {
            ::close(copy);
            return;
        }
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray candidate(entry->d_name);
            if (isNewFileName(name, candidate))
                candidates.push_back(candidate);
        }
        ::closedir(listing);
    }

    const uid_t me = ::geteuid();
    for (const QByteArray& candidate : candidates) {
        // Looked at first, so that what is not a regular file of the user's is
        // not opened. Something swapped in just before the open is opened
        // without waiting (O_NONBLOCK) and refused by the check after it.
        struct stat seen {};
        if (::fstatat(dir, candidate.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            seen.st_uid != me)
            continue;
        const Descriptor fd(
            ::openat(dir, candidate.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd.valid())
            continue;
        struct stat opened {};
        if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != me ||
            !sameFile(opened, seen))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat named {};
        if (::fstatat(dir, candidate.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(named, opened))
            continue;
        (void)::unlinkat(dir, candidate.constData(), 0);
    }
}

// Takes the lock that keeps other saves' removeLeftovers off the new file fd,
// just created as tempName in dir. False when the file was taken in between
// (its lock is held elsewhere, or the name no longer names it): the caller
// makes another. Where the file system refuses the lock for any other reason,
// the save goes on without it; should a cleaner then remove the file all the
// same, the rename fails and the save with it, cleanly.
bool lockNewFile(int dir, int fd, const QByteArray& tempName)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat mine {};
    struct stat named {};
    return ::fstat(fd, &mine) == 0 && ::fstatat(dir, tempName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(mine, named);
}

} // namespace

bool writeAll(int fd, const char* data, size_t size, WriteFunction write)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<QByteArray> readStart(const QString& path)
{
    const Descriptor fd(openRegularFile(QFile::encodeName(path)));
    if (!fd.valid())
        return std::nullopt;
    QByteArray buffer(kReadLimit + 1, Qt::Uninitialized);
    const ssize_t got = readUpTo(fd.get(), buffer.data(), static_cast<size_t>(buffer.size()));
    if (got < 0)
        return std::nullopt;
    buffer.truncate(got);
    return buffer;
}

bool replaceFile(const QString& path, const QByteArray& content, QString& why)
{
    auto fail = [&](const QString& text) {
        why = text;
        return false;
    };
    auto failErrno = [&](const char* step, int code) {
        return fail(QStringLiteral("%1: %2").arg(QLatin1String(step), qt_error_string(code)));
    };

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

    removeLeftovers(dir.get(), name);

    // A fresh name beside the entry, created here and now (O_EXCL never
    // follows a link, nor opens anything that already exists). The random
    // part comes from the system's source, which takes no lock.
    QByteArray tempName;
    Descriptor file;
    for (int attempt = 0; attempt < 32 && !file.valid(); ++attempt) {
        tempName = newFileName(name, QRandomGenerator::system()->generate64());
        Descriptor created(::openat(dir.get(), tempName.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                                    keepMode ? S_IRUSR | S_IWUSR : 0666));
        if (!created.valid()) {
            if (errno != EEXIST)
                return failErrno("creating the new file", errno);
        } else if (lockNewFile(dir.get(), created.get(), tempName)) {
            file.assign(created.release());
        }
        // A file taken by another save's cleaner is its to remove.
    }
    if (!file.valid())
        return fail(QStringLiteral("creating the new file: no free name"));

    // From here on a failure removes the new file (while it is still locked)
    // and leaves the entry alone.
    auto discard = [&](const char* step, int code) {
        ::unlinkat(dir.get(), tempName.constData(), 0);
        file.reset();
        return failErrno(step, code);
    };

    // Best effort: a file system without permissions still saves.
    if (keepMode)
        (void)::fchmod(file.get(), mode);
    if (!writeAll(file.get(), content.constData(), static_cast<size_t>(content.size())))
        return discard("writing the new file", errno);
    // The new file is on the drive before it takes the entry's name, so that a
    // crash leaves either the old file or the complete new one.
    if (syncToDrive(file.get()) != 0)
        return discard("writing the new file", errno);
    // Closing is where a late write error shows, and it must stop the rename;
    // the lock must last until after the rename. A second descriptor of the
    // same open file description keeps the lock while the first is closed.
    const Descriptor held(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    if (!held.valid())
        return discard("keeping the new file locked", errno);
    if (!file.reset())
        return discard("closing the new file", errno);
    // Replaces the entry itself: rename never follows a link at its target name.
    if (::renameat(dir.get(), tempName.constData(), dir.get(), name.constData()) != 0)
        return discard("putting the new file in place", errno);
    // Best effort: the rename itself on the drive.
    (void)syncToDrive(dir.get());
    return true;
}

} // namespace korv::prefs

#endif // KORV_PREFS_POSIX_FILES
