/*
 * Creates the setup's one printer on the first request and keeps it for the setup's lifetime.
 */
#include "PrinterSetup.h"

#include <QPrinter>

PrinterSetup::PrinterSetup() = default;
PrinterSetup::~PrinterSetup() = default;

QPrinter& PrinterSetup::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}
