// Placeholder until the menu actions are built.
#include "CalculatorWindow.h"

bool CalculatorWindow::_background_Action() { return false; }
bool CalculatorWindow::_instructions_Action() { return false; }
bool CalculatorWindow::_contact_Action() { return false; }
bool CalculatorWindow::_about_Action() { return false; }
bool CalculatorWindow::_preferences_Action() { return false; }
bool CalculatorWindow::_FilePrint_Action() { return false; }
bool CalculatorWindow::_FilePageSetup_Action() { return false; }
bool CalculatorWindow::_UntitledItem_Action() { return false; }
void CalculatorWindow::printWindowOnto(QPrinter&) {}
