// The preferences file's cost at start-up, whatever the file's size: reading
// KORV alone, and the calculator window's whole open sequence (instance():
// build, Event_Open with its read of KORV, show), each with
//   - a normal file: the four lines the calculator writes;
//   - a 4 GiB sparse file whose first bytes are those four lines;
//   - a 4 GiB sparse file without a single line end (all zero bytes);
//   - no file at all.
// The sparse files take almost no disk space (see the disk_bytes counter): a
// hole reads as zero bytes, as fast as the kernel can hand them over, so a
// read that went through the file would show at once. Every file lives in this
// run's own temporary folder, which is also the calculator's preferences folder
// here (XDG_CONFIG_HOME): the real user's is never touched.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CalculatorWindow.h"
#include "PreferencesFile.h"

namespace {

const QByteArray kFourLines = "1.03\n12/14/26\nFalse\nTrue\n";
constexpr off_t kHugeSize = off_t(4) << 30;

enum class Content { FourLines, HugeAfterFourLines, HugeWithoutLineEnds, None };

struct Case {
    const char* name;
    Content content;
};

const Case kCases[] = {
    {"normal_four_lines", Content::FourLines},
    {"sparse_4GiB_four_lines_then_zeros", Content::HugeAfterFourLines},
    {"sparse_4GiB_no_line_end", Content::HugeWithoutLineEnds},
    {"no_file", Content::None},
};

// The units the open sequence must end with: those of the file's lines, or the
// defaults (kilograms, American units) where there are none.
StoredUnits expectedUnits(Content c)
{
    return c == Content::FourLines || c == Content::HugeAfterFourLines ? StoredUnits{false, true} : StoredUnits{};
}

// Makes the case's file at path (removing what was there); an error text, or
// nothing.
std::string makeFile(const QString& path, Content c)
{
    QFile::remove(path);
    if (c == Content::None)
        return {};
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return "cannot create " + path.toStdString();
    if (c != Content::HugeWithoutLineEnds && f.write(kFourLines) != kFourLines.size())
        return "cannot write " + path.toStdString();
    f.close();
    if (c != Content::FourLines && ::truncate(QFile::encodeName(path).constData(), kHugeSize) != 0)
        return "this file system cannot hold a 4 GiB file";
    return {};
}

void fileCounters(benchmark::State& state, const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return;
    state.counters["file_bytes"] = static_cast<double>(st.st_size);
    state.counters["disk_bytes"] = static_cast<double>(st.st_blocks) * 512.0;
}

// readPreferencesFile as Event_Open calls it, on the case's file.
void readPreferences(benchmark::State& state, const QString& folder, Content c)
{
    const QString path = QDir(folder).filePath(QStringLiteral("KORV"));
    const std::string error = makeFile(path, c);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const StoredUnits expected = expectedUnits(c);
    StoredUnits u;
    for (auto _ : state) {
        u = readPreferencesFile(path, StoredUnits{});
        benchmark::DoNotOptimize(u);
    }
    if (u.KG != expected.KG || u.SI != expected.SI)
        state.SkipWithError("read the wrong units");
    fileCounters(state, path);
}

// The window's open sequence with the case's file in the preferences folder.
// destroyInstance does not run the close sequence, so the file stays as made.
void openSequence(benchmark::State& state, Content c)
{
    const QString path = preferencesFilePath();
    const std::string error = makeFile(path, c);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const StoredUnits expected = expectedUnits(c);
    bool right = true;
    for (auto _ : state) {
        CalculatorWindow* w = CalculatorWindow::instance();
        state.PauseTiming();
        right = right && w->KG == expected.KG && w->SI == expected.SI;
        CalculatorWindow::destroyInstance();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    if (!right)
        state.SkipWithError("the window opened with the wrong units");
    fileCounters(state, path);
    QFile::remove(path);
}

// The offscreen platform warns about size hints on every fixed-size window.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "qt: ", qPrintable(msg));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every file of this run, removed at its end.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        std::fprintf(stderr, "prefs_bench: no temporary folder\n");
        return 1;
    }
    const QString config = temp.filePath(QStringLiteral("config"));
    const QString readFolder = temp.filePath(QStringLiteral("read"));
    if (!QDir().mkpath(config) || !QDir().mkpath(readFolder)) {
        std::fprintf(stderr, "prefs_bench: cannot make the folders\n");
        return 1;
    }
    // The calculator's preferences folder for this run.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    QApplication app(argc, argv);
    qInstallMessageHandler(quietOffscreenWarnings);
    if (preferencesFolder() != config) {
        std::fprintf(stderr, "prefs_bench: the preferences folder is not the temporary one\n");
        return 1;
    }

    for (const Case& c : kCases) {
        const Content content = c.content;
        benchmark::RegisterBenchmark((std::string("BM_ReadPreferences/") + c.name).c_str(),
                                     [readFolder, content](benchmark::State& s) {
                                         readPreferences(s, readFolder, content);
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Case& c : kCases) {
        const Content content = c.content;
        benchmark::RegisterBenchmark((std::string("BM_OpenSequence/") + c.name).c_str(),
                                     [content](benchmark::State& s) { openSequence(s, content); })
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
