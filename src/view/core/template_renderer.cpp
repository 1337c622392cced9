/*
 * Turns a drawing document into a preview image, stored bytes, keyword text and a picture list,
 * without showing a window. Documents are opened and saved inside an OPEN_BACKGROUND scope. A
 * CTemplateBytesScope around the same open or save call makes it work on a byte array instead of
 * the file, so the scope must be alive during that call. Item names and categories are asked from
 * the databases through a small adapter.
 */
#include "view/core/template_renderer.h"

#include "document/document_host.h"
#include "document/draw_doc.h"
#include "document/item_names.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "library/picture_database.h"
#include "platform/archive/byte_array.h"
#include "platform/archive/mem_file.h"
#include "platform/kit/kit_formats.h"
#include "view/core/draw_view_model.h"

namespace {

// A view that is never shown: it only lends its page renderer.
class CHiddenView : public CDrawViewModel {
public:
    explicit CHiddenView(CDrawDoc* doc) : CDrawViewModel(doc) {}

protected:
    // There is no window to measure, so a fixed size is given.
    CSize GetClientSize() const override { return CSize(800, 600); }
    void InvalidateWindow(const RECT*, BOOL) override {}
};

// The item databases as the document's authoring helpers ask them.
class CDatabaseNames : public IItemNames {
public:
    // The database is not owned and may be null; every question is then answered with FALSE.
    explicit CDatabaseNames(CItemDatabase* db) : m_db(db) {}
    BOOL GetCategoryName(LONG category, std::string& name, BOOL english) override
    {
        return m_db && m_db->GetCategoryName(category, name, english);
    }
    BOOL GetKeywordText(const std::string& itemName, std::string& text) override
    {
        return m_db && m_db->GetKeywordText(itemName, text);
    }
    BOOL GetCategoryPath(const std::string& itemName, int n, std::string& path) override
    {
        // Only a picture index database has category paths. The cast gives null for another kind
        // and for a null pointer, so both end in FALSE.
        auto* index = dynamic_cast<CPictureIndexDatabase*>(m_db);
        return index && index->GetCategoryPath(itemName, n, path);
    }

private:
    CItemDatabase* m_db;
};

std::unique_ptr<CDrawDoc> ReadFile(const std::string& path)
{
    auto doc = std::make_unique<CDrawDoc>();
    COpenModeScope background(OPEN_BACKGROUND);
    if (!doc->OnOpenDocument(path))
        return nullptr;
    return doc;
}

} // namespace

// The size bounds both width and height, and page index 0 is drawn. The view lives only for this
// call.
std::unique_ptr<CDibBitmap> CTemplateRenderer::Preview(CDrawDoc& doc, int size)
{
    CHiddenView view(&doc);
    return view.RenderPagePreview(size, size, 0, TRUE);
}

std::unique_ptr<CDrawDoc> CTemplateRenderer::ReadDocument(const std::vector<BYTE>& bytes)
{
    // The array is declared before the scope that refers to it, so it is destroyed after it.
    CByteArray array;
    array.Bytes() = bytes;
    CTemplateBytesScope fromMemory(array);
    auto doc = std::make_unique<CDrawDoc>();
    COpenModeScope background(OPEN_BACKGROUND);
    // The name stands for no file here: the content comes from the array.
    if (!doc->OnOpenDocument("template"))
        return nullptr;
    return doc;
}

// A preview that cannot be made does not fail the template; a document that cannot be read or
// saved does. The document bytes are assigned only after a successful save, while preview and
// keywords may already be filled when FALSE is returned.
BOOL CTemplateRenderer::RenderTemplate(const std::string& path, std::vector<BYTE>& preview, std::vector<BYTE>& document,
                                       std::string& keywordText, CItemDatabase* pictures, CItemDatabase* texts)
{
    std::unique_ptr<CDrawDoc> doc = ReadFile(path);
    if (!doc)
        return FALSE;
    if (std::unique_ptr<CDibBitmap> bitmap = Preview(*doc, kTemplatePreviewSize)) {
        // The preview is stored as JPEG, which keeps no transparency: it goes on white first.
        bitmap->ConvertBitsPerPixelOpaque(24);
        if (!bitmap->SaveToMemory(preview, KIT_FORMAT_JPEG_422, 24))
            preview.clear();
    }
    CDatabaseNames pictureNames(pictures), textNames(texts);
    doc->CollectKeywords(&keywordText, &pictureNames, &textNames);
    CByteArray bytes;
    {
        // The inner block ends the redirection before the bytes are read; until then the save to
        // path lands in memory.
        CTemplateBytesScope toMemory(bytes);
        COpenModeScope background(OPEN_BACKGROUND);
        if (!doc->OnSaveDocument(path))
            return FALSE;
    }
    document = bytes.Bytes();
    return TRUE;
}

// No byte scope is set here, so the document is written back to the file it was read from.
BOOL CTemplateRenderer::ResaveTemplate(const std::string& path)
{
    std::unique_ptr<CDrawDoc> doc = ReadFile(path);
    if (!doc)
        return FALSE;
    COpenModeScope background(OPEN_BACKGROUND);
    return doc->OnSaveDocument(path);
}

// Works on stored document bytes, as RenderTemplate returns them. The list is added behind what
// out already holds, and out is untouched when the document does not open.
BOOL CTemplateRenderer::AppendPictureList(const std::vector<BYTE>& document, const std::string& name, BOOL perPicture,
                                          CItemDatabase* pictures, CItemDatabase* clipart, std::string& out)
{
    std::unique_ptr<CDrawDoc> doc = ReadDocument(document);
    if (!doc)
        return FALSE;
    CDatabaseNames pictureNames(pictures), clipartNames(clipart);
    CMemFile file;
    doc->ExportPictureList(&file, perPicture, name, &pictureNames, &clipartNames);
    const std::vector<BYTE>& bytes = file.GetBytes();
    out.append(bytes.begin(), bytes.end());
    return TRUE;
}
