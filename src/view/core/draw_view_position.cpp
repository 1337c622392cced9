// The mouse position the status bar shows while the pointer moves over the view.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "platform/core/ui_services.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT IDS_POSITION_FORMAT = 59142;

// Hundredths of the shown unit for a length in hundredths of an inch, rounded toward zero.
int ShownHundredths(int hundredthsOfInch, BOOL inch)
{
    const double centimetres = 100.0 * hundredthsOfInch * 0.0254;
    return static_cast<int>(inch ? centimetres * 0.39370078740157477 : centimetres);
}

// The format comes from the string table and takes four numbers; a format that asks for
// anything else is not used.
bool IsFourNumberFormat(const std::string& format)
{
    int numbers = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            i = j;
            continue;
        }
        while (j < format.size() && (std::isdigit(static_cast<unsigned char>(format[j])) || format[j] == '-'))
            ++j;
        if (j >= format.size() || format[j] != 'd')
            return false;
        ++numbers;
        i = j;
    }
    return numbers == 4;
}

} // namespace

std::string CDrawViewModel::GetPositionText(POINT windowPoint) const
{
    POINT p = windowPoint;
    ClientToDocPoint(p, FALSE);
    char text[128];
    if (m_pPagePicture) {
        POINT local{};
        m_pPagePicture->DocToLocal(p, &local);
        std::snprintf(text, sizeof text, " X : %d   Y : %d   ", static_cast<int>(local.x), static_cast<int>(local.y));
        return text;
    }
    const BOOL inch = CurrentViewSettings().inch;
    const int x = ShownHundredths(p.x, inch);
    const int y = ShownHundredths(p.y, inch);
    std::string format = LoadResString(IDS_POSITION_FORMAT);
    if (!IsFourNumberFormat(format))
        format = " %d,%02d   %d,%02d   ";
    std::snprintf(text, sizeof text, format.c_str(), x / 100, std::abs(x - 100 * (x / 100)), y / 100,
                  std::abs(y - 100 * (y / 100)));
    return text;
}
