// The calibration of the printer (template 30735): each correction as a direction and an
// amount in the user's length unit, the printer's name and its hints from "printer.dat", and
// a button to the web page of "URL.dat". OK stores PrinterCorrectionCx and Cy.
#pragma once

#include "print/core/printer_info.h"

#include <string>

class wxWindow;

class CDlgCalibration {
public:
    CDlgCalibration();
    // wxID_OK or wxID_CANCEL; a length the fields refuse keeps the dialog open.
    int DoModal(wxWindow* parent);

    CalibrationField m_horizontal;
    CalibrationField m_vertical;

    // The printer's name and hints as items 708 and 709 show them.
    static bool DescribePrinter(std::string* name, std::string* entries);
};
