// Loading, saving and sizing of metafile pictures.
#include "imaging/metafile/meta_picture.h"
#include "platform/core/geometry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

// Takes in a metafile from a file or a byte array, keeps it as one owned enhanced metafile handle
// and works out the size to show it at. Both loaders clear the picture, tell an enhanced metafile
// by its signature and hand other data to the Windows metafile path, which converts it. That path
// enumerates the result, with the picture reachable through the global pointer, to learn its
// window extent. Fitting then works from the display size, while saving goes back to the handle.
CMetaPicture* g_pReplayPicture = nullptr;

void NormalizeVector2(float& x, float& y)
{
    const float length = std::sqrt(x * x + y * y);
    // The negated comparison also catches a NaN length, which would fail a plain less-than test
    // and then be divided by.
    if (!(length >= 0.001f)) {
        x = 1;
        y = 0;
        return;
    }
    x /= length;
    y /= length;
}

void ScaleVector2(float& x, float& y, float factor)
{
    x *= factor;
    y *= factor;
}

CMetaPicture::CMetaPicture() { Clear(); }

CMetaPicture::~CMetaPicture() { Clear(); }

void CMetaPicture::Clear()
{
    // The picture owns this handle, so each load, which starts with Clear, and the destructor free
    // the previous metafile here.
    if (m_hMetafile) DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    // An empty picture has no header at all, not even a record type.
    m_header = ENHMETAHEADER{};
    m_header.iType = 0;
    m_placeable = PLACEABLEHEADER{};
    m_szWindowExt = SIZE{};
    m_haveWindowExt = false;
    m_rcDest = RECT{};
    m_fAngle = 0;
    m_matrix.SetIdentity();
    m_bFirstReplay = TRUE;
    // Inside out, with the minimum above the maximum: the first measured point replaces all four
    // sides, and bounds still in this state tell ComputeReplayTransform that nothing was measured.
    m_bounds = RECT{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};
    m_szDisplay = SIZE{};
    m_fResolution = 72.0f;
    m_bMirror = m_bFlip = m_bGrey = m_bInvert = m_bShadowMode = FALSE;
    m_fShadowX = m_fShadowY = 1;
    NormalizeVector2(m_fShadowX, m_fShadowY);
    m_nShadowDistance = 25;
    m_crShadow = RGB(128, 128, 128);
    m_rawCurrent = POINT{};
    m_inMetafilePath = false;
}

// Frame in hundredths of a millimetre to points at the resolution (72 per inch).
void CMetaPicture::SetDisplayFromFrame()
{
    const RECT& f = m_header.rclFrame;
    const double k = m_fResolution * 0.003937008;
    m_szDisplay.cx = static_cast<LONG>((static_cast<double>(f.right) - f.left) * k + 0.5);
    m_szDisplay.cy = static_cast<LONG>((static_cast<double>(f.bottom) - f.top) * k + 0.5);
}

BOOL CMetaPicture::LoadFromFile(const std::string& path)
{
    Clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return FALSE;
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return FALSE;
    DWORD signature = 0;
    // The signature sits 40 bytes into an enhanced header, so 44 bytes are needed to read it.
    // Shorter data leaves 0 here and is tried as a Windows metafile.
    if (bytes.size() >= 44) std::memcpy(&signature, bytes.data() + 40, 4);
    if (signature == ENHMETA_SIGNATURE) {
        m_hMetafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        if (!m_hMetafile) return FALSE;
        GetEnhMetaFileHeader(m_hMetafile, 100, &m_header);
        SetDisplayFromFrame();
        return TRUE;
    }
    return LoadWindowsMetafile(bytes.data(), bytes.size(), FALSE);
}

BOOL CMetaPicture::LoadFromBytes(const CByteArray& array)
{
    Clear();
    const std::vector<BYTE>& bytes = array.Bytes();
    DWORD signature = 0;
    if (bytes.size() >= 44) std::memcpy(&signature, bytes.data() + 40, 4);
    if (signature == ENHMETA_SIGNATURE) {
        m_hMetafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        if (!m_hMetafile) return FALSE;
        GetEnhMetaFileHeader(m_hMetafile, 100, &m_header);
        SetDisplayFromFrame();
        // A picture loaded from bytes gets half the display size the same data gets from a file:
        // 300 by 200 becomes 150 by 100.
        m_szDisplay.cx /= 2;
        m_szDisplay.cy /= 2;
        return TRUE;
    }
    return LoadWindowsMetafile(bytes.data(), bytes.size(), TRUE);
}

int CMetaPicture::CollectWindowExtent(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM)
{
    CMetaPicture* picture = g_pReplayPicture;
    if (picture && record->iType == EMR_SETWINDOWEXTEX && record->nSize >= 16) {
        // Every matching record overwrites the last, so the extent set latest in the metafile
        // wins; the size test keeps the copy inside the record.
        std::memcpy(&picture->m_szWindowExt, reinterpret_cast<const BYTE*>(record) + 8, sizeof(SIZE));
        picture->m_haveWindowExt = true;
    }
    return 1;
}

BOOL CMetaPicture::LoadWindowsMetafile(const BYTE* bytes, std::size_t size, BOOL)
{
    if (size < 4) return FALSE;
    DWORD key;
    std::memcpy(&key, bytes, 4);
    std::size_t offset = 0;
    if (key == PLACEABLE_METAFILE_KEY) {
        if (size < sizeof(PLACEABLEHEADER)) return FALSE;
        std::memcpy(&m_placeable, bytes, sizeof m_placeable);
        offset = sizeof(PLACEABLEHEADER);
    } else {
        m_placeable = PLACEABLEHEADER{};
    }
    // 18 bytes is the standard header: the type is at offset 0 and the size, counted in 16-bit
    // words, at offset 6.
    if (size - offset < 18) return FALSE;
    WORD type;
    DWORD words;
    std::memcpy(&type, bytes + offset, 2);
    std::memcpy(&words, bytes + offset + 6, 4);
    if (type != 1 && type != 2) return FALSE;
    // The stated size must be there, from a file as from bytes: a short one is refused.
    const std::uint64_t length = std::uint64_t(words) * 2;
    // Counted in 64 bits, 0x80000000 words make 4 GB and fail here; in 32 bits the doubling would
    // wrap to 0 and pass.
    if (length > size - offset) return FALSE;
    PLACEABLE_BOUNDS box{m_placeable.left, m_placeable.top, m_placeable.right, m_placeable.bottom, m_placeable.inch};
    m_hMetafile = SetWinMetaFileBits(static_cast<UINT>(length), bytes + offset, nullptr,
                                     key == PLACEABLE_METAFILE_KEY ? &box : nullptr);
    if (!m_hMetafile) {
        m_placeable = PLACEABLEHEADER{};
        return FALSE;
    }
    GetEnhMetaFileHeader(m_hMetafile, 100, &m_header);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CMetaPicture* saved = g_pReplayPicture;
    g_pReplayPicture = this;
    const RECT unit{0, 0, 1, 1};
    EnumEnhMetaFile(&screen, m_hMetafile, CollectWindowExtent, 0, &unit);
    g_pReplayPicture = saved;
    if (m_haveWindowExt) {
        // A window whose y axis runs upwards has a negative extent; the picture's size does not.
        m_szDisplay = SIZE{std::abs(m_szWindowExt.cx) / 2, std::abs(m_szWindowExt.cy) / 2};
    } else {
        // No window extent: the picture's frame gives its size, halved as for metafile bytes.
        SetDisplayFromFrame();
        m_szDisplay = SIZE{m_szDisplay.cx / 2, m_szDisplay.cy / 2};
    }
    return TRUE;
}

BOOL CMetaPicture::SaveToFile(const std::string& path)
{
    if (!m_hMetafile) return FALSE;
    HENHMETAFILE copy = CopyEnhMetaFile(m_hMetafile, path);
    if (!copy) return FALSE;
    // The copy's handle only refers to the written file; deleting it releases the handle and
    // leaves the file.
    DeleteEnhMetaFile(copy);
    return TRUE;
}

BOOL CMetaPicture::GetBits(CByteArray& bytes) const
{
    // Called without a buffer this returns the size needed; at 0 the caller's array is left as it
    // was.
    const UINT size = GetEnhMetaFileBits(m_hMetafile, 0, nullptr);
    if (size < 1) return FALSE;
    bytes.SetSize(size);
    GetEnhMetaFileBits(m_hMetafile, size, bytes.GetData());
    return TRUE;
}

void CMetaPicture::Play(CDC* dc, const RECT* rect)
{
    if (dc && m_hMetafile) PlayEnhMetaFile(dc, m_hMetafile, rect);
}

void CMetaPicture::SetDisplaySize(const SIZE& size, BOOL keepAspect)
{
    if (!keepAspect) {
        m_szDisplay = size;
        return;
    }
    // The proportions come from the current display size, so this must run before it is
    // overwritten: 200 by 100 fitted into 100 by 100 gives 100 by 50.
    const RECT r = FitRect(RECT{0, 0, size.cx, size.cy});
    m_szDisplay = SIZE{r.right - r.left, r.bottom - r.top};
}

// The same rule as the bitmap wrapper's: the smaller of the two scales, rounded sizes, centred.
RECT CMetaPicture::FitRect(const RECT& r) const
{
    return FitPictureInRect(r, m_szDisplay.cx, m_szDisplay.cy);
}

void CMetaPicture::SetShadowDirection(float x, float y)
{
    NormalizeVector2(x, y);
    m_fShadowX = x;
    m_fShadowY = y;
}
