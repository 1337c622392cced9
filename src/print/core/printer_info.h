// The hints of "printer.dat" for one printer, shown by the calibration dialog: up to four
// entries of a first and a second text (a third is kept), and the calibration values split
// into a direction and an amount for its fields. No window code.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class CPrinterInfo {
public:
    static constexpr int kMaxEntries = 4;
    // Reads the lines of the file that begin with the printer's name (without regard to
    // case) followed by ";"; TRUE when at least one entry was found.
    BOOL Load(const std::string& printerName, const std::string& file);
    // The entries as the dialog shows them: "first : second", separated by ",  ".
    std::string FormatEntries() const;

    int m_nCount = 0;
    std::string m_first[kMaxEntries];
    std::string m_second[kMaxEntries];
    std::string m_third[kMaxEntries];
};

// A correction setting as the calibration dialog shows it: direction 1 positive, 0 negative,
// and the amount (document units, never negative).
struct CalibrationField {
    int direction = 0;
    long amount = 0;
};
CalibrationField SplitCorrection(int setting);
int JoinCorrection(const CalibrationField& field);
