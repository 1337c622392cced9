// The picture's record in a drawing document: its source (a database name, or the picture's
// bytes), kinds, folder code, clip shape and operations. Reading rebuilds the picture.
#include "imaging/image_buffer.h"

#include "platform/archive/archive.h"
#include "resources/imaging_ids.h"
#include "shapes/forme.h"

namespace {

constexpr WORD kImageBufferVersion = 2;
// The program's own archive cause: a picture of the document cannot be rebuilt.
constexpr int kCausePictureNotRebuilt = 10053;

} // namespace

BOOL CImageBuffer::EncodeSourceBytes(CByteArray& bytes) const
{
    const std::string source = ReadableSource();
    if (source.empty())
        return FALSE;
    if (m_bVector) {
        CMetaPicture metafile;
        return metafile.LoadFromFile(source) && metafile.GetBits(bytes);
    }
    CDibBitmap bitmap;
    return bitmap.LoadFromFile(source, -1) && bitmap.SaveToMemory(bytes.Bytes(), KIT_FORMAT_PNG, 0);
}

void CImageBuffer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The bytes are made before anything is written: a picture whose source is gone stops
        // the save (the old document stays as it was) instead of storing a picture that could
        // never be read back.
        CByteArray bytes;
        if (!m_bFromDatabase && !EncodeSourceBytes(bytes))
            AfxThrowArchiveException(IDS_PICTURE_SOURCE_LOST, m_strSourcePath);
        ar << kImageBufferVersion << m_strDatabaseName << static_cast<BYTE>(m_bFromDatabase ? 1 : 0);
        if (!m_bFromDatabase)
            bytes.Serialize(ar);
        ar << static_cast<BYTE>(m_nDatabaseKind) << static_cast<BYTE>(m_bVector ? 1 : 0)
           << static_cast<DWORD>(m_nFolderCode);
        m_pClipShape->Serialize(ar);
        m_operations.Serialize(ar);
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version != 1 && version != 2)
        AfxThrowArchiveException(CArchiveException::badSchema);
    std::string name;
    BYTE fromDatabase = 0;
    ar >> name >> fromDatabase;
    m_strDatabaseName = name;
    m_bFromDatabase = fromDatabase != 0;
    if (!m_bFromDatabase) {
        CByteArray bytes;
        bytes.Serialize(ar);
        if (!LoadFromBytes(bytes))
            AfxThrowArchiveException(kCausePictureNotRebuilt);
        m_strDatabaseName = name;
    }
    BYTE kind = 0, vector = 0;
    DWORD folderCode = 0;
    ar >> kind >> vector >> folderCode;
    m_nDatabaseKind = kind;
    m_bVector = vector != 0;
    m_nFolderCode = static_cast<int>(folderCode);
    m_pClipShape->Serialize(ar);
    m_operations.Serialize(ar);
    if (version == 1)
        m_nCoordinateVersion = 1;
    const BOOL rebuilt = Rebuild();
    m_nCoordinateVersion = 2;
    if (!rebuilt)
        AfxThrowArchiveException(kCausePictureNotRebuilt);
}
