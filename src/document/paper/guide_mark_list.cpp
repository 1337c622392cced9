/*
 * Keeps guide marks as lines of text and turns them back into numbers on demand. Load writes the
 * page's marks as lines, Add and Remove change the lines, and Confirm parses them into the page's
 * arrays. The text is the only store in between, so Select and Confirm give the rounded values
 * shown. The unit must be the same for writing and reading.
 */
#include "document/paper/guide_mark_list.h"

#include "document/paper/paper_wizard_pages.h"
#include "resources/paper_ids.h"

#include <charconv>
#include <cmath>

namespace {

// Tenths of a millimetre as shown (centimetres, or inches) and back, rounded half up.
double Shown(int tenthsMm, bool inch)
{
    const double cm = tenthsMm * 0.01;
    return inch ? cm * 0.39370078740157477 : cm;
}

int Stored(double shown, bool inch)
{
    // In inches, 100 is shown as 0.39 and comes back as 0.39 * 2.54 * 100 + 0.5 = 99.56, so 99 is
    // stored.
    return static_cast<int>(std::floor((inch ? shown * 2.54 : shown) * 100.0 + 0.5));
}

std::string Fixed2(double v)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
    return std::string(buffer, end.ec == std::errc() ? end.ptr : buffer);
}

const char* ReadNumber(const char* p, const char* end, double& value)
{
    // from_chars does not skip blanks, so the tab between the two numbers is passed here. The
    // returned pointer lets the next call go on where this one stopped.
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    const auto result = std::from_chars(p, end, value);
    return result.ec == std::errc() ? result.ptr : nullptr;
}

} // namespace

std::string GuideMarkLine(int x, int y, int direction, bool inch)
{
    return Fixed2(Shown(x, inch)) + "\t" + Fixed2(Shown(y, inch)) + "\t" + (direction == 0 ? "Horizontal" : "Vertical");
}

bool ReadGuideMarkLine(const std::string& line, bool inch, int& x, int& y, int& direction)
{
    const char* p = line.data();
    const char* end = p + line.size();
    double sx = 0, sy = 0;
    p = ReadNumber(p, end, sx);
    // Both numbers are parsed before anything is stored, so a refused line leaves x, y and
    // direction untouched.
    if (!p || !(p = ReadNumber(p, end, sy)))
        return false;
    x = Stored(sx, inch);
    y = Stored(sy, inch);
    // A line without the word "Horizontal" counts as vertical.
    direction = line.find("Horizontal") != std::string::npos ? 0 : 1;
    return true;
}

void GuideMarkList::Load(const PaperZonePage& page)
{
    m_lines.clear();
    for (int j = 0; j < page.markCount && j < kMaxGuideMarks; ++j)
        m_lines.push_back(GuideMarkLine(page.markX[j], page.markY[j], page.markDirection[j], m_inch));
}

UINT GuideMarkList::Add(int direction, int x, int y)
{
    // A horizontal mark is placed by y and any other by x, and 0 there means no position.
    // Direction 0 with x 500 and y 0 is refused; with x 0 and y 500 it is taken.
    if ((direction != 0 && x == 0) || (direction == 0 && y == 0))
        return IDS_PAPER_MARK_POSITION;
    if (m_lines.size() >= static_cast<size_t>(kMaxGuideMarks))
        return IDS_PAPER_TOO_MANY_MARKS;
    m_lines.push_back(GuideMarkLine(x, y, direction, m_inch));
    return 0;
}

bool GuideMarkList::Remove(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return false;
    // Later lines move up by one, so indexes held by a caller are out of date after this.
    m_lines.erase(m_lines.begin() + index);
    return true;
}

bool GuideMarkList::Select(int index, int& direction, int& x, int& y) const
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return false;
    return ReadGuideMarkLine(m_lines[index], m_inch, x, y, direction);
}

void GuideMarkList::Confirm(PaperZonePage& page) const
{
    int n = 0;
    for (const std::string& line : m_lines) {
        int x = 0, y = 0, direction = 0;
        // n moves on only for a line that could be read, so the marks stay without gaps and
        // markCount matches the entries written.
        if (n < kMaxGuideMarks && ReadGuideMarkLine(line, m_inch, x, y, direction)) {
            page.markX[n] = x;
            page.markY[n] = y;
            page.markDirection[n] = direction;
            ++n;
        }
    }
    page.markCount = n;
}
