// An enhanced or placeable Windows metafile (clip-art, a pasted picture): loaded, played into a
// rectangle and replayed restyled (turned, mirrored, grey, as a shadow) onto a real bitmap.
#include "fuzz_support.h"

#include "imaging/metafile/meta_picture.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder();
    CByteArray array;
    array.Bytes().assign(data, data + size);
    CMetaPicture picture;
    if (!picture.LoadFromBytes(array))
        return 0;
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, 160, 120))
        return 0;
    dc.SelectObject(&bitmap);
    const RECT dest{0, 0, 160, 120};
    picture.Play(&dc, &dest);
    picture.Replay(&dc, POINT{80, 60}, SIZE{160, 120}, 0);
    picture.SetMirror(TRUE);
    picture.SetFlip(TRUE);
    picture.SetGrey(TRUE);
    picture.SetShadowMode(TRUE);
    picture.Replay(&dc, POINT{80, 60}, SIZE{160, 120}, 450);
    return 0;
}
