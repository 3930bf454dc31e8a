// The calculator window's life cycle: the shared instance, the window frame
// and menu bar, the open sequence and the close sequence.
#include "CalculatorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>

#include <cstdio>

#include "ControlTable.h"
#include "DesignFont.h"
#include "HelpTexts.h"
#include "MenuBar1.h"
#include "PreferencesFile.h"
#include "SurvivalChart.h"
#include "UnitTables.h"
#include "Version.h"

QPointer<CalculatorWindow> CalculatorWindow::instance_;

namespace {

constexpr int kContentWidth = 925;
constexpr int kContentHeight = 615;
// The content area: holds the controls at their design geometry and paints
// the survival chart.
class ContentArea : public QWidget {
public:
    ContentArea(CalculatorWindow* window) : QWidget(window), window_(window) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The chart's labels are in the application's font, not the controls'.
        p.setFont(QApplication::font());
        chart::draw(p, window_->chartData());
    }

private:
    CalculatorWindow* window_;
};

struct MenuHandler {
    const char* item;
    bool (CalculatorWindow::*action)();
};
const MenuHandler kMenuHandlers[] = {
    {"background", &CalculatorWindow::_background_Action},
    {"instructions", &CalculatorWindow::_instructions_Action},
    {"contact", &CalculatorWindow::_contact_Action},
    {"about", &CalculatorWindow::_about_Action},
    {"preferences", &CalculatorWindow::_preferences_Action},
    {"FilePrint", &CalculatorWindow::_FilePrint_Action},
    {"FilePageSetup", &CalculatorWindow::_FilePageSetup_Action},
    {"UntitledItem", &CalculatorWindow::_UntitledItem_Action},
};

} // namespace

CalculatorWindow* CalculatorWindow::instance()
{
    if (instance_ && !instance_->closed_)
        return instance_;
    auto* w = new CalculatorWindow;
    // The window is the shared instance from here on: the open sequence and
    // everything it calls reach it through this accessor.
    instance_ = w;
    w->Layout();
    w->CreateControls();
    w->AddMenuHandlers();
    w->Event_Open();
    w->show();
    return w;
}

CalculatorWindow* CalculatorWindow::existing()
{
    return instance_ && !instance_->closed_ ? instance_.data() : nullptr;
}

void CalculatorWindow::destroyInstance() { delete instance_.data(); }

CalculatorWindow::CalculatorWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    content_ = new ContentArea(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setFixedSize(kContentWidth, kContentHeight);
    // The controls' common font; those of another size or weight set their own.
    content_->setFont(designFont(kPlatformSize, false));
    setCentralWidget(content_);
}

CalculatorWindow::~CalculatorWindow()
{
    // The menu bar is shared for the whole run: hand it back before the
    // window's children go.
    if (MenuBar1* bar = MenuBar1::existing(); bar && bar->parent() == this) {
        bar->hide();
        bar->setParent(nullptr);
    }
}

void CalculatorWindow::Layout()
{
    setMenuBar(MenuBar1::instance());
    // An earlier window hid the shared bar when it handed it back: this
    // window shows it again (a hidden bar's shortcuts do not work either).
    menuBar()->show();
    setWindowTitle(QStringLiteral("Corvane Heart Failure Model Calculator"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Fixed size: the content area below the menu bar is exactly the design size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CalculatorWindow::AddMenuHandlers()
{
    MenuBar1* bar = MenuBar1::instance();
    for (const MenuHandler& h : kMenuHandlers) {
        if (QAction* a = bar->item(h.item)) {
            const auto action = h.action;
            connect(a, &QAction::triggered, this, [this, action] { (this->*action)(); });
        }
    }
}

void CalculatorWindow::Event_Open()
{
    aPS = std::make_unique<PrinterSetup>();
    const QString prefsPath = preferencesFilePath();
    units::fillUnitConvertAndIndex(UnitConvert, ValueIndex);
    const StoredUnits stored = readPreferencesFile(prefsPath, {KG, SI});
    KG = stored.KG;
    SI = stored.SI;
    applyUnitSettings();
    units::fillValueRange(ValueRange);
    instructionStr = buildInstructionText();
    backgroundStr = buildBackgroundText();
    defaultValues();
    updateProbs();
}

void CalculatorWindow::Event_Close()
{
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    QString error;
    if (!writePreferencesFile(preferencesFilePath(), versionNumber(), date, KG, SI, &error))
        std::fprintf(stderr, "korv: the unit settings were not saved: %s\n", qPrintable(error));
    // Does nothing when no event loop runs (tests).
    QCoreApplication::quit();
}

void CalculatorWindow::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        // A closed window no longer answers the shared menu bar.
        if (MenuBar1* bar = MenuBar1::existing())
            for (QAction* a : bar->findChildren<QAction*>())
                disconnect(a, nullptr, this, nullptr);
        Event_Close();
    }
    event->accept();
}
