/*
 * Picks one printer's hint entries out of a semicolon-separated file and formats them for display,
 * and converts a signed correction to a direction with an amount and back.
 */
#include "print/core/printer_info.h"

#include <fstream>
#include <strings.h>
#include <vector>

BOOL CPrinterInfo::Load(const std::string& printerName, const std::string& file)
{
    m_nCount = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in || printerName.empty())
        return FALSE;
    for (std::string line; m_nCount < kMaxEntries && std::getline(in, line);) {
        // The cut comes before the fields are located, so a longer line is read as if it ended
        // there.
        if (line.size() > 399)
            line.resize(399);
        // The length test must come first, as it keeps the index inside the line.
        if (line.size() <= printerName.size() || line[printerName.size()] != ';' ||
            ::strncasecmp(line.c_str(), printerName.c_str(), printerName.size()) != 0)
            continue;
        // The fields are taken from the right: third text, one skipped, second, first.
        std::vector<size_t> semicolons;
        for (size_t i = printerName.size(); i < line.size(); ++i)
            if (line[i] == ';')
                semicolons.push_back(i);
        // "P;x;a;b;c;d" gives a, b and d. With exactly four semicolons the one after the name
        // opens the first text.
        if (semicolons.size() < 4)
            continue;
        const size_t n = semicolons.size();
        auto field = [&](size_t from, size_t to) { return line.substr(from + 1, to - from - 1); };
        std::string third = line.substr(semicolons[n - 1] + 1);
        if (!third.empty() && third.back() == '\r')
            third.pop_back();
        m_third[m_nCount] = third;
        m_second[m_nCount] = field(semicolons[n - 3], semicolons[n - 2]);
        m_first[m_nCount] = field(semicolons[n - 4], semicolons[n - 3]);
        ++m_nCount;
    }
    return m_nCount > 0;
}

std::string CPrinterInfo::FormatEntries() const
{
    std::string out;
    for (int i = 0; i < m_nCount; ++i) {
        if (i)
            out += ",  ";
        out += m_first[i] + " : " + m_second[i];
    }
    return out;
}

CalibrationField SplitCorrection(int setting)
{
    // Zero takes direction 0: 0 gives {0, 0}, -5 gives {0, 5} and 5 gives {1, 5}.
    if (setting < 1)
        return {0, -static_cast<long>(setting)};
    return {1, setting};
}

int JoinCorrection(const CalibrationField& field)
{
    return static_cast<int>(field.direction == 1 ? field.amount : -field.amount);
}
