// The bounds of what a picture shows of one kind (a colour, a difference), for tests that check
// where something landed on a printed or exported page.
#pragma once

#include <algorithm>
#include <wx/gdicmn.h>

// The smallest rectangle holding every pixel (x, y) of a width x height picture for which
// ink(x, y) holds; an empty rectangle where none does.
template <class Ink> wxRect InkBox(int width, int height, Ink ink)
{
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}
