/*
 * Stores and loads pictures in two kinds of database: full ones with whole files, and an index
 * with thumbnails, category runs and the number of the full database. An import opens a full
 * database, keeps a pointer to it in the index object for the length of the run, and AddFile
 * writes to both through that pointer. Loading goes by name; a variant name is first turned into
 * its base name, and the base bytes are then changed by the steps stored for the variant.
 */
#include "library/picture_database.h"

#include "library/content_password.h"
#include "library/db_dialect.h"
#include "library/db_recordset.h"
#include "library/item_codes.h"
#include "library/shell_host.h"
#include "library/variant_steps.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_file.h"
#include "platform/kit/kit_transform.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr int kThumbnailSize = 150;

// Puts the text in place of the first "%s" without treating it as a format, so a '%' in a file
// name does no harm.
std::string Formatted(const char* format, const std::string& text)
{
    std::string out(format);
    const size_t at = out.find("%s");
    return at == std::string::npos ? out : out.replace(at, 2, text);
}

// The thumbnail keeps a PNG's transparency; the test looks at the name's last extension, so
// "photo.v2.png" is a PNG.
bool IsPngName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && CompareNoCase1252(std::string_view(name).substr(dot), ".png") == 0;
}

// The picture fitted into 150 x 150 with its aspect kept, encoded as PNG or JPEG.
bool MakeThumbnail(const std::vector<BYTE>& bytes, const std::string& name, bool png, std::vector<BYTE>& thumbnail)
{
    KITBITMAP kit;
    if (KitLoadMemory(bytes.data(), bytes.size(), kit, 0, KitExtensionOf(name)) != KIT_SUCCESS || kit.Width <= 0 || kit.Height <= 0)
        return false;
    // Palette pictures are resized in true colour.
    if (kit.BitsPerPixel < 24 && KitChangeDepth(kit, kit, 24, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
        return false;
    // The longer side becomes 150 and the other follows by integer division: 600 x 400 gives 150 x
    // 100. For 3000 x 10 the division gives 0, which max raises to 1 so that the resize gets a
    // real height.
    const bool wide = kit.Width >= kit.Height;
    const int w = wide ? kThumbnailSize : std::max(1, kit.Width * kThumbnailSize / kit.Height);
    const int h = wide ? std::max(1, kit.Height * kThumbnailSize / kit.Width) : kThumbnailSize;
    const bool ok = KitResize(kit, w, h, KIT_RESIZE_SMOOTH) == KIT_SUCCESS
                    && KitSaveMemory(thumbnail, kit, png ? KIT_FORMAT_PNG : KIT_FORMAT_JPEG_422, 0, 0) == KIT_SUCCESS;
    KitFree(kit);
    return ok;
}

bool ReadWholeFile(const std::string& path, std::vector<BYTE>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

bool IsVariantPictureName(const std::string& name)
{
    // The length test comes first because the indexes count back from the end. "V12345678_C01.jpg"
    // has exactly 17 characters, with '_' at index 9, and passes; the letters are compared with
    // case.
    const size_t n = name.size();
    return n >= 17 && name[0] == 'V' && name[n - 8] == '_' && name[n - 7] == 'C' && (name[n - 6] == '0' || name[n - 6] == '1');
}

std::string VariantBaseName(const std::string& name)
{
    std::string base = name;
    // Without this test, size() - 7 would wrap around on a short name. "V12345678_C01.jpg" becomes
    // "V12345678_A01.jpg".
    if (base.size() >= 7)
        base.replace(base.size() - 7, 3, "A01");
    return base;
}

std::string PictureNameOfPath(const std::string& path)
{
    // The colon counts only when there is no separator: "C:photo.jpg" gives "photo.jpg". A path
    // that ends in a separator gives an empty name.
    size_t at = path.find_last_of("/\\");
    if (at == std::string::npos)
        at = path.rfind(':');
    return at == std::string::npos ? path : path.substr(at + 1);
}

// ---- the full databases ----

CPictureDatabase::CPictureDatabase(int kind, int number, LONG folderCode, const char* root)
    : CItemDatabase(folderCode), m_nKind(kind), m_nNumber(number)
{
    const char* stem = kind == PICTURE_DB_CLIPART ? "bdclipart" : "bdimage";
    // Number 1 has no digit in its file name: clip-art 1 is "bdclipart.mdb", clip-art 3 is
    // "bdclipart3.mdb". Each kind other than clip-art uses the "bdimage" stem.
    char name[64];
    if (number == 1)
        std::snprintf(name, sizeof name, "%s.mdb", stem);
    else
        std::snprintf(name, sizeof name, "%s%d.mdb", stem, number);
    // The root is put in front as it is, so it must bring its own trailing separator.
    m_strFileName = root && *root ? std::string(root) + name : std::string(name);
    m_bUseKeywords = FALSE;
}

BOOL CPictureDatabase::StoreImage(const std::string& name, const std::vector<BYTE>& bytes)
{
    CDbRecordset* rs = Items();
    if (!rs || !rs->AddNew())
        return FALSE;
    // A failed column or update cancels the pending row, so the recordset is not left in the
    // middle of an addition.
    if (!rs->SetBytes("image", bytes) || !rs->SetString("nom", name) || !rs->Update()) {
        rs->CancelUpdate();
        return FALSE;
    }
    return TRUE;
}

BOOL CPictureDatabase::LoadImage(const std::string& name, std::vector<BYTE>& bytes)
{
    const bool variant = IsVariantPictureName(name);
    const std::string stored = variant ? VariantBaseName(name) : name;
    // A database the caller had open stays open; one opened here is closed again before the
    // effects run, since they need only the bytes already read.
    const bool openedHere = !IsOpen();
    if (openedHere && !Open(ContentDbPassword().c_str(), TRUE)) {
        bytes.clear();
        return FALSE;
    }
    // StoreImage puts the whole file in the image column, so here the thumbnail reader delivers
    // the full picture.
    BOOL ok = GetThumbnail(stored, bytes);
    if (openedHere)
        Close();
    // A variant whose steps fail is no picture at all, not its base half made over.
    if (ok && variant && !ApplyLevelEffects(name, bytes))
        ok = FALSE;
    if (!ok)
        bytes.clear();
    return ok;
}

BOOL CPictureDatabase::ApplyLevelEffects(const std::string& variantName, std::vector<BYTE>& bytes)
{
    CDbDatabase levels;
    if (!levels.Open("bdlevelc.mdb", FolderCode(), ContentDbPassword().c_str(), TRUE, TRUE))
        return TRUE; // no variant file: the base picture stands
    std::string steps;
    {
        // The inner block ends this query before the texture lookups run theirs on the same
        // database.
        auto row = levels.OpenQuery("SELECT Efts FROM LEVELC WHERE IMGID = ?", {variantName});
        if (!row || row->IsEOF() || !row->GetString("Efts", steps))
            return TRUE;
    }
    RgbPixels pixels;
    if (!DecodeRgbPixels(bytes, pixels))
        return FALSE;
    // The lookup uses levels by reference, so it may be called only while this function runs. It
    // returns false for a texture that is missing or does not decode.
    const TextureLookup textures = [&](const std::string& textureName, RgbPixels& texture) {
        auto row = levels.OpenQuery("SELECT image FROM TEXTURES WHERE TEXTUREID = ?", {textureName});
        std::vector<BYTE> encoded;
        return row && !row->IsEOF() && row->GetBytes("image", encoded) && DecodeRgbPixels(encoded, texture);
    };
    if (!RunVariantSteps(steps, pixels, textures))
        return FALSE;
    std::vector<BYTE> encoded;
    if (!EncodeRgbPixelsJpeg(pixels, encoded))
        return FALSE;
    // The caller's bytes are replaced only here, after the last step that can fail. The result is
    // JPEG even when the base picture was in another format.
    bytes = std::move(encoded);
    return TRUE;
}

// ---- the index ----

CPictureIndexDatabase::CPictureIndexDatabase(int kind, LONG folderCode) : CItemDatabase(folderCode), m_nKind(kind)
{
    // Three kinds share one index file; the '_' and '$' kinds differ from the plain one only by
    // the prefix filter set below.
    if (kind == PICTURE_DB_PICTURES || kind == PICTURE_DB_UNDERSCORE || kind == PICTURE_DB_DOLLAR)
        m_strFileName = "bdimageindex.mdb";
    else if (kind == PICTURE_DB_CLIPART)
        m_strFileName = "bdclipartindex.mdb";
    if (kind == PICTURE_DB_UNDERSCORE || kind == PICTURE_DB_DOLLAR) {
        m_cPrefix = kind == PICTURE_DB_UNDERSCORE ? '_' : '$';
        m_bPrefixFilter = TRUE;
    }
}

CPictureIndexDatabase::~CPictureIndexDatabase() = default;

BOOL CPictureIndexDatabase::QueryCategory(LONG categoryId)
{
    std::string code;
    // A category id that cannot be encoded runs no query.
    if (!EncodeCategoryCode(categoryId, code))
        return FALSE;
    return RunQuery("SELECT * FROM ITEMS WHERE categorie2 LIKE ? ESCAPE '\\' ORDER BY DBID", {DbLikePattern("*", code, "*")});
}

BOOL CPictureIndexDatabase::GetCategoryPath(const std::string& name, int n, std::string& path)
{
    CDbRecordset* rs = Items();
    // With n of 1 or more the row is not sought again and name is not used: the recordset must
    // still stand on the picture found by an earlier call with n 0. A caller can thus walk n from
    // 0 upwards until FALSE.
    if (!rs || (n < 1 && !rs->SeekString(name)))
        return FALSE;
    std::string run;
    // Codes are three characters long and n counts from 0. A run of six characters has codes for n
    // 0 and 1; for n 2 the test is 6 <= 6 and the result is FALSE.
    if (!rs->GetString("categorie2", run) || run.size() <= static_cast<size_t>(3 * std::max(n, 0)))
        return FALSE;
    return CItemDatabase::GetCategoryPath(DecodeCategoryCode(run, std::max(n, 0)), path, FALSE);
}

BOOL CPictureIndexDatabase::GetFramePosition(const std::string& name, LONG values[6])
{
    auto rs = Database().OpenQuery("SELECT * FROM FRAMEPOSITION WHERE NOM = ?", {name});
    if (!rs || rs->IsEOF())
        return FALSE;
    // The order of the columns is the order of values. When a column cannot be read, the values
    // before it have already been overwritten.
    const char* columns[6] = {"largeur", "hauteur", "supgauchex", "supgauchey", "infdroitx", "infdroity"};
    for (int i = 0; i < 6; ++i)
        if (!rs->GetLong(columns[i], values[i]))
            return FALSE;
    return TRUE;
}

// Works on the row the recordset stands on, so the caller must have found the picture first;
// Items() is not tested for null here.
BOOL CPictureIndexDatabase::AddCategoryToRow(LONG category)
{
    CDbRecordset* rs = Items();
    std::string run, code;
    if (!EncodeCategoryCode(category, code) || !rs->GetString("categorie2", run))
        return FALSE;
    // A picture met again under the same folder keeps its one code.
    for (size_t at = 0; at + kCategoryCodeLength <= run.size(); at += kCategoryCodeLength)
        if (run.compare(at, kCategoryCodeLength, code) == 0)
            return TRUE;
    return rs->SetString("categorie2", run + code, TRUE);
}

BOOL CPictureIndexDatabase::AddFile(const std::string& path, LONG category1, LONG category2)
{
    // Names are sought, stored and shown in code page 1252, while the file itself is read by the
    // UTF-8 path.
    const std::string shown = Utf8ToCp1252(path);
    const std::string name = PictureNameOfPath(shown);
    // The second category wins when there is one; 0 means none.
    const LONG category = category2 ? category2 : category1;
    CDbRecordset* rs = Items();
    std::vector<BYTE> bytes;
    BOOL ok = FALSE;
    // The bare file name identifies a picture. One already in the index only gains the category:
    // its file is not read again, even when it comes from another folder.
    if (rs && rs->SeekString(name)) {
        ok = AddCategoryToRow(category);
    } else if (rs && m_pImportDb && ReadWholeFile(path, bytes)) {
        // The index row comes first, and the bytes are stored only when it was written. Outside a
        // running import m_pImportDb is null, so a new picture is refused.
        ok = AddPictureRow(name, bytes, category, m_nImportNumber) && m_pImportDb->StoreImage(name, bytes);
    }
    if (!ok)
        AfxMessageBox(Formatted("erreur avec l'image %s !!\n", shown), MB_OK | MB_ICONERROR);
    return ok;
}

BOOL CPictureIndexDatabase::AddPictureRow(const std::string& name, const std::vector<BYTE>& bytes, LONG category, int number)
{
    CDbRecordset* rs = Items();
    std::vector<BYTE> thumbnail;
    std::string code;
    if (!rs)
        return FALSE;
    // The thumbnail and the category code are made before AddNew, so a picture that cannot be read
    // leaves no pending row to cancel.
    if (!MakeThumbnail(bytes, name, IsPngName(name), thumbnail)) {
        AfxMessageBox(Formatted("Impossible de lire l'image %s !!\n", name), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (!EncodeCategoryCode(category, code) || !rs->AddNew())
        return FALSE;
    // DBID records which full database has the picture's bytes, so number must be that of the
    // database they are stored in.
    const BOOL ok = rs->SetBytes("image", thumbnail) && rs->SetString("categorie2", code) && rs->SetString("nom", name)
                    && rs->SetLong("DBID", number) && rs->Update();
    if (!ok)
        rs->CancelUpdate();
    return ok;
}

void CPictureIndexDatabase::ImportFolder()
{
    std::string extension = "jpg";
    int number = 1;
    // The dialog keeps its number within 1 to 99; a host that does not is not followed.
    if (!ShellHost().AskBuildDatabase(extension, number) || number < 1 || number > 99 || extension.empty())
        return;
    CPictureDatabase full(m_nKind, number, m_nFolderCode, nullptr);
    if (!full.Open(ContentDbPassword().c_str(), FALSE)) {
        AfxMessageBox("Can't open bdimage1.mdb");
        return;
    }
    // AddFile reaches the full database through this pointer. It refers to a local object, so it
    // has to be cleared before the function returns.
    m_pImportDb = &full;
    m_nImportNumber = number;
    CItemDatabase::ImportFolder(extension);
    m_pImportDb = nullptr;
    full.Close();
}

BOOL CPictureIndexDatabase::ImportPictures(const std::string& folder, const std::string& extension, int number)
{
    CPictureDatabase full(m_nKind, number, m_nFolderCode, nullptr);
    // The index must already be open, as this function opens only the full database. Both are
    // checked before the import pointer is set.
    if (!IsOpen() || !full.Open(ContentDbPassword().c_str(), FALSE))
        return FALSE;
    m_pImportDb = &full;
    m_nImportNumber = number;
    const BOOL ok = ImportFrom(folder, extension, FALSE);
    m_pImportDb = nullptr;
    full.Close();
    return ok;
}
