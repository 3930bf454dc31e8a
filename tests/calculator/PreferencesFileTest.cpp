#include "PreferencesFile.h"
#include "TestFiles.h"

#include "Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <ostream>
#include <sys/resource.h>

namespace {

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

TEST_F(PreferencesFileTest, UnreadableFileKeepsCurrentUnits)
{
    ASSERT_TRUE(writeBytes(path(), "1.03\n12/14/26\nFalse\nTrue\n"));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
    QFile probe(path());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not stop this user from reading (running as root)";
    const StoredUnits u = readPreferencesFile(path(), kDefaults);
    EXPECT_TRUE(u.KG);
    EXPECT_FALSE(u.SI);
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

TEST_F(PreferencesFileTest, ReadOnlyFolderKeepsTheOldFile)
{
    ASSERT_TRUE(writeBytes(path(), kOldFile));
    const QFileDevice::Permissions rx = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions all = rx | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), rx));
    QFile probe(dir.filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        QFile::setPermissions(dir.path(), all);
        GTEST_SKIP() << "permissions do not stop this user from writing (running as root)";
    }
    QString error;
    const bool ok = writePreferencesFile(path(), 1.03, QStringLiteral("d"), true, false, &error);
    QFile::setPermissions(dir.path(), all);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileContent(path()), kOldFile);
}

// A write that fails after the file was opened (a full disk, a quota) must
// leave the old file as it was. A file-size limit of zero makes every write
// fail for any user, root included.
TEST_F(PreferencesFileTest, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(writeBytes(path(), kOldFile));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    QString error;
    const bool ok = writePreferencesFile(path(), 1.03, QStringLiteral("d"), true, false, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileContent(path()), kOldFile);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("KORV")});
}

TEST(PreferencesFolder, IsTheUsersConfigFolderAndExists)
{
    const QString folder = preferencesFolder();
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(preferencesFilePath(), QDir(folder).filePath(QStringLiteral("KORV")));
}

} // namespace
