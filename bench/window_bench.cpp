// The calculator window's latency: one user action through the recompute to
// the repainted window, and start-up to the first painted window against a
// bare main window of the same size. Runs on the offscreen platform.
//
// Start-up is measured twice: in this process (the toolkit already warm), and
// in a fresh process from main() to the first paint, where the toolkit's own
// start (plugins, fonts, style) is paid by both windows alike. The fresh runs
// re-execute this binary with --first-paint=calculator or --first-paint=bare.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "CalculatorWindow.h"
#include "MenuBar1.h"
#include "NumVal.h"
#include "theApp.h"

namespace {

QString gSelf;  // this binary, for the fresh-process runs

// The offscreen platform warns about size hints on every fixed-size window;
// the warning is its own, and writing it would be timed with the window.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "qt: ", qPrintable(msg));
}

// Counts the paints of one widget, to make sure a flush really painted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Delivers what an action left pending, the window's repaint included,
// synchronously.
void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Runs the event loop until the widget has been painted once.
bool paintedOnce(QWidget* w)
{
    PaintCounter counter;
    w->installEventFilter(&counter);
    for (int k = 0; k < 10000 && counter.paints == 0; ++k)
        QCoreApplication::processEvents();
    w->removeEventFilter(&counter);
    return counter.paints > 0;
}

CalculatorWindow* readyWindow()
{
    CalculatorWindow* w = CalculatorWindow::instance();
    paintedOnce(w->content());
    return w;
}

QMainWindow* bareWindow()
{
    auto* w = new QMainWindow;
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("&File"));
    bar->addMenu(QStringLiteral("Info"));
    w->setMenuBar(bar);
    auto* content = new QWidget;
    content->setFixedSize(925, 615);
    w->setCentralWidget(content);
    w->layout()->setSizeConstraint(QLayout::SetFixedSize);
    w->show();
    return w;
}

void BM_CheckBoxClickToRepaint(benchmark::State& state)
{
    CalculatorWindow* w = readyWindow();
    QCheckBox* box = w->checkBox("allopurinol");
    const QPoint at(6, box->height() / 2);
    PaintCounter counter;
    w->content()->installEventFilter(&counter);
    for (auto _ : state) {
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        flush();
    }
    w->content()->removeEventFilter(&counter);
    if (counter.paints < static_cast<int>(state.iterations()))
        state.SkipWithError("the chart was not repainted on every click");
    CalculatorWindow::destroyInstance();
}
BENCHMARK(BM_CheckBoxClickToRepaint)->Unit(benchmark::kMicrosecond);

void BM_ReturnInFieldToRepaint(benchmark::State& state)
{
    CalculatorWindow* w = readyWindow();
    NumVal* ef = w->numVal(2);
    PaintCounter counter;
    w->content()->installEventFilter(&counter);
    bool low = false;
    for (auto _ : state) {
        // A new value each time, as a user types one: every Return changes
        // the results and the planned devices' enabled states.
        state.PauseTiming();
        ef->setText(low ? QStringLiteral("20") : QStringLiteral("40"));
        low = !low;
        flush();
        state.ResumeTiming();
        QTest::keyClick(ef, Qt::Key_Return);
        flush();
    }
    w->content()->removeEventFilter(&counter);
    if (counter.paints < static_cast<int>(state.iterations()))
        state.SkipWithError("the chart was not repainted on every Return");
    CalculatorWindow::destroyInstance();
}
BENCHMARK(BM_ReturnInFieldToRepaint)->Unit(benchmark::kMicrosecond);

// The recompute alone: reading the controls, the model, writing the results.
void BM_UpdateProbs(benchmark::State& state)
{
    CalculatorWindow* w = readyWindow();
    for (auto _ : state)
        w->updateProbs();
    flush();
    CalculatorWindow::destroyInstance();
}
BENCHMARK(BM_UpdateProbs)->Unit(benchmark::kMicrosecond);

void BM_WindowToFirstPaint_Calculator(benchmark::State& state)
{
    for (auto _ : state) {
        CalculatorWindow* w = CalculatorWindow::instance();
        if (!paintedOnce(w->content()))
            state.SkipWithError("never painted");
        state.PauseTiming();
        CalculatorWindow::destroyInstance();
        flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToFirstPaint_Calculator)->Unit(benchmark::kMicrosecond);

void BM_WindowToFirstPaint_BareMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow* w = bareWindow();
        if (!paintedOnce(w->centralWidget()))
            state.SkipWithError("never painted");
        state.PauseTiming();
        delete w;
        flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToFirstPaint_BareMainWindow)->Unit(benchmark::kMicrosecond);

void freshProcess(benchmark::State& state, const char* which)
{
    for (auto _ : state) {
        QProcess child;
        child.start(gSelf, {QStringLiteral("--first-paint=%1").arg(QLatin1String(which))});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            state.SkipWithError("the child run failed");
            break;
        }
        const double ns = child.readAllStandardOutput().trimmed().toDouble();
        state.SetIterationTime(ns / 1e9);
    }
}
void BM_ProcessToFirstPaint_Calculator(benchmark::State& state) { freshProcess(state, "calculator"); }
void BM_ProcessToFirstPaint_BareMainWindow(benchmark::State& state) { freshProcess(state, "bare"); }
BENCHMARK(BM_ProcessToFirstPaint_Calculator)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessToFirstPaint_BareMainWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The child of a fresh-process run: main() to the first paint, in ns on stdout.
int firstPaintChild(int argc, char** argv, const char* which, const QElapsedTimer& since)
{
    bool painted = false;
    if (std::strcmp(which, "calculator") == 0) {
        // The program's own start-up order.
        FileTypes::_Initialize();
        theApp app(argc, argv);
        qInstallMessageHandler(quietOffscreenWarnings);
        app.setMenuBar(MenuBar1::instance());
        painted = paintedOnce(CalculatorWindow::instance()->content());
        std::printf("%lld\n", static_cast<long long>(since.nsecsElapsed()));
        CalculatorWindow::destroyInstance();
        MenuBar1::release();
        FileTypes::release();
    } else {
        QApplication app(argc, argv);
        qInstallMessageHandler(quietOffscreenWarnings);
        QMainWindow* w = bareWindow();
        painted = paintedOnce(w->centralWidget());
        std::printf("%lld\n", static_cast<long long>(since.nsecsElapsed()));
        delete w;
    }
    return painted ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer since;
    since.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    const char* prefix = "--first-paint=";
    if (argc > 1 && std::strncmp(argv[1], prefix, std::strlen(prefix)) == 0)
        return firstPaintChild(argc, argv, argv[1] + std::strlen(prefix), since);

    // The windows' preferences file goes to a home of the run's own (the
    // child processes inherit it), never to the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");

    QApplication app(argc, argv);
    qInstallMessageHandler(quietOffscreenWarnings);
    gSelf = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
