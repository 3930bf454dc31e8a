// Creating the calculator window's controls from the control table: kind,
// name, font, geometry, caption fitting, radio groups, handler hook-up, and
// the keyboard order.
#include "CalculatorWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ControlTable.h"
#include "DesignFont.h"
#include "GroupBox.h"
#include "NumVal.h"
#include "Spinner.h"
#include "UnitTables.h"

namespace {

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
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

} // namespace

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
