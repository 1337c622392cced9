/*
 * Makes, draws, frees and saves gallery thumbnails taken from picture files or database rows. The
 * first draw calls the item's own Load, which frees the old picture, reads a file or database
 * bytes by name, and passes the result to TakeMetafile or TakeBitmap for fitting; Loaded then
 * marks success. The name and cell size must therefore be set before the first draw. When drawing
 * and saving, a raster picture goes before a metafile.
 */
#include "library/gallery_item.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/metafile/meta_picture.h"
#include "library/item_database.h"
#include "platform/kit/kit_formats.h"

#include <algorithm>
#include <cctype>

namespace {

IContentCdIcons* g_pCdIcons = nullptr;

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: a byte above 127 could reach tolower as a negative
    // value, which is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The kit format of an extension, 0 for one the thumbnails are not written in.
int FormatOfExtension(const std::string& extension)
{
    static const struct {
        const char* extension;
        int format;
    } kFormats[] = {
        {"jpg", KIT_FORMAT_JPEG}, {"jpeg", KIT_FORMAT_JPEG}, {"bmp", KIT_FORMAT_BMP}, {"png", KIT_FORMAT_PNG},
        {"pcx", KIT_FORMAT_PCX},  {"tif", KIT_FORMAT_TIFF},  {"tga", KIT_FORMAT_TGA}, {"psd", KIT_FORMAT_PSD},
        {"pcd", KIT_FORMAT_PCD},  {"eps", KIT_FORMAT_EPS},
    };
    const std::string lower = Lower(extension);
    for (const auto& f : kFormats)
        if (lower == f.extension)
            return f.format;
    return 0;
}

} // namespace

// The pointer is not owned, so the object must outlive its use here; the returned previous one
// lets a caller put it back.
IContentCdIcons* SetContentCdIcons(IContentCdIcons* icons)
{
    IContentCdIcons* previous = g_pCdIcons;
    g_pCdIcons = icons;
    return previous;
}

CGalleryItem::CGalleryItem() = default;
CGalleryItem::~CGalleryItem() = default;

void CGalleryItem::StripFolder()
{
    // "a/b\c.bmp" becomes "c.bmp"; a name that ends in a separator becomes empty.
    const std::size_t cut = m_strName.find_last_of("\\/");
    if (cut != std::string::npos)
        m_strName.erase(0, cut + 1);
}

// ---- shared drawing, freeing, saving ---------------------------------------------------------

BOOL CGalleryFileItem::Draw(CDC* dc, const RECT& r)
{
    // A remembered failure keeps each repaint from reading the same bad picture again.
    if (!m_bLoaded && !m_bLoadFailed)
        Load();
    if (!m_bLoaded)
        return FALSE;
    if (m_pBitmap && !m_pBitmap->IsEmpty()) {
        // Centres the picture: a 60 wide bitmap in a 100 wide cell gives dx 20, so r from 0 to 100
        // shrinks to 20 to 80. The floor of 0 keeps a picture larger than the cell from widening
        // the rectangle beyond r.
        const int dx = std::max(0, (m_nCellWidth - m_pBitmap->GetWidth()) / 2);
        const int dy = std::max(0, (m_nCellHeight - m_pBitmap->GetHeight()) / 2);
        const RECT inner{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
        m_pBitmap->Draw(dc, inner, 255, TRUE);
    } else if (m_pMetafile && !m_pMetafile->IsEmpty()) {
        const CSize size = m_pMetafile->GetDisplaySize();
        const int dx = std::max(0, (m_nCellWidth - size.cx) / 2);
        const int dy = std::max(0, (m_nCellHeight - size.cy) / 2);
        const RECT inner{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
        m_pMetafile->Play(dc, &inner);
    }
    return m_bLoaded;
}

// Leaves the name and m_bLoadFailed alone, so freeing does not make a failed item try again.
void CGalleryFileItem::FreeImage()
{
    m_pMetafile.reset();
    m_pBitmap.reset();
    m_bLoaded = FALSE;
}

// Must run after the picture has been read, because the path in m_strName loses its folder here.
BOOL CGalleryFileItem::Loaded()
{
    m_bLoaded = TRUE;
    StripFolder();
    return TRUE;
}

void CGalleryFileItem::TakeMetafile(std::unique_ptr<CMetaPicture> metafile)
{
    metafile->SetDisplaySize(SIZE{std::max(1, m_nCellWidth), std::max(1, m_nCellHeight)}, TRUE);
    m_pMetafile = std::move(metafile);
}

void CGalleryFileItem::TakeBitmap(std::unique_ptr<CDibBitmap> bitmap, BOOL smooth)
{
    // The cell size is 0 by 0 until SetCellSize is called; the floor of 1 avoids asking for an
    // empty bitmap.
    bitmap->Resize(std::max(1, m_nCellWidth), std::max(1, m_nCellHeight), smooth, TRUE);
    m_pBitmap = std::move(bitmap);
}

// Changes the item only on success and does not set the loaded state, so callers finish with
// Loaded.
BOOL CGalleryFileItem::TakeBytes(const std::vector<BYTE>& bytes, BOOL tryMetafile, BOOL smooth)
{
    if (tryMetafile) {
        CByteArray array;
        array.Bytes() = bytes;
        auto metafile = std::make_unique<CMetaPicture>();
        if (metafile->LoadFromBytes(array)) {
            TakeMetafile(std::move(metafile));
            return TRUE;
        }
    }
    auto bitmap = std::make_unique<CDibBitmap>();
    if (!bitmap->LoadFromMemory(bytes) || bitmap->IsEmpty())
        return FALSE;
    TakeBitmap(std::move(bitmap), smooth);
    return TRUE;
}

BOOL CGalleryFileItem::Load()
{
    FreeImage();
    // An empty name is not recorded as a failure, so the item can still load once it is named.
    if (m_strName.empty())
        return FALSE;
    auto metafile = std::make_unique<CMetaPicture>();
    if (metafile->LoadFromFile(m_strName)) {
        TakeMetafile(std::move(metafile));
        return Loaded();
    }
    auto bitmap = std::make_unique<CDibBitmap>();
    if (bitmap->LoadFromFile(m_strName, 0) && !bitmap->IsEmpty()) {
        TakeBitmap(std::move(bitmap), FALSE);
        return Loaded();
    }
    m_bLoadFailed = TRUE;
    return FALSE;
}

BOOL CGalleryFileItem::SaveToFile(const std::string& path, BOOL forceJpeg, int quality)
{
    if (!m_pBitmap || m_pBitmap->IsEmpty())
        return m_pMetafile ? m_pMetafile->SaveToFile(path) : FALSE;
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: in "out.v2/thumb" the dot is at 3 and
    // the slash at 6, so the file has no extension and is written as JPEG.
    const bool noExtension = dot == std::string::npos || (slash != std::string::npos && dot < slash);
    if (forceJpeg || noExtension)
        return m_pBitmap->SaveToFile(path, KIT_FORMAT_JPEG, 24, -1);
    const int format = FormatOfExtension(path.substr(dot + 1));
    if (!format)
        return FALSE;
    // The caller's quality is used only here, for a jpg or jpeg extension.
    return m_pBitmap->SaveToFile(path, format, 0, format == KIT_FORMAT_JPEG ? quality : -1);
}

// ---- database thumbnails ---------------------------------------------------------------------

BOOL CGalleryDbItem::Load()
{
    FreeImage();
    std::vector<BYTE> bytes;
    // No failure is recorded in this method, so an item drawn again asks the database again.
    if (!m_pDatabase || !m_pDatabase->GetThumbnail(m_strName, bytes) || bytes.empty())
        return FALSE;
    // A template's preview that does not decode stays unloaded: the gallery drops it.
    if (!TakeBytes(bytes, FALSE, TRUE))
        return FALSE;
    return Loaded();
}

BOOL CGalleryDbIconItem::Load()
{
    FreeImage();
    std::vector<BYTE> bytes;
    if (!m_pDatabase || !m_pDatabase->GetThumbnail(m_strName, bytes) || bytes.empty())
        return FALSE;
    if (!TakeBytes(bytes, TRUE, FALSE)) {
        // Only bytes that do not decode count as a lasting failure; a missing database or row
        // returned earlier and may be tried again.
        m_bLoadFailed = TRUE;
        return FALSE;
    }
    return Loaded();
}

BOOL CGalleryDbIconItem::Draw(CDC* dc, const RECT& r)
{
    const BOOL loaded = CGalleryFileItem::Draw(dc, r);
    // The icon goes on after the picture so that it lies on top, at the corner of r. Numbers 0 and
    // 1 get none.
    if (loaded && m_nNumber > 1 && g_pCdIcons)
        g_pCdIcons->Draw(dc, m_nNumber, m_bPresent, POINT{r.left, r.top});
    return m_bLoaded;
}
