#include "CalculatorWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "ControlTable.h"
#include "DefaultInputs.h"
#include "GroupBox.h"
#include "HelpTexts.h"
#include "MenuBar1.h"
#include "Model.h"
#include "NumVal.h"
#include "NumberText.h"
#include "PreferencesFile.h"
#include "Spinner.h"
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

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The text of a field after Return or an arrow: whole numbers without a
// decimal, everything else with one.
QString fieldText(double v)
{
    const auto pattern = std::abs(v - std::round(v)) < 0.05 ? korv::NumberPattern::Whole4
                                                             : korv::NumberPattern::OneDecimal3;
    return QString::fromStdString(korv::formatNumber(v, pattern));
}

// A caption set at the design's size can be wider than its control in a font
// wider than the one the design was made with: then the size comes down, a
// pixel at a time and by three at most, until the whole caption shows. A unit
// caption must fit in both of its units.
int captionWidth(const QWidget* w, const QFontMetrics& fm, const QStringList& texts)
{
    int text = 0;
    for (const QString& t : texts)
        text = std::max(text, fm.horizontalAdvance(t));
    const QStyle* st = w->style();
    if (qobject_cast<const QCheckBox*>(w))
        return st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + text;
    if (qobject_cast<const QRadioButton*>(w))
        return st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
               st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) + text;
    if (qobject_cast<const QPushButton*>(w))
        return w->sizeHint().width();
    if (qobject_cast<const QLabel*>(w))
        return text;
    return 0;  // group boxes, pop-ups and fields keep their size
}

QFont designFont(int pixelSize, bool bold)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

const ControlDesign* designOf(const char* name)
{
    for (const ControlDesign& row : kControlTable)
        if (row.index == kNoIndex && std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

void fitCaption(QWidget* w, const QStringList& texts, int size, bool bold)
{
    for (int s = size - 1; s >= size - 3 && captionWidth(w, w->fontMetrics(), texts) > w->width(); --s)
        w->setFont(designFont(s, bold));
}

double numberOf(const QString& text) { return korv::textToNumber(text.toStdString()); }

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

// Where each scenario's results go: its seven labels (survival, mortality at
// 1, 2 and 5 years, then life expectancy), its seven mortality properties by
// horizon, which the chart draws, and whether its curve can be drawn.
struct CalculatorWindow::ScenarioOutputs {
    const char* labels[7];
    std::int32_t CalculatorWindow::*properties[korv::kHorizonCount];
    bool CalculatorWindow::*available;
};

const CalculatorWindow::ScenarioOutputs CalculatorWindow::kInterventionOutputs{
    {"surv1year", "surv2year", "surv5year", "mort1year", "mort2year", "mort5year", "medsurv"},
    {&CalculatorWindow::mort25int, &CalculatorWindow::mort50int, &CalculatorWindow::mort1int,
     &CalculatorWindow::mort2int, &CalculatorWindow::mort3int, &CalculatorWindow::mort4int,
     &CalculatorWindow::mort5int},
    &CalculatorWindow::intCurveAvailable};

const CalculatorWindow::ScenarioOutputs CalculatorWindow::kBaselineOutputs{
    {"surv1base", "surv2base", "surv5base", "mort1base", "mort2base", "mort5base", "medsurvbase"},
    {&CalculatorWindow::mort25comp, &CalculatorWindow::mort50comp, &CalculatorWindow::mort1comp,
     &CalculatorWindow::mort2comp, &CalculatorWindow::mort3comp, &CalculatorWindow::mort4comp,
     &CalculatorWindow::mort5comp},
    &CalculatorWindow::compCurveAvailable};

// ---------------------------------------------------------------- life cycle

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
    setWindowTitle(QStringLiteral("Corvane Heart Failure Model Calculator"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Fixed size: the content area below the menu bar is exactly the design size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CalculatorWindow::CreateControls()
{
    for (const ControlDesign& row : kControlTable)
        createControl(row);
    setTabOrder();
}

void CalculatorWindow::createControl(const ControlDesign& row)
{
    QWidget* parent = content_;
    QPoint origin(0, 0);
    if (row.parent) {
        parent = controls_.at(row.parent);
        origin = parent->pos();
    }
    const QString text = QString::fromUtf8(row.text);
    const Handler handler = row.handler;
    QWidget* w = nullptr;

    switch (row.kind) {
    case ControlKind::GroupBox:
        w = new GroupBox(text, parent);
        break;
    case ControlKind::Label: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        if (row.flags & kMultiline) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        w = l;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(text, parent);
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
        w = b;
        break;
    }
    case ControlKind::RadioButton: {
        auto* b = new QRadioButton(text, parent);
        // One exclusive group per group box.
        auto* group = parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (!group) {
            group = new QButtonGroup(parent);
            group->setExclusive(true);
        }
        group->addButton(b);
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
        w = b;
        break;
    }
    case ControlKind::PopupMenu: {
        auto* c = new QComboBox(parent);
        c->addItems(text.split(QLatin1Char('\r')));
        c->setCurrentIndex(row.listIndex);
        // Raised by the user's changes only: code that sets a selection blocks it.
        connect(c, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
        w = c;
        break;
    }
    case ControlKind::PushButton: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
        w = b;
        break;
    }
    case ControlKind::Separator: {
        auto* f = new QFrame(parent);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
    }
    case ControlKind::NumVal: {
        auto* f = new NumVal(row.index, parent);
        f->setText(text);
        if (row.flags & kAgeMask)
            f->setAgeMask();
        f->setKeyDownHandler([this](NumVal& field, int key) { return NumVal_KeyDown(field.index(), key); });
        numVals_.at(static_cast<std::size_t>(row.index)) = f;
        w = f;
        break;
    }
    case ControlKind::Spinner: {
        auto* s = new Spinner(row.index, parent);
        const int index = row.index;
        connect(s, &Spinner::up, this, [this, index] { Spinner_Up(index); });
        connect(s, &Spinner::down, this, [this, index] { Spinner_Down(index); });
        spinners_.at(static_cast<std::size_t>(row.index)) = s;
        w = s;
        break;
    }
    }

    const QString name = row.index == kNoIndex ? QString::fromLatin1(row.name) : arrayName(row.name, row.index);
    w->setObjectName(name);
    controls_[name.toStdString()] = w;
    // A control inherits its parent's font where the design gives both the
    // same size and weight: a font change is costly for some controls.
    if (row.textSize != kNoText) {
        const ControlDesign* owner = row.parent ? designOf(row.parent) : nullptr;
        const int inheritedSize = owner ? owner->textSize : kPlatformSize;
        const bool inheritedBold = owner && owner->bold;
        if (row.textSize != inheritedSize || row.bold != inheritedBold)
            w->setFont(designFont(row.textSize, row.bold));
    }
    w->setGeometry(row.left - origin.x(), row.top - origin.y(), row.width, row.height);
    if (row.textSize != kNoText && row.text[0] != '\0' && !(row.flags & kMultiline)) {
        QStringList captions{text};
        for (const units::UnitCaption& c : units::kUnitCaptions)
            if (std::strcmp(c.labelName, row.name) == 0)
                captions << QString::fromUtf8(c.altCaption);
        fitCaption(w, captions, row.textSize, row.bold);
    }
    if (row.flags & kHidden)
        w->setVisible(false);
}

void CalculatorWindow::setTabOrder()
{
    // Keyboard order: the window's own controls by tab index, a group box's
    // controls in its place, by their own tab index.
    std::vector<const ControlDesign*> top;
    for (const ControlDesign& row : kControlTable)
        if (!row.parent)
            top.push_back(&row);
    auto byTab = [](const ControlDesign* a, const ControlDesign* b) { return a->tabIndex < b->tabIndex; };
    std::stable_sort(top.begin(), top.end(), byTab);

    std::vector<QWidget*> chain;
    auto nameOf = [](const ControlDesign& r) {
        return r.index == kNoIndex ? std::string(r.name) : arrayName(r.name, r.index).toStdString();
    };
    for (const ControlDesign* row : top) {
        chain.push_back(controls_.at(nameOf(*row)));
        if (row->kind != ControlKind::GroupBox)
            continue;
        std::vector<const ControlDesign*> inner;
        for (const ControlDesign& r : kControlTable)
            if (r.parent && std::string(r.parent) == row->name)
                inner.push_back(&r);
        std::stable_sort(inner.begin(), inner.end(), byTab);
        for (const ControlDesign* r : inner)
            chain.push_back(controls_.at(nameOf(*r)));
    }
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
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

// ---------------------------------------------------------------- lookups

QWidget* CalculatorWindow::control(const char* name) const
{
    if (!name)
        return nullptr;
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

NumVal* CalculatorWindow::numVal(int index) const
{
    return units::isFieldIndex(index) ? numVals_[static_cast<std::size_t>(index)] : nullptr;
}

Spinner* CalculatorWindow::spinner(int index) const
{
    return units::isFieldIndex(index) ? spinners_[static_cast<std::size_t>(index)] : nullptr;
}

QLabel* CalculatorWindow::label(const char* name) const { return qobject_cast<QLabel*>(control(name)); }
QCheckBox* CalculatorWindow::checkBox(const char* name) const { return qobject_cast<QCheckBox*>(control(name)); }
QRadioButton* CalculatorWindow::radioButton(const char* name) const
{
    return qobject_cast<QRadioButton*>(control(name));
}
QComboBox* CalculatorWindow::popupMenu(const char* name) const { return qobject_cast<QComboBox*>(control(name)); }
QAbstractButton* CalculatorWindow::button(const char* name) const
{
    return qobject_cast<QAbstractButton*>(control(name));
}
QWidget* CalculatorWindow::content() const { return content_; }

chart::ChartData CalculatorWindow::chartData() const
{
    chart::ChartData data;
    data.intervention = curveOf(kInterventionOutputs);
    data.baseline = curveOf(kBaselineOutputs);
    data.interventionAvailable = this->*kInterventionOutputs.available;
    data.baselineAvailable = this->*kBaselineOutputs.available;
    return data;
}

chart::MortalityPoints CalculatorWindow::curveOf(const ScenarioOutputs& out) const
{
    chart::MortalityPoints points{};
    for (int h = 0; h < korv::kHorizonCount; ++h)
        points[static_cast<std::size_t>(h)] = this->*out.properties[h];
    return points;
}

void CalculatorWindow::writeScenario(const korv::SurvivalEstimate& est, const ScenarioOutputs& out)
{
    const std::string* texts[7] = {&est.survivalText1,  &est.survivalText2,  &est.survivalText5,
                                   &est.mortalityText1, &est.mortalityText2, &est.mortalityText5,
                                   &est.lifeExpectancyText};
    for (int k = 0; k < 7; ++k)
        label(out.labels[k])->setText(QString::fromStdString(*texts[k]));
    for (int h = 0; h < korv::kHorizonCount; ++h)
        this->*out.properties[h] = est.curve.points[static_cast<std::size_t>(h)];
    this->*out.available = est.curve.available;
}

// ---------------------------------------------------------------- model binding

double CalculatorWindow::getVal(int index) const
{
    const NumVal* field = numVal(index);
    if (!field)
        throw std::out_of_range("getVal: no numeric field with index " + std::to_string(index));
    return numberOf(field->text()) / static_cast<double>(UnitConvert[unitRow(index)]);
}

int CalculatorWindow::unitRow(int index) const
{
    const std::int32_t row = ValueIndex[index];
    if (row < 0 || row >= units::kUnitRows)
        throw std::out_of_range("no unit row " + std::to_string(row) + " for field " + std::to_string(index));
    return row;
}

const float* CalculatorWindow::rangeRow(int index) const { return ValueRange[unitRow(index)]; }

double CalculatorWindow::getVal2(const QLabel* label)
{
    return label ? numberOf(label->text()) : 0.0;
}

void CalculatorWindow::updateProbs()
{
    if (doingDefaults)
        return;

    korv::ModelInputs in;
    in.age = getVal(0);
    in.weight = getVal(1);
    in.ef = getVal(2);
    in.sbp = getVal(3);
    in.furosemide = getVal(4);
    in.bumetanide = getVal(5);
    in.torsemide = getVal(6);
    in.metolazone = getVal(7);
    in.hctz = getVal(8);
    in.hgb = getVal(9);
    in.lymphocytes = getVal(10);
    in.uricAcid = getVal(11);
    in.cholesterol = getVal(12);
    in.sodium = getVal(13);
    in.chlorothiazide = getVal(18);

    auto listIndex = [this](const char* n) { return static_cast<std::int32_t>(popupMenu(n)->currentIndex()); };
    in.gender = listIndex("gender");
    in.chfclass = listIndex("chfclass");
    in.pressors = listIndex("pressors");

    auto on = [this](const char* n) { return button(n)->isChecked(); };
    in.ischemic = on("ischemic");
    in.allopurinol = on("allopurinol");
    in.statin = on("statin");
    in.acei = on("acei");
    in.bblocker = on("bblocker");
    in.arb = on("arb");
    in.spironolactone = on("spironolactone");
    in.lasixIV = on("lasixIV");
    in.bumexIV = on("bumexIV");
    in.demadexIV = on("demadexIV");
    in.chlorotzIV = on("chlorotzIV");
    in.devSupport = on("devSupport");
    in.LBBB = on("LBBB");
    in.longQRS = on("longQRS");
    in.none = on("none");
    in.biv = on("biv");
    in.icd = on("icd");
    in.bivicd = on("bivicd");
    in.newacei = on("newacei");
    in.newbblocker = on("newbblocker");
    in.newarb = on("newarb");
    in.newspironolactone = on("newspironolactone");
    in.newnone = on("newnone");
    in.newbiv = on("newbiv");
    in.newicd = on("newicd");
    in.newbivicd = on("newbivicd");
    in.lvad = on("lvad");

    const korv::ModelResult r = korv::evaluateModel(in);
    const QRect chartBefore = chart::area(chartData());

    // Intervention first, then Baseline.
    writeScenario(r.intervention, kInterventionOutputs);
    writeScenario(r.baseline, kBaselineOutputs);

    // Eligibility changes only whether a planned device can be chosen, never
    // whether it is chosen.
    button("newbiv")->setEnabled(r.eligibility.newbiv);
    button("newbivicd")->setEnabled(r.eligibility.newbivicd);
    button("newicd")->setEnabled(r.eligibility.newicd);
    button("lvad")->setEnabled(r.eligibility.lvad);

    // The labels repaint themselves; the window itself paints only the chart.
    content_->update(chartBefore.united(chart::area(chartData())));
}

void CalculatorWindow::defaultValues()
{
    doingDefaults = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{doingDefaults};

    for (const korv::DefaultFieldText& f : korv::defaultFieldTexts(KG, SI))
        if (f.text)
            if (NumVal* field = numVal(f.index))
                field->setText(QString::fromUtf8(f.text));
    for (const korv::DefaultSelection& s : korv::kDefaultSelections)
        if (QComboBox* c = popupMenu(s.control)) {
            const QSignalBlocker block(c);
            c->setCurrentIndex(s.listIndex);
        }
    for (const korv::DefaultSwitch& s : korv::kDefaultSwitches)
        if (QAbstractButton* b = button(s.control))
            setButtonValue(b, s.value);
}

void CalculatorWindow::applyUnitSettings()
{
    for (const units::UnitCaption& c : units::kUnitCaptions) {
        const bool alt = units::alternativeInForce(c, KG, SI);
        if (QLabel* l = label(c.labelName))
            l->setText(QString::fromUtf8(alt ? c.altCaption : c.baseCaption));
        ValueIndex[c.field] = alt ? c.altRow : c.baseRow;
    }
}

void CalculatorWindow::setButtonValue(QAbstractButton* b, bool value)
{
    if (!b || b->isChecked() == value)
        return;
    QButtonGroup* group = b->group();
    if (!value && group && group->exclusive()) {
        // An exclusive group will not let its checked button go by itself.
        group->setExclusive(false);
        b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    b->setChecked(value);
}

// ---------------------------------------------------------------- handlers

void CalculatorWindow::recompute()
{
    if (!doingDefaults)
        updateProbs();
}

void CalculatorWindow::copyToTwin(const char* current, const char* twin)
{
    setButtonValue(button(twin), button(current)->isChecked());
}

void CalculatorWindow::forceNyhaFour()
{
    QComboBox* c = popupMenu("chfclass");
    const QSignalBlocker block(c);
    c->setCurrentIndex(5);
}

void CalculatorWindow::acei_Action() { copyToTwin("acei", "newacei"); recompute(); }
void CalculatorWindow::bblocker_Action() { copyToTwin("bblocker", "newbblocker"); recompute(); }
void CalculatorWindow::arb_Action() { copyToTwin("arb", "newarb"); recompute(); }
void CalculatorWindow::statin_Action() { copyToTwin("statin", "newstatin"); recompute(); }
void CalculatorWindow::allopurinol_Action() { recompute(); }
void CalculatorWindow::spironolactone_Action() { copyToTwin("spironolactone", "newspironolactone"); recompute(); }
void CalculatorWindow::gender_Change() { recompute(); }
void CalculatorWindow::chfclass_Change() { recompute(); }
void CalculatorWindow::none_Action() { copyToTwin("none", "newnone"); recompute(); }
void CalculatorWindow::biv_Action() { copyToTwin("biv", "newbiv"); recompute(); }
void CalculatorWindow::icd_Action() { copyToTwin("icd", "newicd"); recompute(); }
void CalculatorWindow::bivicd_Action() { copyToTwin("bivicd", "newbivicd"); recompute(); }
void CalculatorWindow::ischemic_Action() { recompute(); }
void CalculatorWindow::newacei_Action() { recompute(); }
void CalculatorWindow::newbblocker_Action() { recompute(); }
void CalculatorWindow::newarb_Action() { recompute(); }
void CalculatorWindow::newstatin_Action() { recompute(); }
void CalculatorWindow::newspironolactone_Action() { recompute(); }
void CalculatorWindow::newnone_Action() { recompute(); }
void CalculatorWindow::newbiv_Action() { recompute(); }
void CalculatorWindow::newicd_Action() { recompute(); }
void CalculatorWindow::newbivicd_Action() { recompute(); }
void CalculatorWindow::lvad_Action() { recompute(); }
void CalculatorWindow::defaults_Action()
{
    defaultValues();
    updateProbs();
}
void CalculatorWindow::longQRS_Action() { recompute(); }
void CalculatorWindow::Spinner_Up(int index) { DoUpSpinner(index); }
void CalculatorWindow::Spinner_Down(int index) { DoDownSpinner(index); }
void CalculatorWindow::LBBB_Action() { recompute(); }
void CalculatorWindow::lasixIV_Action() { recompute(); }
void CalculatorWindow::bumexIV_Action() { recompute(); }
void CalculatorWindow::demadexIV_Action() { recompute(); }
void CalculatorWindow::chlorotzIV_Action() { recompute(); }
// Supportive therapy means NYHA class 4, whichever way the box or the menu went.
void CalculatorWindow::devSupport_Action() { forceNyhaFour(); recompute(); }
void CalculatorWindow::pressors_Change() { forceNyhaFour(); recompute(); }

// ---------------------------------------------------------------- entry and stepping

bool CalculatorWindow::NumVal_KeyDown(int index, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    NumVal* field = numVal(index);
    if (!field)
        return false;
    const float* range = rangeRow(index);
    const double minimum = range[units::kMinimum];
    const double maximum = range[units::kMaximum];
    const double step = range[units::kStep];

    double v = numberOf(field->text());
    if (v < minimum)
        v = minimum;
    else if (v > maximum)
        v = maximum;
    v = std::round(v / step) * step;
    field->setText(fieldText(v));
    updateProbs();
    return true;
}

void CalculatorWindow::DoUpSpinner(int index)
{
    NumVal* field = numVal(index);
    if (!field)
        return;
    const float* range = rangeRow(index);
    double v = numberOf(field->text());
    if (v < static_cast<double>(range[units::kMaximum])) {
        v += static_cast<double>(range[units::kStep]);
        field->setText(fieldText(v));
    }
    updateProbs();
}

void CalculatorWindow::DoDownSpinner(int index)
{
    NumVal* field = numVal(index);
    if (!field)
        return;
    const float* range = rangeRow(index);
    double v = numberOf(field->text());
    if (static_cast<double>(range[units::kMinimum]) < v) {
        v -= static_cast<double>(range[units::kStep]);
        field->setText(fieldText(v));
    }
    updateProbs();
}
