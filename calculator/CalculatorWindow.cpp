// Placeholder until the calculator window is built.
#include "CalculatorWindow.h"

#include <QCloseEvent>
#include <QPrinter>

QPointer<CalculatorWindow> CalculatorWindow::instance_;

CalculatorWindow* CalculatorWindow::instance()
{
    if (!instance_)
        instance_ = new CalculatorWindow;
    return instance_;
}
CalculatorWindow* CalculatorWindow::existing() { return instance_; }
CalculatorWindow::CalculatorWindow() { content_ = new QWidget(this); setCentralWidget(content_); }
CalculatorWindow::~CalculatorWindow() = default;
NumVal* CalculatorWindow::numVal(int) const { return nullptr; }
Spinner* CalculatorWindow::spinner(int) const { return nullptr; }
QLabel* CalculatorWindow::label(const char*) const { return nullptr; }
QCheckBox* CalculatorWindow::checkBox(const char*) const { return nullptr; }
QRadioButton* CalculatorWindow::radioButton(const char*) const { return nullptr; }
QComboBox* CalculatorWindow::popupMenu(const char*) const { return nullptr; }
QWidget* CalculatorWindow::content() const { return content_; }
void CalculatorWindow::updateProbs() {}
double CalculatorWindow::getVal(int) const { return 0; }
double CalculatorWindow::getVal2(const QLabel*) { return 0; }
void CalculatorWindow::defaultValues() {}
bool CalculatorWindow::NumVal_KeyDown(int, int) { return false; }
void CalculatorWindow::DoUpSpinner(int) {}
void CalculatorWindow::DoDownSpinner(int) {}
void CalculatorWindow::applyUnitSettings() {}
void CalculatorWindow::closeEvent(QCloseEvent* e) { e->accept(); }
void CalculatorWindow::Layout() {}
void CalculatorWindow::CreateControls() {}
void CalculatorWindow::AddMenuHandlers() {}
void CalculatorWindow::Event_Open() {}
void CalculatorWindow::Event_Close() {}
