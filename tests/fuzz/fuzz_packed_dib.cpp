// Blocks pasted from the clipboard: a packed DIB (first byte even), made into a section, drawn
// and handed to the kit; or the rich text's own block and plain text (first byte odd), pasted
// into a text. Any program can put any bytes on the clipboard.
#include "fuzz_support.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kit/kit.h"
#include "text/text_buffer.h"
#include "support/memory_text_clipboard.h"

namespace {

void PasteDib(const BYTE* bytes, std::size_t count)
{
    CDibBitmap dib;
    if (!dib.CreateFromPackedDib(bytes, count))
        return;
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, 64, 48))
        return;
    dc.SelectObject(&bitmap);
    const RECT r{0, 0, 64, 48};
    dib.Draw(&dc, r, 255, FALSE);
    dib.Draw(&dc, r, 128, TRUE);
    KITBITMAP kit;
    if (dib.WrapInKitBitmap(kit) == KIT_SUCCESS)
        KitToPackedDib(kit);
}

void PasteText(const BYTE* bytes, std::size_t count, bool asOwnBlock)
{
    CTextBuffer text;
    text.AddDefaultRun();
    for (const char c : std::string("Bonjour"))
        text.TypeChar(static_cast<unsigned char>(c));
    text.SetSelection(2, 4);
    MemoryTextClipboard clipboard;
    if (asOwnBlock)
        clipboard.own.emplace(bytes, bytes + count);
    else
        clipboard.plain.emplace(bytes, bytes + count);
    text.PasteFromClipboard(clipboard);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder();
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        PasteDib(data + 1, size - 1);
    else
        PasteText(data + 1, size - 1, data[0] % 4 == 1);
    return 0;
}
