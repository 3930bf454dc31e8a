// Numeric field entry and stepping: Return or Enter clamps a field to its
// range and snaps it to the step; the arrows step within the range.
#include "CalculatorWindow.h"

#include <cmath>

#include "NumVal.h"
#include "NumberText.h"
#include "UnitTables.h"

namespace {

// The text of a field after Return or an arrow: whole numbers without a
// decimal, everything else with one.
QString fieldText(double v)
{
    const auto pattern = std::abs(v - std::round(v)) < 0.05 ? korv::NumberPattern::Whole4
                                                             : korv::NumberPattern::OneDecimal3;
    return QString::fromStdString(korv::formatNumber(v, pattern));
}

} // namespace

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
