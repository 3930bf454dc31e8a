#pragma once
// The page setup: the printer settings that Page Setup edits and Print hands
// to the print dialog, kept for the whole run (not saved).
//
// The printer itself is made when it is first asked for: making one loads the
// platform's print support, which costs more than the rest of the window's
// opening and is not needed until the user prints or sets up the page.

#include <memory>

class QPrinter;

class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    // The one printer of this setup, made on the first call.
    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> printer_;
};
