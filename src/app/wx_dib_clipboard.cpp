/*
 * Carries pictures between the system clipboard and packed DIBs, copying pixel by pixel between
 * CRgbaImage and wxImage in both directions. The clipboard must be opened before data is put in or
 * fetched, and closed afterwards. One shared object without state of its own serves all callers.
 */
#include "app/wx_dib_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

namespace {

class DibClipboard final : public IDibClipboard {
public:
    bool Open() override { return wxTheClipboard->Open(); }
    void Close() override { wxTheClipboard->Close(); }
    bool Empty() override
    {
        wxTheClipboard->Clear();
        return true;
    }

    bool SetPackedDib(const std::vector<BYTE>& packed) override
    {
        CDibBitmap dib;
        CRgbaImage pixels;
        if (!dib.CreateFromPackedDib(packed) || !dib.ToRgbaImage(pixels))
            return false;
        const int w = pixels.GetWidth(), h = pixels.GetHeight();
        // The pixel memory is not cleared first (false), since the loop below writes every pixel.
        wxImage image(w, h, false);
        // Only a 32-bit DIB passes its alpha on; for other depths the image gets no alpha channel
        // and stays opaque.
        const bool alpha = dib.GetBitsPerPixel() == 32;
        if (alpha)
            image.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const RgbaPixel& p = *pixels.PixelAt(x, y);
                image.SetRGB(x, y, p.r, p.g, p.b);
                if (alpha)
                    image.SetAlpha(x, y, p.a);
            }
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        return wxTheClipboard->AddData(new wxBitmapDataObject(wxBitmap(image)));
    }

    bool GetPackedDib(std::vector<BYTE>& packed) override
    {
        if (!wxTheClipboard->IsSupported(wxDF_BITMAP))
            return false;
        wxBitmapDataObject data;
        if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
            return false;
        const wxImage image = data.GetBitmap().ConvertToImage();
        const int w = image.GetWidth(), h = image.GetHeight();
        CRgbaImage pixels;
        if (!pixels.Resize(w, h))
            return false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                *pixels.PixelAt(x, y) = RgbaPixel{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
                                                  static_cast<std::uint8_t>(image.HasAlpha() ? image.GetAlpha(x, y) : 255)};
        CDibBitmap dib;
        // The depth follows the source: 32 bits keep its alpha, while a picture without alpha,
        // filled with 255 above, is stored in 24.
        if (!dib.FromRgbaImage(pixels, image.HasAlpha() ? 32 : 24))
            return false;
        packed = dib.CopyToPackedDib();
        return !packed.empty();
    }
};

} // namespace

IDibClipboard& WxDibClipboard()
{
    static DibClipboard clipboard;
    return clipboard;
}
