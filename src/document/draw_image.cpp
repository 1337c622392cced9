#include "document/draw_image.h"

#include "document/flash_style.h"
#include "document/style/point_bounds.h"
#include "platform/archive/archive.h"

IMPLEMENT_SERIAL(CDrawImage, CDrawObj, 0)

int g_nImageLoadWidth = 1;
int g_nImageLoadHeight = 1;

namespace {

constexpr WORD kImageVersion = 2;

// Sets the load size for the picture's reader and puts it back to 1 by 1 however the read ends.
class ImageLoadSizeScope {
public:
    explicit ImageLoadSizeScope(const CPoint* frame)
    {
        const CRect box = BoundingBoxOf(frame, 4);
        g_nImageLoadWidth = box.Width();
        g_nImageLoadHeight = box.Height();
    }
    ~ImageLoadSizeScope() { g_nImageLoadWidth = g_nImageLoadHeight = 1; }
    ImageLoadSizeScope(const ImageLoadSizeScope&) = delete;
    ImageLoadSizeScope& operator=(const ImageLoadSizeScope&) = delete;
};

} // namespace

CDrawImage::CDrawImage() { InitKind(); }

CDrawImage::CDrawImage(const RECT& rect) : CDrawObj(rect)
{
    InitKind();
    m_bHitInside = FALSE;
}

CDrawImage::CDrawImage(const POINT frame[5]) : CDrawObj(frame)
{
    InitKind();
    m_bHitInside = FALSE;
}

CDrawImage::~CDrawImage() = default;

void CDrawImage::InitKind()
{
    CDrawEffect* e = GetEffect();
    e->m_nShadowDistance = 0;
    e->m_nFrameWidth = 0;
    e->m_nFillType = FILL_NONE;
}

std::unique_ptr<CDrawObj> CDrawImage::Clone(BOOL keepId) const
{
    auto copy = std::make_unique<CDrawImage>(static_cast<const POINT*>(GetFrame()));
    if (keepId)
        copy->m_bLinked = m_bLinked;
    FinishClone(copy.get(), keepId);
    return copy;
}

void CDrawImage::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kImageVersion << static_cast<DWORD>(m_bLinked);
        if (!m_bLinked)
            ar.WriteObject(nullptr); // an empty frame: no picture
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version > kImageVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    DWORD linked = 0;
    if (version >= 2)
        ar >> linked;
    // A linked picture lives outside the document, which therefore cannot be read back.
    if (linked != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_bLinked = FALSE;
    ImageLoadSizeScope loadSize(GetFrame());
    // An empty frame stores a null reference. The picture holder is not part of this program
    // yet, so a stored picture is refused before anything of it is created.
    DWORD objectTag = 0;
    if (ar.ReadClass(nullptr, nullptr, &objectTag) != nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    if (objectTag != 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

void CDrawImage::GetFlips(BOOL* upsideDown, BOOL* leftRight) const
{
    *upsideDown = FALSE;
    *leftRight = FALSE;
}

void CDrawImage::Draw(CDC*, const SIZE*, const SIZE*, const POINT*, int, BOOL)
{
    // An empty frame paints nothing; the editing view shows where it is.
}

void CDrawImage::ExecuteCommand(int id, const char* value)
{
    // The flip and frame-shape ids act on the picture's frame shape, which an empty frame
    // does not have.
    ExecuteBaseCommand(id, value);
}

void CDrawImage::GetStyle(CFlashStyle* s) const
{
    GetFlips(&s->m_bUpsideDown, &s->m_bLeftRight);
    s->m_bExport = TRUE;
    CDrawObj::GetStyle(s);
}
