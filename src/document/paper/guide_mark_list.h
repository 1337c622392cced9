// The lines of the guide-mark list: one text per mark, as the list box shows it, read back
// into marks when the list is confirmed (so what is confirmed is what was shown, rounded to
// the shown unit). No window code.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

struct PaperZonePage;

// "x\ty\tHorizontal" or "...\tVertical", x and y in centimetres (inches when inch) with two
// decimals and a point, whatever the locale.
std::string GuideMarkLine(int x, int y, int direction, bool inch);
// false when the line does not start with two numbers.
bool ReadGuideMarkLine(const std::string& line, bool inch, int& x, int& y, int& direction);

class GuideMarkList {
public:
    explicit GuideMarkList(bool inch) : m_inch(inch) {}

    void Load(const PaperZonePage& page);
    // 0 when the mark was appended; else the message that refuses it (no position on its
    // axis, or the list is full).
    UINT Add(int direction, int x, int y);
    bool Remove(int index);
    // The mark of a line; false for no line.
    bool Select(int index, int& direction, int& x, int& y) const;
    // The page's marks become the lines, in list order.
    void Confirm(PaperZonePage& page) const;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    bool m_inch;
    std::vector<std::string> m_lines;
};
