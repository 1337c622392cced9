// The picture holder's life: construction and copies, the loads from files, databases, bytes,
// bitmaps and the clipboard, the private source files, and the rebuild that replays the
// recorded operations.
#include "imaging/image_buffer.h"

#include "imaging/picture_services.h"
#include "platform/core/file_replace.h"
#include "platform/core/ui_services.h"
#include "platform/paths/temp_files.h"
#include "resources/imaging_ids.h"
#include "shapes/forme.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

IMPLEMENT_SERIAL(CImageBuffer, CObject, 0)

int g_nImageLoadWidth = 1;
// With the width above, the frame size by which FitRecordArea divides the areas of version 1
// records.
int g_nImageLoadHeight = 1;

namespace {

constexpr int kDatabasePictures = 1;
// The one kind whose bytes are tried as a metafile before they are tried as a bitmap.
constexpr int kDatabaseClipart = 2;
// Crop is treated apart on replay: its old areas are not scaled from frame units, and a crop that
// does not fit is removed from the list instead of being run without an area.
constexpr int kOpCrop = 29;
// Every temporary source of the holder begins so; the files live in the program's private
// temporary folder and go with it at exit.
constexpr const char* kTempPrefix = "~zenik";

// The extension of a file name (".jpg"), kept on a private copy so that the copy reads as the
// file did; ".tmp" when the name has none worth keeping.
std::string CopySuffix(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    // The length counts the dot, so ".jpeg" (5) is kept and ".backup" (7) is not. A dot in first
    // place belongs to the name and does not begin an extension.
    if (dot == std::string::npos || dot == 0 || name.size() - dot > 6)
        return ".tmp";
    // The cast matters because isalnum is undefined for negative char values, which accented
    // letters can give.
    for (std::size_t i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return ".tmp";
    return name.substr(dot);
}

// The bitmap as a new private PNG of its own depth; its path, or empty when it cannot be
// written (nothing is then left behind).
std::string WritePrivatePng(CDibBitmap& bitmap)
{
    if (bitmap.IsEmpty())
        return std::string();
    std::string path = MakeProgramTempFile(kTempPrefix, ".tmp");
    if (path.empty())
        return std::string();
    if (!bitmap.SaveToFile(path, KIT_FORMAT_PNG, 0, 0)) {
        // The error code overload keeps a failed removal from throwing; the caller gets the empty
        // path either way.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return std::string();
    }
    return path;
}

// Four zeros stand for a record without an area. Another empty rectangle, such as 5, 5, 5, 5, is a
// real area with nothing in it, and FitRecordArea refuses it.
bool IsNullRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

} // namespace

// The clip shape exists from the start, so that Clone and ToggleMirror can use it without a test.
CImageBuffer::CImageBuffer() : m_pClipShape(std::make_unique<CForme>(3, TRUE, FALSE)) {}

CImageBuffer::~CImageBuffer() = default;

// Copies what is needed to make the picture again, that is its source, selections, clip shape and
// recorded operations, but no pixels and no metafile. The private source file is not duplicated:
// both holders name the same path, so neither may delete it while the other lives.
std::unique_ptr<CImageBuffer> CImageBuffer::Clone() const
{
    auto copy = std::make_unique<CImageBuffer>();
    copy->m_strDatabaseName = m_strDatabaseName;
    copy->m_strSourcePath = m_strSourcePath;
    copy->m_strSourceCopy = m_strSourceCopy;
    copy->m_bFromDatabase = m_bFromDatabase;
    copy->m_nDatabaseKind = m_nDatabaseKind;
    copy->m_bVector = m_bVector;
    copy->m_nFolderCode = m_nFolderCode;
    copy->m_bSelectionMode = m_bSelectionMode;
    copy->m_rcDisplaySelection = m_rcDisplaySelection;
    copy->m_rcImageSelection = m_rcImageSelection;
    m_pClipShape->CopyTo(copy->m_pClipShape.get());
    m_operations.CopyTo(copy->m_operations);
    return copy;
}

std::unique_ptr<CImageBuffer> CImageBuffer::CopyForPreview(BOOL cropToSelection) const
{
    auto copy = Clone();
    // A vector picture has no bitmap to copy: its copy rebuilds from the source on first use
    // rather than counting as loaded with nothing to draw.
    if (m_bVector)
        return copy;
    copy->m_bitmap.CopyFrom(m_bitmap);
    copy->m_bBitmapValid = !copy->m_bitmap.IsEmpty();
    copy->m_bLoaded = TRUE;
    copy->m_nRenderWidth = m_nRenderWidth;
    copy->m_nRenderHeight = m_nRenderHeight;
    if (cropToSelection && HasSelection() && !m_bitmap.IsEmpty()) {
        // The image selection counts rows from the bottom; the crop wants them from the top.
        const RECT& s = m_rcImageSelection;
        const int h = m_bitmap.GetHeight();
        // Turning the rows over also exchanges the edges: with h = 100, a selection from 10 to 30
        // counted from the bottom becomes 70 to 90 from the top.
        const RECT top{s.left, h - s.bottom, s.right, h - s.top};
        const int oldW = m_bitmap.GetWidth();
        copy->m_bitmap.Crop(top);
        // The selections refer to the uncropped picture and would be wrong on the cropped one.
        copy->m_rcImageSelection = RECT{};
        copy->m_rcDisplaySelection = RECT{};
        // The drawn size shrinks in the bitmap's proportion: a 600-wide bitmap drawn 300 wide and
        // cropped to 200 is drawn 100 wide. The cropped size is read back from the bitmap, so it
        // is the size the crop really left.
        copy->m_nRenderWidth = MulDiv(m_nRenderWidth, copy->m_bitmap.GetWidth(), oldW);
        copy->m_nRenderHeight = MulDiv(m_nRenderHeight, copy->m_bitmap.GetHeight(), h);
    }
    return copy;
}

// --- loading -----------------------------------------------------------------------------------

BOOL CImageBuffer::LoadPictureFile(const std::string& path)
{
    // The metafile reader goes first, and the bitmap reader gets what it refuses. m_bLoaded is
    // left to the callers, LoadFromFile and Rebuild, which set it once this succeeds.
    if (m_metafile.LoadFromFile(path)) {
        m_bVector = TRUE;
        return TRUE;
    }
    m_metafile.Clear();
    if (!m_bitmap.LoadFromFile(path, -1))
        return FALSE;
    m_bVector = FALSE;
    m_bBitmapValid = TRUE;
    return TRUE;
}

BOOL CImageBuffer::LoadFromFile(const std::string& path)
{
    if (!LoadPictureFile(path))
        return FALSE;
    // The source fields change only after the file has been read, so a file that cannot be read
    // does not replace the recorded source.
    m_strSourcePath = path;
    m_strDatabaseName.clear();
    m_bFromDatabase = FALSE;
    // The drawing must not depend on the user's file staying where it is: later rebuilds and
    // saves read this copy. Without one they fall back on the file itself.
    m_strSourceCopy.clear();
    std::string copy = MakeProgramTempFile(kTempPrefix, CopySuffix(path));
    std::error_code ec;
    // When the copy fails, its remains are removed and m_strSourceCopy stays empty, which makes
    // ReadableSource return the user's path.
    if (!copy.empty() && std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec))
        m_strSourceCopy = copy;
    else if (!copy.empty())
        std::filesystem::remove(copy, ec);
    m_bLoaded = TRUE;
    if (m_nDrawnAngle != 0)
        m_bRenderDirty = TRUE;
    return TRUE;
}

std::string CImageBuffer::ReadableSource() const
{
    std::error_code ec;
    // Tested on each call, because the private copy may have disappeared since it was made.
    if (!m_strSourceCopy.empty() && std::filesystem::is_regular_file(m_strSourceCopy, ec))
        return m_strSourceCopy;
    return m_strSourcePath;
}

// Takes the bytes as the picture and records where a rebuild will find them. Database 1 is
// recorded by name, since Rebuild reads that one again; a picture from another number is written
// to a private file and no longer depends on its database. m_nDatabaseKind must already hold the
// kind of these bytes.
BOOL CImageBuffer::TakeDatabaseBytes(const std::vector<BYTE>& bytes, int number, const std::string& name)
{
    if (m_nDatabaseKind == kDatabaseClipart) {
        CByteArray array;
        array.Bytes() = bytes;
        if (m_metafile.LoadFromBytes(array)) {
            if (number == 1) {
                m_strDatabaseName = name;
                m_bFromDatabase = TRUE;
                m_strSourceCopy.clear();
            } else if (!SaveTempMetafileSource()) {
                m_metafile.Clear();
                return FALSE;
            }
            m_bVector = TRUE;
            m_bLoaded = TRUE;
            return TRUE;
        }
        // Clipart that is not a metafile goes on to the bitmap reader below.
        m_metafile.Clear();
    }
    if (!m_bitmap.LoadFromMemory(bytes))
        return FALSE;
    m_bVector = FALSE;
    if (number == 1) {
        m_strDatabaseName = name;
        m_bFromDatabase = TRUE;
        m_strSourceCopy.clear();
    } else {
        // The file is written from m_bitmap, so it must come after the decoding. Without it a
        // rebuild would have no source, hence the bitmap is dropped and the load fails.
        m_bFromDatabase = FALSE;
        if (!SaveTempSource()) {
            m_bitmap.Destroy();
            return FALSE;
        }
    }
    MarkRasterLoaded();
    return TRUE;
}

BOOL CImageBuffer::LoadFromDatabase(int kind, const std::string& name, int databaseNumber, const char* cdRoot)
{
    if (databaseNumber != 1 && (!cdRoot || !*cdRoot))
        return FALSE;
    std::vector<BYTE> bytes;
    // The lookup may change the folder code; the member takes the new value only once the whole
    // load has succeeded.
    int folderCode = m_nFolderCode;
    if (!PictureContent().LoadPicture(kind, databaseNumber, &folderCode, cdRoot, name, bytes))
        return FALSE;
    const int previousKind = m_nDatabaseKind;
    // Set before the call because TakeDatabaseBytes chooses its reader by it, and put back when
    // the bytes are refused.
    m_nDatabaseKind = kind;
    if (!TakeDatabaseBytes(bytes, databaseNumber, name)) {
        m_nDatabaseKind = previousKind;
        return FALSE;
    }
    m_nFolderCode = folderCode;
    return TRUE;
}

// Leaves the holder unloaded on success: the bytes become a private source file and the decoded
// picture is freed. The first use that finds m_bLoaded FALSE, such as GetSize, calls Rebuild,
// which reads the file and replays the operations.
BOOL CImageBuffer::LoadFromBytes(const CByteArray& bytes)
{
    if (m_metafile.LoadFromBytes(bytes)) {
        if (!SaveTempMetafileSource()) {
            m_metafile.Clear();
            return FALSE;
        }
        m_bVector = TRUE;
        // Must follow the saving, which takes its bits from m_metafile.
        FreePicture();
        return TRUE;
    }
    // Decoded into a local bitmap, so that bytes which cannot be read leave the current bitmap and
    // its source alone.
    CDibBitmap bitmap;
    if (!bitmap.LoadFromMemory(bytes.Bytes()))
        return FALSE;
    // The decoded picture is written out as a PNG of its own depth: the bytes a later save
    // gives back for it are those of that file.
    const std::string path = WritePrivatePng(bitmap);
    if (path.empty())
        return FALSE;
    m_bVector = FALSE;
    TakeTempSource(path);
    FreePicture();
    return TRUE;
}

void CImageBuffer::MarkRasterLoaded()
{
    m_bBitmapValid = TRUE;
    m_bLoaded = TRUE;
    // A turned picture is drawn from the render cache, which no longer matches the new bitmap.
    if (m_nDrawnAngle != 0)
        m_bRenderDirty = TRUE;
}

BOOL CImageBuffer::TakeBitmap(const CDibBitmap& bitmap)
{
    if (bitmap.IsEmpty())
        return FALSE;
    // The old bitmap goes before the copy is made, so the argument must not be m_bitmap itself.
    m_bitmap.Destroy();
    m_bitmap.CopyFrom(bitmap);
    m_metafile.Clear();
    m_bVector = FALSE;
    // Writes m_bitmap, so it has to follow the copy; the new pixels then serve as the source of
    // later rebuilds.
    SaveTempSource();
    MarkRasterLoaded();
    return TRUE;
}

BOOL CImageBuffer::SetFromPackedDib(const std::vector<BYTE>& packed)
{
    CDibBitmap bitmap;
    // TakeBitmap runs only when the decoding worked, so a bad block leaves the current picture
    // untouched.
    return bitmap.CreateFromPackedDib(packed) && TakeBitmap(bitmap);
}

BOOL CImageBuffer::SetFromBitmap(const CDibBitmap& bitmap) { return TakeBitmap(bitmap); }

BOOL CImageBuffer::PasteFromClipboard()
{
    CDibBitmap pasted;
    return pasted.PasteFromClipboard() && TakeBitmap(pasted);
}

BOOL CImageBuffer::CopyToClipboard()
{
    if (m_bitmap.IsEmpty())
        return FALSE;
    return m_bitmap.CopyToClipboard(FALSE);
}

BOOL CImageBuffer::SaveToTempFile(std::string& path)
{
    std::string file = WritePrivatePng(m_bitmap);
    if (file.empty())
        return FALSE;
    // The caller's path is set only on success and otherwise keeps its value.
    path = file;
    return TRUE;
}

BOOL CImageBuffer::TakeTempSource(const std::string& path)
{
    m_strSourcePath = path;
    // With the copy's name cleared, ReadableSource returns the path just set. The database name
    // goes as well, so that Rebuild reads the file.
    m_strSourceCopy.clear();
    m_strDatabaseName.clear();
    m_bFromDatabase = FALSE;
    return TRUE;
}

BOOL CImageBuffer::SaveTempSource()
{
    std::string path;
    return SaveToTempFile(path) && TakeTempSource(path);
}

BOOL CImageBuffer::SaveTempMetafileSource()
{
    CByteArray bits;
    // The source is written from the metafile's own bits, so the picture stays a vector one when
    // it is read back.
    if (!m_metafile.GetBits(bits))
        return FALSE;
    const std::string path = MakeProgramTempFile(kTempPrefix, ".tmp");
    if (path.empty())
        return FALSE;
    if (!WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bits.GetData()), bits.GetSize()))) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return FALSE;
    }
    return TakeTempSource(path);
}

// Drops the decoded picture and its cache but keeps the source and the operations, from which
// Rebuild can make them again. The flags are cleared last because they decide what is destroyed: a
// bitmap not marked valid is left as it is.
void CImageBuffer::FreePicture()
{
    m_metafile.Clear();
    if (m_bRenderValid)
        m_renderCache.Destroy();
    if (m_bBitmapValid)
        m_bitmap.Destroy();
    m_bRenderValid = FALSE;
    m_bBitmapValid = FALSE;
    m_bLoaded = FALSE;
}

// --- rebuilding ----------------------------------------------------------------------------------

BOOL CImageBuffer::FitRecordArea(int op, RECT& area) const
{
    // A record without an area passes unchanged, even when there is no bitmap to fit it to.
    if (IsNullRect(area))
        return TRUE;
    const int w = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetWidth();
    const int h = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetHeight();
    if (m_nCoordinateVersion == 1) {
        // Old records kept their areas in frame units, rows from the top.
        if (op != kOpCrop) {
            // Scales from the frame to the bitmap: with a frame 200 wide and a bitmap 800 wide, a
            // left edge of 10 moves to 40. A frame size of 0 would divide by zero, so the factor
            // is then 1.
            const double fx = g_nImageLoadWidth > 0 ? static_cast<double>(w) / g_nImageLoadWidth : 1.0;
            const double fy = g_nImageLoadHeight > 0 ? static_cast<double>(h) / g_nImageLoadHeight : 1.0;
            area.left = static_cast<int>(area.left * fx);
            area.right = static_cast<int>(area.right * fx);
            area.top = static_cast<int>(area.top * fy);
            area.bottom = static_cast<int>(area.bottom * fy);
        }
        // As unsigned numbers, negative extents become huge, so the size test below refuses
        // inverted areas along with those too large.
        const auto width = static_cast<unsigned>(area.right - area.left);
        const auto height = static_cast<unsigned>(area.bottom - area.top);
        if (width > static_cast<unsigned>(w) || height > static_cast<unsigned>(h) || area.top > h || area.bottom > h)
            return FALSE;
        // Changes to rows counted from the bottom, which reverses the edges: with h = 100, top 10
        // and bottom 30 become 90 and 70, and the swap below makes them 70 and 90.
        area.top = h - area.top;
        area.bottom = h - area.bottom;
        if (area.left > area.right)
            std::swap(area.left, area.right);
        if (area.top > area.bottom)
            std::swap(area.top, area.bottom);
    }
    // Whatever a document says, an operation only ever sees a part of its bitmap.
    const RECT inside{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, w),
                      std::min<LONG>(area.bottom, h)};
    // Nothing of the area lies on the bitmap. The area may already have been scaled or turned over
    // by now, so after FALSE the caller must not use it.
    if (inside.left >= inside.right || inside.top >= inside.bottom)
        return FALSE;
    area = inside;
    return TRUE;
}

// Makes the picture again from its source and replays the enabled operations in list order. When
// the source cannot be read it returns FALSE with the old picture already freed.
BOOL CImageBuffer::Rebuild()
{
    int count = m_operations.GetCount();
    FreePicture();
    // The replay passes each record's area through m_rcImageSelection, so the user's selection is
    // kept aside and put back at the end.
    const RECT savedDisplay = m_rcDisplaySelection;
    const RECT savedImage = m_rcImageSelection;
    if (m_bFromDatabase) {
        std::vector<BYTE> bytes;
        int folderCode = m_nFolderCode;
        // Only pictures from database 1 are recorded by name, so the number is fixed and no root
        // folder is needed.
        if (!PictureContent().LoadPicture(m_nDatabaseKind, 1, &folderCode, nullptr, m_strDatabaseName, bytes))
            return FALSE;
        if (!TakeDatabaseBytes(bytes, 1, m_strDatabaseName))
            return FALSE;
        m_nFolderCode = folderCode;
    } else {
        if (m_strSourcePath.empty() || !LoadPictureFile(ReadableSource()))
            return FALSE;
        m_bLoaded = TRUE;
        if (m_nDrawnAngle != 0)
            m_bRenderDirty = TRUE;
    }
    for (int i = 0; i < count;) {
        const ImageOpRecord* record = m_operations.At(i);
        if (!record)
            break;
        if (!record->enabled) {
            ++i;
            continue;
        }
        const int op = static_cast<int>(record->op);
        RECT area = record->area;
        // Fitted just before its own operation runs, because an earlier one, such as a crop, may
        // have changed the bitmap's size.
        if (!FitRecordArea(op, area)) {
            // A crop outside the picture has nothing left to cut: it goes from the list.
            if (op == kOpCrop) {
                m_operations.RemoveAt(i);
                --count;
                // The index stays, since the next record has moved into this place: after record 1
                // of four is removed, the former record 2 is at 1 and the count is 3.
                continue;
            }
            // Any other operation still runs, as one without an area.
            area = RECT{};
        }
        m_operations.SetArea(i, area);
        m_rcImageSelection = area;
        // A copy by value, so that the parameters and text stay valid even if the operation
        // changes the list. An empty text is passed as null.
        const ImageOpRecord copy = *m_operations.At(i);
        ApplyOperation(op, FALSE, &copy.params, copy.count, copy.text[0] ? copy.text : nullptr);
        ++i;
    }
    m_rcDisplaySelection = savedDisplay;
    m_rcImageSelection = savedImage;
    return TRUE;
}

BOOL CImageBuffer::ApplyOperation(int op, BOOL interactive, const ImageOpParams* params, int count, const char* text)
{
    return ImageOperations().ApplyOperation(*this, op, interactive, params, count, text);
}

// --- the picture ---------------------------------------------------------------------------------

void CImageBuffer::GetSize(SIZE& size)
{
    // The size is known only from the decoded picture, so it is loaded on demand; a missing bitmap
    // gives 0 x 0.
    if (!m_bLoaded)
        Rebuild();
    if (m_bVector) {
        size = m_metafile.GetDisplaySize();
    } else {
        size.cx = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetWidth();
        size.cy = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetHeight();
    }
}

// Judged by the bitmap's depth alone: a 32-bit picture counts even if all its pixels are opaque,
// and one not yet loaded gives FALSE.
BOOL CImageBuffer::HasAlpha() const { return !m_bVector && !m_bitmap.IsEmpty() && m_bitmap.GetBitsPerPixel() == 32; }

void CImageBuffer::ToggleMirror()
{
    if (m_bVector) {
        m_bMirrorToggle = !m_bMirrorToggle;
        m_metafile.SetMirror(m_bMirrorToggle);
        return;
    }
    // Here the pixels themselves are turned over, and the clip shape with them so that it keeps
    // covering the same part of the picture.
    m_pClipShape->ToggleFlipH();
    m_bitmap.Mirror();
    // A turned picture is drawn from its cache, which must follow the mirrored bitmap.
    m_bRenderDirty = TRUE;
}

BOOL CImageBuffer::EditOperations()
{
    if (m_operations.GetCount() == 0) {
        AfxMessageBox(IDS_NO_IMAGE_OPERATIONS, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if (!PictureDialogs().RunOperationsDialog(m_operations))
        return FALSE;
    // Operations are already worked into the pixels, so an edited list can take effect only by
    // starting again from the source.
    if (m_bVector)
        m_metafile.Clear();
    else
        m_bitmap.Destroy();
    Rebuild();
    return TRUE;
}

BOOL CImageBuffer::ReplaceWith(const CImageBuffer& other)
{
    if (!m_bLoaded)
        Rebuild();
    // The old size is taken before the bitmap is replaced, because the new picture is brought to
    // it below.
    SIZE size;
    if (m_bVector)
        size = m_metafile.GetDisplaySize();
    else
        size = SIZE{m_bitmap.IsEmpty() ? 0 : m_bitmap.GetWidth(), m_bitmap.IsEmpty() ? 0 : m_bitmap.GetHeight()};
    if (other.m_bitmap.IsEmpty())
        return FALSE;
    // The other holder must not be this one, whose bitmap is destroyed before the copy.
    m_bitmap.Destroy();
    m_bitmap.CopyFrom(other.m_bitmap);
    if (size.cx > 0 && size.cy > 0)
        m_bitmap.Resize(size.cx, size.cy, TRUE, FALSE);
    m_bFromDatabase = FALSE;
    // Saved after the resizing, so that the source file already has the final size. The rebuild
    // below then reads it and replays this holder's recorded operations on the new picture.
    SaveTempSource();
    MarkRasterLoaded();
    Rebuild();
    return TRUE;
}
