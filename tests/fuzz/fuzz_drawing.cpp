// A drawing file as the program opens it, then painted as the view paints it, twice (the second
// paint replays the kept strokes), fitted, at its actual size and zoomed in. A drawing comes from anywhere: mail, a disk.
#include "fuzz_support.h"

#include "document/paper/paper_files.h"
#include "platform/archive/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "view/core/view_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        const auto& folder = FuzzFolder();
        SetPaperFolders(std::string(TESS_SOURCE_FOLDER) + "/content/paper", (folder / "user").string());
        return true;
    }();
    (void)ready;
    CDrawDoc doc;
    try {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load);
        doc.Serialize(ar);
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    TestView view(&doc, CSize(320, 240));
    for (int zoom = 0; zoom < 3; ++zoom) {
        if (zoom == 1)
            view.OnZoomActual();
        else if (zoom == 2)
            view.OnZoomIn();
        for (int pass = 0; pass < 2; ++pass) {
            CDC dc;
            CBitmap bitmap;
            if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, 320, 240))
                return 0;
            dc.SelectObject(&bitmap);
            view.OnPrepareDC(&dc);
            view.OnDraw(&dc);
        }
    }
    return 0;
}
