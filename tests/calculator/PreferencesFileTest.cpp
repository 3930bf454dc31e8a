#include "PreferencesFile.h"
#include "PreferencesFileIo.h"
#include "PreferencesFileLimits.h"
#include "TestFiles.h"

#include "Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <grp.h>
#include <optional>
#include <ostream>
#include <string>
#include <limits>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------- helpers
//
// Every case is built inside the test's own temporary folder: links point at
// private files, folders and FIFOs in it (by relative or absolute names), never
// at a device, a system file or anything outside it, since a test run as root
// would replace what it names.

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool makeLink(const QByteArray& target, const QString& link)
{
    return ::symlink(target.constData(), native(link).constData()) == 0;
}

bool makeFifo(const QString& path) { return ::mkfifo(native(path).constData(), 0644) == 0; }

// A Unix-domain socket's entry, left behind once the socket is closed.
bool makeSocket(const QString& path)
{
    const QByteArray name = native(path);
    sockaddr_un address{};
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool lstatOf(const QString& path, struct stat& st) { return ::lstat(native(path).constData(), &st) == 0; }

bool isRegularFile(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISREG(st.st_mode);
}

mode_t permissionsOf(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) ? st.st_mode & 07777 : mode_t(-1);
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Every name in a folder, hidden ones, links, FIFOs and sockets included.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// What the entry at path is, in enough detail to see any change to it: its
// type and permissions, inode, size and modification time, and a file's
// first bytes, a link's text or a folder's entries (each described the same way).
// Nothing but a regular file is ever opened.
std::string describe(const QString& path)
{
    struct stat st {};
    if (!lstatOf(path, st))
        return "missing";
    std::string d = "mode " + std::to_string(st.st_mode) + " inode " + std::to_string(st.st_ino) + " size " +
                    std::to_string(st.st_size) + " modified " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) {
        char text[4096];
        const ssize_t n = ::readlink(native(path).constData(), text, sizeof text);
        d += " -> " + (n >= 0 ? std::string(text, static_cast<size_t>(n)) : std::string("?"));
    } else if (S_ISREG(st.st_mode)) {
        // The start is enough: the size covers the rest of a huge file.
        QFile f(path);
        d += " bytes " + (f.open(QIODevice::ReadOnly) ? f.read(64 * 1024).toStdString() : std::string("?"));
    } else if (S_ISDIR(st.st_mode)) {
        for (const QString& name : entriesOf(path))
            d += " [" + name.toStdString() + ": " + describe(QDir(path).filePath(name)) + "]";
    }
    return d;
}

// Runs f on a thread of its own. Should it not have returned within 10 s -
// waiting on the FIFO at fifo - the FIFO is opened from both sides to let it
// go, and the result is empty: f blocked.
template <class R>
std::optional<R> withoutBlocking(const QString& fifo, const std::function<R()>& f)
{
    auto result = std::async(std::launch::async, f);
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return result.get();
    struct stat st {};
    const int fd = ::stat(native(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode)
                       ? ::open(native(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC)
                       : -1;
    result.wait_for(std::chrono::seconds(1));
    if (fd >= 0)
        ::close(fd);
    result.wait();
    return std::nullopt;
}

// The user id and group id of "nobody": an ordinary user, whether or not the
// machine's user list names it.
constexpr uid_t kOrdinaryUser = 65534;
constexpr int kNoOrdinaryUser = 125;

// Gives the folder and everything in it (links themselves, not what they
// point to) to the ordinary user.
bool handOver(const QString& path)
{
    if (::lchown(native(path).constData(), kOrdinaryUser, kOrdinaryUser) != 0)
        return false;
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        for (const QString& name : entriesOf(path))
            if (!handOver(QDir(path).filePath(name)))
                return false;
    return true;
}

// Runs body as an ordinary user, for whom permissions count, and returns what
// it returned (0 to 100). When the tests do not run as root that is this
// process. As root it is a child process that gives up root for the user id
// 65534 after the folder and everything in it were given to that user; empty
// when that is not possible here, -1 when the child did not finish normally.
// The body must not use the test framework's assertions.
std::optional<int> asOrdinaryUser(const QString& folder, const std::function<int()>& body)
{
    if (::geteuid() != 0)
        return body();
    if (!handOver(folder))
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::alarm(30);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0 ||
            ::geteuid() == 0 || ::access(native(folder).constData(), X_OK) != 0)
            ::_exit(kNoOrdinaryUser);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(status))
        return -1;
    if (WEXITSTATUS(status) == kNoOrdinaryUser)
        return std::nullopt;
    return WEXITSTATUS(status);
}

int unitsCode(StoredUnits u) { return (u.KG ? 1 : 0) | (u.SI ? 2 : 0); }

class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("KORV")); }

    QTemporaryDir dir;
};

// A set of units different from the defaults, to show that the caller's
// values are what a setting falls back to.
constexpr StoredUnits kDefaults{true, false};
constexpr StoredUnits kOther{false, true};

struct ReadCase {
    const char* name;
    QByteArray content;
    StoredUnits current;
    StoredUnits expected;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

QByteArray binaryBytes()
{
    QByteArray b;
    for (int i = 0; i < 512; ++i)
        b += char((i * 37 + 11) & 0xFF);
    return b;
}

QByteArray oneMiB(const QByteArray& head)
{
    QByteArray b = head;
    b += QByteArray(1024 * 1024 - head.size(), 'x');
    return b;
}

const ReadCase kReadCases[] = {
    {"empty file", "", kDefaults, kDefaults},
    {"empty file keeps other units", "", kOther, kOther},
    {"two lines", "1.03\n12/14/26\n", kOther, kOther},
    {"three lines", "1.03\n12/14/26\nFalse\n", kDefaults, {false, false}},
    {"four lines", "1.03\n12/14/26\nFalse\nTrue\n", kDefaults, {false, true}},
    {"no line ending after line 4", "1.03\n12/14/26\nFalse\nTrue", kDefaults, {false, true}},
    {"extra lines ignored", "1.03\n12/14/26\nTrue\nFalse\nFalse\nTrue\n", kOther, {true, false}},
    {"lines 1 and 2 empty", "\n\nfalse\ntrue\n", kDefaults, {false, true}},
    {"any letter case and blanks", "x\ny\n  FALSE \ntRuE\n", kDefaults, {false, true}},
    {"CRLF line endings", "1.03\r\n12/14/26\r\nFalse\r\nTrue\r\n", kDefaults, {false, true}},
    {"empty lines 3 and 4", "1.03\n12/14/26\n\n\n", kOther, kOther},
    {"numbers are not Booleans", "1.03\n12/14/26\n0\n1\n", kDefaults, kDefaults},
    {"words are not Booleans", "1.03\n12/14/26\nyes\nno\n", kOther, kOther},
    {"one bad line, one good", "1.03\n12/14/26\nmaybe\nTrue\n", kDefaults, {true, true}},
    {"binary garbage", binaryBytes(), kOther, kOther},
    {"binary lines 1 and 2", QByteArrayLiteral("\0\xff\x01") + "\n\xfe\x80\n" + "False\nTrue\n", kDefaults,
     {false, true}},
    {"NUL inside a Boolean", QByteArrayLiteral("1\n2\nFal\0se\nTr\0ue\n"), kOther, kOther},
    {"1 MiB without line endings", oneMiB({}), kOther, kOther},
    {"1 MiB after four good lines", oneMiB("1.03\n12/14/26\nFalse\nTrue\n"), kDefaults, {false, true}},
    // Lines 1 and 2 are never interpreted, however long; an overlong line 3
    // or 4 is not a Boolean, but the other setting is still read.
    {"overlong line 1", QByteArray(5000, '9') + "\n12/14/26\nFalse\nTrue\n", kDefaults, {false, true}},
    {"overlong line 2", "1.03\n" + QByteArray(5000, 'd') + "\nFalse\nTrue\n", kDefaults, {false, true}},
    {"overlong line 3", "1.03\n12/14/26\n" + QByteArray(5000, ' ') + "False\nTrue\n", kDefaults,
     {true, true}},
    {"overlong line 4", "1.03\n12/14/26\nFalse\nTrue" + QByteArray(5000, ' ') + "\n", kDefaults,
     {false, false}},
    // Only the start of the file is read: what lies past the read limit is
    // never seen, and a line cut by the limit is a missing line.
    {"lines 3 and 4 past the read limit", QByteArray(korv::prefs::kReadLimit, '9') + "\n2\nTrue\nFalse\n",
     kOther, kOther},
    {"line 4 cut by the read limit", QByteArray(korv::prefs::kReadLimit - 11, '9') + "\n2\nFalse\nTrue\n",
     kDefaults, {false, false}},
    {"line 4 ends at the read limit, more after it",
     QByteArray(korv::prefs::kReadLimit - 14, '9') + "\n2\nFalse\nTrue\n" + QByteArray(100, 'x'), kDefaults,
     {false, true}},
    {"last line ends the file at the read limit",
     QByteArray(korv::prefs::kReadLimit - 13, '9') + "\n2\nFalse\nTrue", kDefaults, {false, true}},
    {"last line cut by the read limit", QByteArray(korv::prefs::kReadLimit - 13, '9') + "\n2\nFalse\nTruex",
     kDefaults, {false, false}},
};

class PreferencesFileRead : public PreferencesFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PreferencesFileRead, KeepsCurrentUnitsWhereALineIsNotABoolean)
{
    const ReadCase& c = GetParam();
    ASSERT_TRUE(writeBytes(path(), c.content));
    const StoredUnits u = readPreferencesFile(path(), c.current);
    EXPECT_EQ(u.KG, c.expected.KG);
    EXPECT_EQ(u.SI, c.expected.SI);
}

INSTANTIATE_TEST_SUITE_P(Faults, PreferencesFileRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(PreferencesFileTest, NoFileOrNoPathKeepsCurrentUnits)
{
    for (StoredUnits current : {kDefaults, kOther}) {
        StoredUnits u = readPreferencesFile(path(), current);
        EXPECT_EQ(u.KG, current.KG);
        EXPECT_EQ(u.SI, current.SI);
        u = readPreferencesFile(QString(), current);
        EXPECT_EQ(u.KG, current.KG);
        EXPECT_EQ(u.SI, current.SI);
    }
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(PreferencesFileTest, DirectoryInPlaceOfTheFileReadsAsNoFileAndCannotBeWritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KORV")));
    const StoredUnits u = readPreferencesFile(path(), kOther);
    EXPECT_FALSE(u.KG);
    EXPECT_TRUE(u.SI);

    QString error;
    EXPECT_FALSE(writePreferencesFile(path(), 1.03, QStringLiteral("12/14/26"), false, true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    // No error text asked for: still a clean failure.
    EXPECT_FALSE(writePreferencesFile(path(), 1.03, QStringLiteral("12/14/26"), false, true));
}

// An unreadable file keeps the current units; saving replaces it, and the new
// file is read again. Permissions do not stop root, so as root this runs as
// an ordinary user in a child process.
TEST_F(PreferencesFileTest, UnreadableFileKeepsCurrentUnitsAndIsReplaced)
{
    ASSERT_TRUE(writeBytes(path(), "1.03\n12/14/26\nFalse\nTrue\n"));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
    const QString korv = path();
    const std::optional<int> result = asOrdinaryUser(dir.path(), [&] {
        if (unitsCode(readPreferencesFile(korv, kDefaults)) != unitsCode(kDefaults))
            return 1;
        if (!writePreferencesFile(korv, 1.03, QStringLiteral("d"), false, true))
            return 2;
        if (unitsCode(readPreferencesFile(korv, kDefaults)) != unitsCode({false, true}))
            return 3;
        return 0;
    });
    if (!result)
        GTEST_SKIP() << "no ordinary user to be had here (root cannot give up its rights)";
    EXPECT_EQ(*result, 0) << "1: read the unreadable file, 2: could not replace it, 3: cannot read the new one";
    EXPECT_TRUE(isRegularFile(path()));
    EXPECT_EQ(permissionsOf(path()), mode_t(S_IRUSR | S_IWUSR));
}

TEST_F(PreferencesFileTest, RoundTripWritesExactlyFourLines)
{
    const QString date = QStringLiteral("12/14/26");
    for (bool KG : {true, false}) {
        for (bool SI : {true, false}) {
            SCOPED_TRACE(testing::Message() << "KG " << KG << " SI " << SI);
            QString error;
            ASSERT_TRUE(writePreferencesFile(path(), versionNumber(1, 3), date, KG, SI, &error))
                << error.toStdString();
            const QByteArray content = fileContent(path());
            EXPECT_EQ(content.count('\n'), 4);
            EXPECT_TRUE(content.endsWith('\n'));
            const QList<QByteArray> lines = content.split('\n');
            ASSERT_EQ(lines.size(), 5);
            EXPECT_EQ(lines[0], "1.03");
            EXPECT_EQ(lines[1], date.toUtf8());
            EXPECT_EQ(lines[2], KG ? "True" : "False");
            EXPECT_EQ(lines[3], SI ? "True" : "False");

            // Read back against the opposite values, so nothing passes by default.
            const StoredUnits u = readPreferencesFile(path(), {!KG, !SI});
            EXPECT_EQ(u.KG, KG);
            EXPECT_EQ(u.SI, SI);
        }
    }
}

TEST_F(PreferencesFileTest, WritingReplacesALongerOldFileWhole)
{
    ASSERT_TRUE(writeBytes(path(), "0.9\nold date\nFalse\nTrue\nfifth\nsixth line that is long\n"));
    ASSERT_TRUE(writePreferencesFile(path(), 1.03, QStringLiteral("new date"), true, false));
    const QList<QByteArray> lines = fileContent(path()).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], "new date");
    EXPECT_EQ(lines[2], "True");
    EXPECT_EQ(lines[3], "False");
    EXPECT_EQ(lines[4], "");
    // Nothing but the file itself is left in the folder (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("KORV")});
}

TEST_F(PreferencesFileTest, MissingFolderFailsCleanly)
{
    const QString inMissing = dir.filePath(QStringLiteral("missing/KORV"));
    QString error;
    EXPECT_FALSE(writePreferencesFile(inMissing, 1.03, QStringLiteral("d"), true, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inMissing));
    EXPECT_FALSE(writePreferencesFile(QString(), 1.03, QStringLiteral("d"), true, false, &error));
    EXPECT_FALSE(error.isEmpty());
}

const QByteArray kOldFile = "1.02\nold date\nFalse\nTrue\n";

// Saves with a file-size limit of zero, which makes every write fail for any
// user, root included - as a full disk or a quota does.
bool saveWithNoRoomToWrite(const QString& path, QString* error)
{
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return true;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) {
        std::signal(SIGXFSZ, oldHandler);
        return true;
    }
    const bool ok = writePreferencesFile(path, 1.03, QStringLiteral("d"), true, false, error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}

// A folder that cannot be written keeps the old file. Permissions do not stop
// root, so as root this runs as an ordinary user in a child process.
TEST_F(PreferencesFileTest, ReadOnlyFolderKeepsTheOldFile)
{
    ASSERT_TRUE(writeBytes(path(), kOldFile));
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("own file")), kOldFile));
    ASSERT_TRUE(makeLink("own file", dir.filePath(QStringLiteral("link"))));
    ASSERT_EQ(::chmod(native(dir.path()).constData(), 0500), 0);
    const std::string before = describe(dir.path());
    const QString korv = path();
    const QString link = dir.filePath(QStringLiteral("link"));
    const std::optional<int> result = asOrdinaryUser(dir.path(), [&] {
        QString error;
        if (writePreferencesFile(korv, 1.03, QStringLiteral("d"), true, false, &error) || error.isEmpty())
            return 1;
        if (writePreferencesFile(link, 1.03, QStringLiteral("d"), true, false, &error) || error.isEmpty())
            return 2;
        return 0;
    });
    const std::string after = describe(dir.path());
    ::chmod(native(dir.path()).constData(), 0700);
    if (!result)
        GTEST_SKIP() << "no ordinary user to be had here (root cannot give up its rights)";
    EXPECT_EQ(*result, 0) << "1: saved over the file, 2: saved over the link";
    EXPECT_EQ(after, before);
    EXPECT_EQ(fileContent(path()), kOldFile);
}

// A write that fails after the new file was made (a full disk, a quota) must
// leave the old file as it was, and no new file behind.
TEST_F(PreferencesFileTest, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(writeBytes(path(), kOldFile));
    const std::string before = describe(path());
    QString error;
    EXPECT_FALSE(saveWithNoRoomToWrite(path(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(describe(path()), before);
    EXPECT_EQ(fileContent(path()), kOldFile);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("KORV")});
}

// ---------------------------------------------------------------- links and other entries

// What KORV may be, each made in the folder with its own private targets.
struct Entry {
    const char* name;
    std::function<bool(const QDir&)> make;
    // Reading gives the target file's units (a link to a regular file, a
    // readable file) rather than the current ones.
    bool readable;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) { return os << e.name; }

// A target's content, different from what a save writes.
const QByteArray kOwnFile = "the user's own file\nFalse\nTrue\nFalse\n";
const QByteArray kTargetLines = "0.5\ntarget\nFalse\nTrue\n";

QString at(const QDir& d, const char* name) { return d.filePath(QLatin1String(name)); }

const Entry kEntries[] = {
    {"link to a file",
     [](const QDir& d) { return writeBytes(at(d, "own"), kTargetLines) && makeLink("own", at(d, "KORV")); }, true},
    {"link by absolute name",
     [](const QDir& d) {
         return writeBytes(at(d, "own"), kTargetLines) && makeLink(native(at(d, "own")), at(d, "KORV"));
     },
     true},
    {"link to a link to a file",
     [](const QDir& d) {
         return writeBytes(at(d, "own"), kTargetLines) && makeLink("own", at(d, "middle")) &&
                makeLink("middle", at(d, "KORV"));
     },
     true},
    {"link to a read-only file",
     [](const QDir& d) {
         return writeBytes(at(d, "own"), kTargetLines) && ::chmod(native(at(d, "own")).constData(), 0444) == 0 &&
                makeLink("own", at(d, "KORV"));
     },
     true},
    {"dangling link", [](const QDir& d) { return makeLink("missing", at(d, "KORV")); }, false},
    {"dangling link into a missing folder",
     [](const QDir& d) { return makeLink("nowhere/KORV", at(d, "KORV")); }, false},
    {"link loop",
     [](const QDir& d) { return makeLink("loop", at(d, "KORV")) && makeLink("KORV", at(d, "loop")); }, false},
    {"link to itself", [](const QDir& d) { return makeLink("KORV", at(d, "KORV")); }, false},
    {"link to a folder",
     [](const QDir& d) {
         return d.mkdir(QStringLiteral("folder")) && writeBytes(at(d, "folder/KORV"), kOwnFile) &&
                makeLink("folder", at(d, "KORV"));
     },
     false},
    {"link to a FIFO", [](const QDir& d) { return makeFifo(at(d, "pipe")) && makeLink("pipe", at(d, "KORV")); },
     false},
    {"link to a socket",
     [](const QDir& d) { return makeSocket(at(d, "socket")) && makeLink("socket", at(d, "KORV")); }, false},
    {"FIFO", [](const QDir& d) { return makeFifo(at(d, "KORV")); }, false},
    {"socket", [](const QDir& d) { return makeSocket(at(d, "KORV")); }, false},
    {"read-only file",
     [](const QDir& d) {
         return writeBytes(at(d, "KORV"), kTargetLines) && ::chmod(native(at(d, "KORV")).constData(), 0444) == 0;
     },
     true},
    {"huge sparse file",
     [](const QDir& d) {
         return writeBytes(at(d, "KORV"), kTargetLines) &&
                ::truncate(native(at(d, "KORV")).constData(), off_t(4) << 30) == 0;
     },
     true},
};

class PreferencesFileEntry : public PreferencesFileTest, public ::testing::WithParamInterface<Entry> {
protected:
    void SetUp() override
    {
        PreferencesFileTest::SetUp();
        ASSERT_TRUE(GetParam().make(QDir(dir.path()))) << std::strerror(errno);
        for (const QString& name : entriesOf(dir.path()))
            if (name != QLatin1String("KORV"))
                others[name] = describe(dir.filePath(name));
    }
    // Where a FIFO in the case is, to let a blocked call go.
    QString fifo() const
    {
        return QFileInfo::exists(dir.filePath(QStringLiteral("pipe"))) ? dir.filePath(QStringLiteral("pipe")) : path();
    }
    // Everything in the folder but KORV is as it was.
    void expectOthersUntouched() const
    {
        QStringList names = entriesOf(dir.path());
        names.removeAll(QStringLiteral("KORV"));
        EXPECT_EQ(names, QStringList(others.keys())) << "an entry was added or removed";
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            EXPECT_EQ(describe(dir.filePath(it.key())), it.value()) << it.key().toStdString();
    }

    QMap<QString, std::string> others;
};

TEST_P(PreferencesFileEntry, ReadsOnlyARegularFileAndNeverBlocks)
{
    const std::string before = describe(path());
    for (StoredUnits current : {kDefaults, kOther}) {
        const std::optional<StoredUnits> u = withoutBlocking<StoredUnits>(
            fifo(), [&] { return readPreferencesFile(path(), current); });
        ASSERT_TRUE(u) << "reading blocked";
        const StoredUnits expected = GetParam().readable ? StoredUnits{false, true} : current;
        EXPECT_EQ(u->KG, expected.KG);
        EXPECT_EQ(u->SI, expected.SI);
    }
    EXPECT_EQ(describe(path()), before);
    expectOthersUntouched();
}

// The entry itself is replaced by a regular file holding the four lines;
// nothing a link points to is opened, changed or removed.
TEST_P(PreferencesFileEntry, SavingReplacesTheEntryItself)
{
    QString error;
    const std::optional<bool> ok = withoutBlocking<bool>(fifo(), [&] {
        return writePreferencesFile(path(), 1.03, QStringLiteral("12/14/26"), true, true, &error);
    });
    ASSERT_TRUE(ok) << "saving blocked";
    ASSERT_TRUE(*ok) << error.toStdString();
    EXPECT_TRUE(isRegularFile(path()));
    EXPECT_EQ(fileContent(path()), "1.03\n12/14/26\nTrue\nTrue\n");
    expectOthersUntouched();
    const StoredUnits u = readPreferencesFile(path(), {false, false});
    EXPECT_TRUE(u.KG);
    EXPECT_TRUE(u.SI);
}

// A save that fails after its new file was made leaves the entry exactly as it
// was - a link still a link with the same text, a FIFO a FIFO - and leaves no
// new file behind.
TEST_P(PreferencesFileEntry, FailedSaveLeavesEveryEntryAsItWas)
{
    struct stat st {};
    const bool link = lstatOf(path(), st) && S_ISLNK(st.st_mode);
    const std::string before = describe(path());
    QString error;
    const std::optional<bool> ok =
        withoutBlocking<bool>(fifo(), [&] { return saveWithNoRoomToWrite(path(), &error); });
    ASSERT_TRUE(ok) << "saving blocked";
    EXPECT_FALSE(*ok);
    EXPECT_FALSE(error.isEmpty());
    expectOthersUntouched();
    if (!KORV_PREFS_POSIX_FILES && link)
        GTEST_SKIP() << "the portable path removes a link before saving, so a failed save does not keep it";
    EXPECT_EQ(describe(path()), before);
}

// As an ordinary user, for whom permissions count: a read-only file and any
// link in a writable folder are replaced all the same (a rename needs no
// right to write the old file); in a folder that cannot be written, nothing
// changes. As root this runs in a child process that gives up root.
TEST_P(PreferencesFileEntry, AsAnOrdinaryUser)
{
    const QString korv = path();
    const std::optional<int> saved = asOrdinaryUser(dir.path(), [&] {
        return writePreferencesFile(korv, 1.03, QStringLiteral("12/14/26"), false, true) ? 0 : 1;
    });
    if (!saved)
        GTEST_SKIP() << "no ordinary user to be had here (root cannot give up its rights)";
    EXPECT_EQ(*saved, 0) << "the save failed in a writable folder";
    EXPECT_TRUE(isRegularFile(path()));
    EXPECT_EQ(fileContent(path()), "1.03\n12/14/26\nFalse\nTrue\n");
    expectOthersUntouched();

    // The same case again, in a folder that cannot be written.
    QTemporaryDir second;
    ASSERT_TRUE(second.isValid());
    ASSERT_TRUE(GetParam().make(QDir(second.path())));
    const QString korv2 = QDir(second.path()).filePath(QStringLiteral("KORV"));
    ASSERT_EQ(::chmod(native(second.path()).constData(), 0500), 0);
    const std::string before = describe(second.path());
    const std::optional<int> failed = asOrdinaryUser(second.path(), [&] {
        QString error;
        return !writePreferencesFile(korv2, 1.03, QStringLiteral("12/14/26"), false, true, &error) &&
                       !error.isEmpty()
                   ? 0
                   : 1;
    });
    const std::string after = describe(second.path());
    ::chmod(native(second.path()).constData(), 0700);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, 0) << "saved in a folder that cannot be written";
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Entries, PreferencesFileEntry, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(PreferencesFileTest, DirectoryInPlaceOfTheFileIsLeftAsItWas)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KORV")));
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("KORV/KORV")), kOwnFile));
    const std::string before = describe(dir.path());
    const StoredUnits u = readPreferencesFile(path(), kDefaults);
    EXPECT_TRUE(u.KG);
    EXPECT_FALSE(u.SI);
    QString error;
    EXPECT_FALSE(writePreferencesFile(path(), 1.03, QStringLiteral("d"), false, true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(describe(dir.path()), before);
}

// The new file keeps a regular file's permissions, with reading and writing
// for its owner added; in place of anything else it gets the usual ones.
TEST_F(PreferencesFileTest, NewFileKeepsTheOldFilesPermissions)
{
    const mode_t usual = 0666 & ~currentUmask();
    struct Case {
        mode_t old;
        mode_t expected;
    };
    for (const Case c : {Case{0600, 0600}, Case{0640, 0640}, Case{0644, 0644}, Case{0444, 0644}, Case{0, 0600},
                         Case{0604, 0604}}) {
        SCOPED_TRACE(testing::Message() << "old mode " << std::oct << c.old);
        ASSERT_TRUE(writeBytes(path(), kOldFile));
        ASSERT_EQ(::chmod(native(path()).constData(), c.old), 0);
        ASSERT_TRUE(writePreferencesFile(path(), 1.03, QStringLiteral("d"), true, false));
        EXPECT_EQ(permissionsOf(path()), c.expected);
        ASSERT_TRUE(QFile::remove(path()));
    }
    ASSERT_TRUE(writePreferencesFile(path(), 1.03, QStringLiteral("d"), true, false));
    EXPECT_EQ(permissionsOf(path()), usual);
    ASSERT_TRUE(QFile::remove(path()));

    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("own")), kOldFile));
    ASSERT_EQ(::chmod(native(dir.filePath(QStringLiteral("own"))).constData(), 0400), 0);
    ASSERT_TRUE(makeLink("own", path()));
    ASSERT_TRUE(writePreferencesFile(path(), 1.03, QStringLiteral("d"), true, false));
    EXPECT_EQ(permissionsOf(path()), usual);
    EXPECT_EQ(permissionsOf(dir.filePath(QStringLiteral("own"))), mode_t(0400));
}

// Only the start of a huge file is read, whatever lies beyond it (here 4 GiB,
// nearly all of it a hole that takes no disk space). Not timed: the benchmark
// prefs_bench shows the time.
TEST_F(PreferencesFileTest, HugeSparseFileIsReadByItsStartOnly)
{
    const off_t size = off_t(4) << 30;
    ASSERT_TRUE(writeBytes(path(), "1.03\n12/14/26\nFalse\nTrue\n"));
    if (::truncate(native(path()).constData(), size) != 0)
        GTEST_SKIP() << "this file system cannot hold a 4 GiB file: " << std::strerror(errno);
    StoredUnits u = readPreferencesFile(path(), kDefaults);
    EXPECT_FALSE(u.KG);
    EXPECT_TRUE(u.SI);

    // No line ending anywhere: no line at all.
    ASSERT_EQ(::truncate(native(path()).constData(), 0), 0);
    ASSERT_EQ(::truncate(native(path()).constData(), size), 0);
    u = readPreferencesFile(path(), kOther);
    EXPECT_FALSE(u.KG);
    EXPECT_TRUE(u.SI);
}

// ---------------------------------------------------------------- new files left by interrupted saves

const QByteArray kSavedLines = "1.03\n12/14/26\nFalse\nTrue\n";

bool save(const QString& path) { return writePreferencesFile(path, 1.03, QStringLiteral("12/14/26"), false, true); }

TEST(PreferencesNewFileName, IsOneTheCleaningRemoves)
{
    using korv::prefs::isNewFileName;
    using korv::prefs::newFileName;
    EXPECT_EQ(newFileName("KORV", 0), ".KORV.0.new");
    EXPECT_EQ(newFileName("KORV", std::numeric_limits<quint64>::max()), ".KORV.3w5e11264sgsf.new");
    for (quint64 random : {quint64(0), quint64(35), quint64(36), std::numeric_limits<quint64>::max()})
        EXPECT_TRUE(isNewFileName("KORV", newFileName("KORV", random))) << random;
}

// A new file that a save interrupted before its rename left behind - a regular
// file of the user's, named as a save names its new file - is removed by the
// next save.
TEST_F(PreferencesFileTest, NewFilesLeftByInterruptedSavesAreRemovedByTheNextSave)
{
    for (const char* name :
         {".KORV.0.new", ".KORV.z.new", ".KORV.3w5e11264sgsf.new", ".KORV.0123456789abcdefghijklmnopqrstuvwxyz.new"})
        ASSERT_TRUE(writeBytes(dir.filePath(QLatin1String(name)), "1.03\n12/14/26\nTr"));
    ASSERT_TRUE(save(path()));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("KORV")});
    EXPECT_EQ(fileContent(path()), kSavedLines);
}

// Only a regular file of exactly that name is removed: names that differ in
// any way, and entries of exactly that name that are not regular files, stay
// as they are, and so does whatever a link among them points to.
TEST_F(PreferencesFileTest, CleaningLeavesEverythingElseAsItWas)
{
    const QDir d(dir.path());
    auto file = [](const char* name) {
        return [name](const QDir& folder) { return writeBytes(at(folder, name), kOwnFile); };
    };
    const std::vector<std::pair<const char*, std::function<bool(const QDir&)>>> bystanders = {
        {"KORV.abc.new", file("KORV.abc.new")},
        {"..KORV.abc.new", file("..KORV.abc.new")},
        {"x.KORV.abc.new", file("x.KORV.abc.new")},
        {".KORV..new", file(".KORV..new")},
        {".KORV.new", file(".KORV.new")},
        {".KORV.abc", file(".KORV.abc")},
        {".KORV.ABC.new", file(".KORV.ABC.new")},
        {".KORV.a-c.new", file(".KORV.a-c.new")},
        {".KORV.a c.new", file(".KORV.a c.new")},
        {".KORV.abc.NEW", file(".KORV.abc.NEW")},
        {".KORV.abc.ne", file(".KORV.abc.ne")},
        {".KORV.abc.new~", file(".KORV.abc.new~")},
        {".KORV.abc.new.new", file(".KORV.abc.new.new")},
        {".KORV.abc.old.new", file(".KORV.abc.old.new")},
        {".korv.abc.new", file(".korv.abc.new")},
        {".KORVX.abc.new", file(".KORVX.abc.new")},
        {".OTHER.abc.new", file(".OTHER.abc.new")},
        {".KORV-abc.new", file(".KORV-abc.new")},
        {"link to a private file",
         [](const QDir& f) { return writeBytes(at(f, "own"), kOwnFile) && makeLink("own", at(f, ".KORV.1.new")); }},
        {"dangling link", [](const QDir& f) { return makeLink("missing", at(f, ".KORV.2.new")); }},
        {"folder",
         [](const QDir& f) {
             return f.mkdir(QStringLiteral(".KORV.3.new")) && writeBytes(at(f, ".KORV.3.new/.KORV.4.new"), kOwnFile);
         }},
        {"FIFO", [](const QDir& f) { return makeFifo(at(f, ".KORV.5.new")); }},
        {"socket", [](const QDir& f) { return makeSocket(at(f, ".KORV.6.new")); }},
    };
    for (const auto& [what, make] : bystanders)
        ASSERT_TRUE(make(d)) << what << ": " << std::strerror(errno);
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral(".KORV.7.new")), kOldFile));
    QMap<QString, std::string> before;
    for (const QString& name : entriesOf(dir.path()))
        if (name != QLatin1String(".KORV.7.new"))
            before[name] = describe(dir.filePath(name));

    const std::optional<bool> saved =
        withoutBlocking<bool>(dir.filePath(QStringLiteral(".KORV.5.new")), [&] { return save(path()); });
    ASSERT_TRUE(saved) << "saving blocked";
    ASSERT_TRUE(*saved);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".KORV.7.new")))) << "the leftover stayed";
    QStringList names = entriesOf(dir.path());
    names.removeAll(QStringLiteral("KORV"));
    EXPECT_EQ(names, QStringList(before.keys()));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(describe(dir.filePath(it.key())), it.value()) << it.key().toStdString();
}

// Two instances of the program closing at once (at logout, say) save at the
// same time: the new file of a save in progress is not a leftover, and the
// other save must not remove it.
TEST_F(PreferencesFileTest, NewFileOfASaveInProgressStays)
{
    if (!KORV_PREFS_POSIX_FILES)
        GTEST_SKIP() << "the portable path sees no lock: it keeps a file being written only where the system "
                        "refuses to remove an open file, as Windows does and this system does not";
    const QString inFlight = dir.filePath(QStringLiteral(".KORV.inflight.new"));
    ASSERT_TRUE(writeBytes(inFlight, "1.03\n12/1"));
    const std::string before = describe(inFlight);
    // The other save's writer: an open file description of its own, locked.
    const int writer = ::open(native(inFlight).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0) << std::strerror(errno);
    const bool locked = ::flock(writer, LOCK_EX | LOCK_NB) == 0;
    const bool saved = locked && save(path());
    ::close(writer);
    ASSERT_TRUE(locked) << std::strerror(errno);
    ASSERT_TRUE(saved);
    EXPECT_EQ(describe(inFlight), before);

    // Once its writer is gone, it is a leftover like any other.
    ASSERT_TRUE(save(path()));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("KORV")});
}

// Two saves at the same time, in two threads as in two instances: each one's
// cleaning leaves the other's new file alone, so every save succeeds, and
// nothing is left behind.
TEST_F(PreferencesFileTest, SimultaneousSavesAllSucceed)
{
    constexpr int kSaves = 100;
    const QString korv = path();
    auto saver = [korv](bool KG) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i)
            if (!writePreferencesFile(korv, 1.03, QStringLiteral("12/14/26"), KG, true))
                ++failed;
        return failed;
    };
    auto first = std::async(std::launch::async, saver, true);
    auto second = std::async(std::launch::async, saver, false);
    EXPECT_EQ(first.get(), 0) << "saves that failed";
    EXPECT_EQ(second.get(), 0) << "saves that failed";
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("KORV")});
    const QByteArray content = fileContent(path());
    EXPECT_TRUE(content == "1.03\n12/14/26\nTrue\nTrue\n" || content == "1.03\n12/14/26\nFalse\nTrue\n")
        << content.constData();
}

// A leftover of another user's is not this user's to remove. Needs root, to
// give the file away.
TEST_F(PreferencesFileTest, NewFileOfAnotherUserStays)
{
    if (!KORV_PREFS_POSIX_FILES)
        GTEST_SKIP() << "the portable path does not look at a file's owner: Qt has no portable way to know the "
                        "running user";
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString theirs = dir.filePath(QStringLiteral(".KORV.theirs.new"));
    ASSERT_TRUE(writeBytes(theirs, kOldFile));
    ASSERT_EQ(::lchown(native(theirs).constData(), kOrdinaryUser, kOrdinaryUser), 0) << std::strerror(errno);
    const std::string before = describe(theirs);
    ASSERT_TRUE(save(path()));
    EXPECT_EQ(describe(theirs), before);
}

#if KORV_PREFS_POSIX_FILES
// ---------------------------------------------------------------- writing through a scripted write()

// What the write calls do, one entry per call: write `result` bytes (at most
// what was asked), or with result -1 fail with `error`. Past the script a call
// writes all it is asked.
struct WriteStep {
    ssize_t result;
    int error;
};

std::vector<WriteStep> writeScript;
size_t writeCalls = 0;
QByteArray written;

ssize_t scriptedWrite(int, const void* data, size_t size)
{
    const WriteStep step = writeCalls < writeScript.size() ? writeScript[writeCalls] : WriteStep{ssize_t(size), 0};
    ++writeCalls;
    if (step.result < 0) {
        errno = step.error;
        return -1;
    }
    const size_t n = std::min(size, size_t(step.result));
    written.append(static_cast<const char*>(data), qsizetype(n));
    return ssize_t(n);
}

TEST(PreferencesWriteAll, WritesEverythingOrStopsWithAnError)
{
    const QByteArray content = "1.03\n12/14/26\nFalse\nTrue\n";
    constexpr ssize_t kAll = 1 << 20;
    struct Case {
        const char* name;
        std::vector<WriteStep> script;
        bool ok;
        int error;
    };
    const Case cases[] = {
        {"in one call", {{kAll, 0}}, true, 0},
        {"in short pieces", {{3, 0}, {1, 0}, {7, 0}, {kAll, 0}}, true, 0},
        {"interrupted before and between pieces", {{-1, EINTR}, {2, 0}, {-1, EINTR}, {kAll, 0}}, true, 0},
        {"nothing written", {{0, 0}}, false, EIO},
        {"nothing written after a short piece", {{5, 0}, {0, 0}}, false, EIO},
        {"disk full", {{4, 0}, {-1, ENOSPC}}, false, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeScript = c.script;
        writeCalls = 0;
        written.clear();
        errno = 0;
        const bool ok = korv::prefs::writeAll(-1, content.constData(), size_t(content.size()), scriptedWrite);
        const int error = errno;
        EXPECT_EQ(ok, c.ok);
        if (c.ok)
            EXPECT_EQ(written, content);
        else
            EXPECT_EQ(error, c.error);
    }
}
#endif

TEST(PreferencesFolder, IsTheUsersConfigFolderAndExists)
{
    const QString folder = preferencesFolder();
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(preferencesFilePath(), QDir(folder).filePath(QStringLiteral("KORV")));
}

} // namespace
