#include "document/paper/standard_sizes.h"

#include <cstdlib>

const StandardPaperSize g_standardPaperSizes[kStandardPaperSizeCount] = {
    {1504, 8, 2970, 4200},  // A3
    {1500, 9, 2100, 2970},  // A4
    {1501, 11, 1480, 2100}, // A5
    {1505, 13, 1820, 2570}, // B5
    {1506, 20, 2413, 1048}, // envelope 10
    {1507, 34, 2500, 1760}, // envelope B5
    {1508, 35, 1760, 1250}, // envelope B6
    {1509, 28, 2290, 1620}, // envelope C5
    {1510, 31, 1140, 1620}, // envelope C6
    {1511, 32, 2290, 1140}, // envelope C65
    {1503, 27, 2200, 1100}, // envelope DL
    {1512, 37, 1905, 984},  // envelope Monarch
    {1513, 7, 1842, 2667},  // Executive
    {1514, 4, 2794, 4318},  // Ledger
    {1502, 5, 2159, 3556},  // Legal
    {1515, 1, 2159, 2794},  // Letter
};

int FindStandardPaperSize(int width, int height)
{
    for (int row = 0; row < kStandardPaperSizeCount; ++row) {
        const StandardPaperSize& s = g_standardPaperSizes[row];
        if (std::abs(s.width - width) <= 1 && std::abs(s.height - height) <= 1)
            return row;
    }
    return kStandardPaperSizeCount;
}
