// The shipped templates as data: one row per template (folder of its category, name, paper
// format, orientation, background) and the objects on its pages, placed in percent of the page.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

struct TemplatePart {
    enum Kind { SHAPE, CLIPART, PICTURE, TEXT, DATABASE_TEXT, QUOTATION } kind;
    int page;
    int x, y, w, h;        // percent of the page
    std::string name;      // clip-art or picture name, or the typed text (UTF-8)
    int number = 0;        // shape type, or text or quotation number
    COLORREF colour = 0;   // fill (shapes) or text colour
    COLORREF colour2 = 0;  // second gradient colour (shapes); none when equal to colour
    int size = 0;          // text size in points
};

struct ShippedTemplate {
    std::string folder;    // the category (UTF-8)
    std::string name;      // the file name without extension (UTF-8)
    int paper;
    BOOL landscape;
    COLORREF background;
    std::vector<TemplatePart> parts;
};

const std::vector<ShippedTemplate>& ShippedTemplates();
