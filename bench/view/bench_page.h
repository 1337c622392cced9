// The benchmarks' drawing: an A4 page of objects, a third shapes of every kind, a third polygons
// of 50 points, a third texts, and no paper files read.
#pragma once

#include "document/draw_poly.h"
#include "document/draw_text.h"
#include "document/paper/paper_files.h"
#include "text/text_buffer.h"
#include "view/core/view_fixtures.h"

#include <filesystem>
#include <memory>
#include <string>

inline void UseNoPaperFiles()
{
    static const bool done = [] {
        const auto none = std::filesystem::temp_directory_path() / "tess-bench-no-paper";
        SetPaperFolders((none / "data").string(), (none / "user").string());
        return true;
    }();
    (void)done;
}

// Distinct texts begin with the object's number, so that no two share a prefix either.
inline void FillPage(CDrawDoc& doc, int count, bool distinctTexts = false)
{
    for (int i = 0; i < count; ++i) {
        const int x = (i * 37) % 700, y = (i * 53) % 1050;
        switch (i % 3) {
        case 0: {
            CDrawRect* shape = AddBox(doc, CRect(x, y, x + 120, y + 60), 0, RGB(40 + i % 200, 90, 160));
            shape->CreateShape(3 + i % 80);
            break;
        }
        case 1: {
            auto* poly = doc.Add(std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0)), 0);
            for (int k = 0; k < 50; ++k)
                poly->AddPoint(CPoint(x + k * 3, y + (k * 17) % 40), nullptr);
            break;
        }
        default: {
            auto* text = doc.Add(std::make_unique<CDrawText>(CRect(x, y, x + 200, y + 80)), 0);
            const std::string typed = (distinctTexts ? std::to_string(i) + " " : std::string()) + "Joyeux anniversaire, cher ami";
            for (const char c : typed)
                text->GetTextBuffer()->TypeChar(static_cast<BYTE>(c));
            break;
        }
        }
    }
}
