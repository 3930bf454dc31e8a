#include "Prefs.h"

#include "CalculatorWindow.h"
#include "DesignFont.h"
#include "NumVal.h"
#include "NumberText.h"
#include "UnitSwitch.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QPalette>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QPointer<Prefs> Prefs::instance_;

namespace {

// The platform's default text size, as for the other secondary windows; the
// calculator window's text sizes are pixels too.
constexpr int kTextPixelSize = 12;

// Converts the number field `field` shows out of the unit selected by the
// setting inForce (KG for weight, SI for the laboratory fields) into the
// other unit: caption, unit row in force and text.
void switchField(int field, bool inForce)
{
    CalculatorWindow* window = CalculatorWindow::instance();
    const UnitSwitchEntry* entry = findUnitSwitch(field, inForce);
    NumVal* numVal = window->numVal(field);
    QLabel* caption = window->label(entry->captionLabel());
    if (!numVal || !caption)
        return;

    const double v = korv::textToNumber(numVal->text().toStdString());
    caption->setText(QString::fromUtf8(entry->newCaption()));
    const double converted = switchUnitValue(v, *entry, window->UnitConvert, window->ValueRange);
    window->ValueIndex[field] = entry->targetRow();
    numVal->setText(QString::fromStdString(korv::formatNumber(converted, entry->pattern)));
}

} // namespace

Prefs* Prefs::instance()
{
    if (instance_)
        return instance_;
    // The window is the shared instance from the start of its construction,
    // so that its open sequence reaches it through this accessor.
    instance_ = new Prefs(CalculatorWindow::existing());
    instance_->Layout();
    instance_->CreateControls();
    instance_->Event_Open();
    instance_->show();
    return instance_;
}

Prefs* Prefs::existing() { return instance_; }

Prefs::Prefs(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void Prefs::Layout()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(327, 385);
    setFont(designFont(kTextPixelSize));
}

void Prefs::CreateControls() { _CreateControls0(); }

void Prefs::_CreateControls0()
{
    // Radio buttons are placed by window coordinates minus their group box's origin.
    auto groupBox = [this](const char* name, const QRect& r, const QString& title) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(r);
        return box;
    };
    auto radio = [](QGroupBox* box, const char* name, const QRect& r, const QString& text, bool on) {
        auto* button = new QRadioButton(text, box);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(r.translated(-box->pos()));
        button->setChecked(on);
        return button;
    };

    QGroupBox* box1 = groupBox("GroupBox1", QRect(34, 57, 152, 112), QStringLiteral("Weight Units"));
    QRadioButton* kg = radio(box1, "useKG", QRect(45, 96, 136, 20), QStringLiteral("Use kilograms"), true);
    QRadioButton* lbs = radio(box1, "useLbs", QRect(45, 128, 100, 20), QStringLiteral("Use pounds"), false);

    QGroupBox* box2 = groupBox("GroupBox2", QRect(34, 191, 170, 105), QStringLiteral("Lab units"));
    QRadioButton* am = radio(box2, "useAm", QRect(39, 228, 147, 19), QStringLiteral("Use American units"), true);
    QRadioButton* si = radio(box2, "useSI", QRect(39, 259, 132, 19), QStringLiteral("Use SI units"), false);

    // Exactly one button of each group is on: OK reads only useKG and useSI.
    auto* weightGroup = new QButtonGroup(box1);
    weightGroup->setExclusive(true);
    weightGroup->addButton(kg);
    weightGroup->addButton(lbs);
    auto* labGroup = new QButtonGroup(box2);
    labGroup->setExclusive(true);
    labGroup->addButton(am);
    labGroup->addButton(si);

    auto* note = new QLabel(
        QStringLiteral("Note: This will affect hemoglobin, uric acid, and total cholesterol values."), this);
    note->setObjectName(QStringLiteral("StaticText1"));
    note->setGeometry(31, 308, 241, 35);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("PrefsOK"));
    ok->setGeometry(227, 355, 80, 20);
    // Neither default nor cancel button: Return and Escape do not press it.
    ok->setAutoDefault(false);
    ok->setDefault(false);
    connect(ok, &QPushButton::clicked, this, [this, ok] { PrefsOK_Action(ok); });

    auto* heading = new QLabel(QStringLiteral("Preferences - Choose units"), this);
    heading->setObjectName(QStringLiteral("StaticText2"));
    heading->setGeometry(23, 14, 257, 30);
    heading->setFont(designFont(kTextPixelSize, true));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Both labels are black whatever the desktop's colour scheme.
    for (QLabel* label : {note, heading}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
}

QGroupBox* Prefs::GroupBox1() const { return findChild<QGroupBox*>(QStringLiteral("GroupBox1")); }
QRadioButton* Prefs::useKG() const { return findChild<QRadioButton*>(QStringLiteral("useKG")); }
QRadioButton* Prefs::useLbs() const { return findChild<QRadioButton*>(QStringLiteral("useLbs")); }
QGroupBox* Prefs::GroupBox2() const { return findChild<QGroupBox*>(QStringLiteral("GroupBox2")); }
QRadioButton* Prefs::useAm() const { return findChild<QRadioButton*>(QStringLiteral("useAm")); }
QRadioButton* Prefs::useSI() const { return findChild<QRadioButton*>(QStringLiteral("useSI")); }
QLabel* Prefs::StaticText1() const { return findChild<QLabel*>(QStringLiteral("StaticText1")); }
QPushButton* Prefs::PrefsOK() const { return findChild<QPushButton*>(QStringLiteral("PrefsOK")); }
QLabel* Prefs::StaticText2() const { return findChild<QLabel*>(QStringLiteral("StaticText2")); }

void Prefs::Event_Open()
{
    // Shows the units in force. In an exclusive group turning a button off
    // alone does nothing; its partner turned on just after does it.
    CalculatorWindow* calculator = CalculatorWindow::instance();
    Prefs* prefs = Prefs::instance();
    prefs->useKG()->setChecked(calculator->KG);
    prefs->useSI()->setChecked(calculator->SI);
    prefs->useLbs()->setChecked(!calculator->KG);
    prefs->useAm()->setChecked(!calculator->SI);
}

void Prefs::PrefsOK_Action(QPushButton*)
{
    CalculatorWindow* calculator = CalculatorWindow::instance();
    Prefs* prefs = Prefs::instance();
    const bool wantKG = prefs->useKG()->isChecked();
    const bool wantSI = prefs->useSI()->isChecked();

    // Weight first, then the laboratory fields; each converts what it shows,
    // also a number typed but not yet entered. KG and SI stay as they were
    // until all fields are done, so the three laboratory fields go one way.
    if (calculator->KG != wantKG)
        switchField(1, calculator->KG);
    if (calculator->SI != wantSI)
        for (const int field : {11, 9, 12})
            switchField(field, calculator->SI);

    // Set on every OK, also when nothing was converted.
    calculator->KG = wantKG;
    calculator->SI = wantSI;
    // Recompute also when nothing changed: a number typed without Return now counts.
    calculator->updateProbs();
    prefs->close();
}

void Prefs::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The next "Preferences" builds a fresh window showing the units in force,
    // even before this one's deferred deletion has run.
    if (event->isAccepted() && instance_ == this)
        instance_.clear();
}
