// Finding the calculator window's controls by name and, for the arrays, by index.
#include "CalculatorWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "NumVal.h"
#include "Spinner.h"
#include "UnitTables.h"

// Looks a control up under the key createControl stored, so an array member is found only as
// "Name(index)". A null name and an unknown name both give nullptr.
QWidget* CalculatorWindow::control(const char* name) const
{
    if (!name)
        return nullptr;
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// An index that units::isFieldIndex rejects gives nullptr instead of a read outside numVals_;
// spinner below does the same with spinners_.
NumVal* CalculatorWindow::numVal(int index) const
{
    return units::isFieldIndex(index) ? numVals_[static_cast<std::size_t>(index)] : nullptr;
}

Spinner* CalculatorWindow::spinner(int index) const
{
    return units::isFieldIndex(index) ? spinners_[static_cast<std::size_t>(index)] : nullptr;
}

// Each typed lookup gives nullptr both for a missing name and for a control of another kind,
// because qobject_cast fails on the wrong type.
QLabel* CalculatorWindow::label(const char* name) const { return qobject_cast<QLabel*>(control(name)); }
QCheckBox* CalculatorWindow::checkBox(const char* name) const { return qobject_cast<QCheckBox*>(control(name)); }
QRadioButton* CalculatorWindow::radioButton(const char* name) const
{
    return qobject_cast<QRadioButton*>(control(name));
}
QComboBox* CalculatorWindow::popupMenu(const char* name) const { return qobject_cast<QComboBox*>(control(name)); }
// Check boxes, radio buttons and push buttons all pass, since each derives from QAbstractButton.
QAbstractButton* CalculatorWindow::button(const char* name) const
{
    return qobject_cast<QAbstractButton*>(control(name));
}
QWidget* CalculatorWindow::content() const { return content_; }
