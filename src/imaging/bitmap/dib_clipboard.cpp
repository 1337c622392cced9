// CDibBitmap and the clipboard, behind the interface the application fills in.
#include "imaging/bitmap/dib_bitmap.h"

namespace {
IDibClipboard* g_pDibClipboard = nullptr;
}

IDibClipboard* SetDibClipboard(IDibClipboard* clipboard)
{
    IDibClipboard* previous = g_pDibClipboard;
    g_pDibClipboard = clipboard;
    return previous;
}

BOOL CDibBitmap::CopyToClipboard(BOOL emptyFirst)
{
    if (!g_pDibClipboard || !m_hBitmap || !g_pDibClipboard->Open())
        return FALSE;
    const std::vector<BYTE> packed = CopyToPackedDib();
    BOOL ok = !packed.empty();
    if (ok && emptyFirst)
        g_pDibClipboard->Empty();
    if (ok)
        ok = g_pDibClipboard->SetPackedDib(packed);
    g_pDibClipboard->Close();
    return ok;
}

BOOL CDibBitmap::PasteFromClipboard()
{
    if (!g_pDibClipboard || !g_pDibClipboard->Open())
        return FALSE;
    std::vector<BYTE> packed;
    const bool found = g_pDibClipboard->GetPackedDib(packed);
    g_pDibClipboard->Close();
    if (!found)
        return FALSE;
    // Through the kit, so that a picture of fewer than 16 bits arrives at 24.
    CDibBitmap pasted;
    KITBITMAP kit;
    if (!pasted.CreateFromPackedDib(packed) || pasted.WrapInKitBitmap(kit) != KIT_SUCCESS)
        return FALSE;
    return FromKitBitmap(kit);
}
