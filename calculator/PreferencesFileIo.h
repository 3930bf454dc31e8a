#pragma once
// Internal to the preferences file (PreferencesFile.h is its interface): which
// of its two ways of reaching the file system this build has, and the steps
// that differ between them. The tests include it to know which way they test.
//
// KORV_PREFS_POSIX_FILES is 1 where everything the POSIX way uses is there:
// the headers, and with them O_NOFOLLOW, O_DIRECTORY, O_CLOEXEC, O_NONBLOCK,
// O_NOCTTY, F_DUPFD_CLOEXEC, AT_SYMLINK_NOFOLLOW, LOCK_EX and LOCK_NB. It is 0
// everywhere else, and wherever the build asks for the portable way
// (KORV_PORTABLE_FILES); that way uses nothing but Qt and the standard library.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

#if !defined(KORV_PORTABLE_FILES) && defined(Q_OS_UNIX) && defined(__has_include)
#if __has_include(<dirent.h>) && __has_include(<fcntl.h>) && __has_include(<sys/file.h>) &&                      \
    __has_include(<sys/stat.h>) && __has_include(<sys/types.h>) && __has_include(<unistd.h>)
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if defined(O_NOFOLLOW) && defined(O_DIRECTORY) && defined(O_CLOEXEC) && defined(O_NONBLOCK) && defined(O_NOCTTY) && \
    defined(F_DUPFD_CLOEXEC) && defined(AT_SYMLINK_NOFOLLOW) && defined(LOCK_EX) && defined(LOCK_NB)
#define KORV_PREFS_POSIX_FILES 1
#endif
#endif
#endif

#ifndef KORV_PREFS_POSIX_FILES
#define KORV_PREFS_POSIX_FILES 0
#endif

namespace korv::prefs {

// ---- Shared by both ways (PreferencesFile.cpp)

// The name a save gives its new file beside the entry `name` until the rename:
// a dot, the entry's name, a dot, `random` in base 36 (digits and lowercase
// letters), ".new".
QByteArray newFileName(const QByteArray& name, quint64 random);

// Whether `candidate` has that form for the entry `name`, with one or more
// base-36 digits: what an interrupted save may have left behind.
bool isNewFileName(const QByteArray& name, const QByteArray& candidate);

// ---- One of each per way (PreferencesFilePosix.cpp, PreferencesFilePortable.cpp)

// The first kReadLimit + 1 bytes of the regular file at path (all of it when
// it is shorter), following links; nothing when path is not a regular file or
// cannot be read.
std::optional<QByteArray> readStart(const QString& path);

// Replaces the entry at path by a new regular file holding content, and
// removes the new files that interrupted saves left beside it. False on
// failure, with why saying which step failed.
bool replaceFile(const QString& path, const QByteArray& content, QString& why);

#if KORV_PREFS_POSIX_FILES
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);

// Writes all of data to fd through write, going on after a short write and
// after EINTR. False, with errno set, on an error, and when write reports that
// it wrote nothing at all (errno EIO then), which asking again would repeat
// forever.
bool writeAll(int fd, const char* data, size_t size, WriteFunction write = ::write);
#endif

} // namespace korv::prefs
