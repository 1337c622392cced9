// The drawing document: one creation with its paper model, its drawing objects in painting
// order, up to 32 ruler guides, background colour, landscape flag, margins and the refresh
// flags through which the palettes learn that they must be updated. It is read and written
// as one archive, on a file or, for the template database, on memory. No window code here:
// views and the application are reached through IDrawDocView and IDrawDocHost.
#pragma once

#include "document/draw_obj.h"
#include "document/object_document.h"
#include "document/paper/papier.h"
#include "platform/archive/object_list.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;
class CByteArray;
class CException;
class CFile;
class IDrawDocView;
class IItemNames;

// Which palette must refresh at the next idle time.
enum : int { FLASHBAR_TOOLS = 1, FLASHBAR_TOP = 2, FLASHBAR_PROPERTIES = 3 };

// The object list; it does not delete what it holds (the document does).
class CDrawObjList : public CTypedPtrList<CObList, CDrawObj*> {
public:
    CDrawObjList() : CTypedPtrList(10) {}
};

// While set, documents are saved into and opened from this array instead of a file (the
// template database); the array is empty before a save. Set it only through
// CTemplateBytesScope, so that an exception never leaves it pointing at a dead array.
extern CByteArray* g_pTemplateBytes;

// Points g_pTemplateBytes at bytes for its lifetime and puts the previous array back.
class CTemplateBytesScope {
public:
    explicit CTemplateBytesScope(CByteArray& bytes) : m_previous(g_pTemplateBytes) { g_pTemplateBytes = &bytes; }
    ~CTemplateBytesScope() { g_pTemplateBytes = m_previous; }
    CTemplateBytesScope(const CTemplateBytesScope&) = delete;
    CTemplateBytesScope& operator=(const CTemplateBytesScope&) = delete;

private:
    CByteArray* m_previous;
};

class CDrawDoc : public CObject, public IDrawObjDocument {
    DECLARE_DYNCREATE(CDrawDoc)

public:
    static constexpr int kGuideSlots = 32;
    static constexpr BYTE kFreeGuidePage = 255;

    CDrawDoc();
    ~CDrawDoc() override;
    CDrawDoc(const CDrawDoc&) = delete;
    CDrawDoc& operator=(const CDrawDoc&) = delete;

    // --- framework side -------------------------------------------------------------------
    // The document record; reading replaces the whole content only once all of it was read.
    void Serialize(CArchive& ar) override;
    void SerializeGuides(CArchive& ar);
    // Empties the document back to a new one.
    BOOL OnNewDocument();
    // FALSE (after telling the user, unless opening in the background) when the file cannot
    // be read; the document is then as it was.
    BOOL OnOpenDocument(const std::string& path);
    // Writes a temporary file beside path and renames it over the old file, so a failed save
    // leaves the previous drawing untouched; FALSE after telling the user.
    BOOL OnSaveDocument(const std::string& path);
    void OnCloseDocument();
    void ReportSaveLoadException(const std::string& name, const CException* e, BOOL saving, UINT defaultMessageId);
    // A path with a folder is the file's; a bare name (a template) becomes path and title
    // and is never listed among the recent files.
    void SetPathName(const std::string& path, BOOL addToRecentList = TRUE);
    const std::string& GetPathName() const { return m_strPathName; }
    const std::string& GetTitle() const { return m_strTitle; }

    void SetModifiedFlag(BOOL modified = TRUE) override;
    BOOL IsModified() const { return m_bModified; }
    void InvalidateInAllViews(const CDrawObj* object) override;
    void UpdateAllViews(IDrawDocView* sender, int hint, const CDrawObj* object);

    // --- views ------------------------------------------------------------------------------
    void AddView(IDrawDocView* view);
    void RemoveView(IDrawDocView* view);
    IDrawDocView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }

    // --- objects ----------------------------------------------------------------------------
    CDrawObjList& GetObjects() { return m_objects; }
    const CDrawObjList& GetObjects() const { return m_objects; }
    // On top of the others; the document owns it from now on. Returns the object, typed as
    // it was given.
    CDrawObj* Add(std::unique_ptr<CDrawObj> obj, int page);
    template <class T> T* Add(std::unique_ptr<T> obj, int page)
    {
        T* added = obj.get();
        Add(std::unique_ptr<CDrawObj>(std::move(obj)), page);
        return added;
    }
    // Takes obj out of the list and out of every view's selection; the caller owns it then
    // (empty when obj was not in the list).
    std::unique_ptr<CDrawObj> Remove(CDrawObj* obj);
    CDrawObj* FindObject(int id) const;
    // The newest object with that id is deleted and obj takes its place; returns obj. When no
    // object has that id, obj is deleted and the result is null.
    CDrawObj* ReplaceObject(std::unique_ptr<CDrawObj> obj, int id);
    static void RemoveDuplicates(CObList* list);

    // --- palette refresh ----------------------------------------------------------------------
    int SetBarRefresh(int n);
    BOOL TestAndClearBarRefresh(int n);

    // --- guides -------------------------------------------------------------------------------
    int GetGuideCount(int page) const;
    int GetUsedGuideCount() const;
    void GetGuide(int page, int n, int* position, int* orientation) const;
    void RemoveGuides(int page);
    void AddGuide(BYTE page, int position, BYTE orientation);

    // --- page -------------------------------------------------------------------------------
    // Left, top, right, bottom; turned for a landscape document.
    void GetMargins(RECT* out) const;
    CPapier& GetPaper() { return m_paper; }
    const CPapier& GetPaper() const { return m_paper; }
    COLORREF m_crBackground = 0x00FFFFFF;
    BOOL m_bLandscape = FALSE;
    int m_margins[4] = {31, 59, 31, 59}; // portrait left, top, right, bottom

    // --- names and authoring ------------------------------------------------------------------
    // The path cut before the last separator; with '.' only the last path component is cut,
    // so that a dot in a folder name never cuts the path.
    static std::string GetBaseName(const std::string& path, char separator);
    void CollectKeywords(std::string* out, IItemNames* pictures, IItemNames* texts) const;
    void ExportPictureList(CFile* file, BOOL perPicture, const std::string& text, IItemNames* pictureIndex,
                           IItemNames* clipartIndex) const;

    // --- objects on the clipboard ----------------------------------------------------------------
    // The list's archive (a count, then each object with its class), as a copy hands it over.
    std::vector<BYTE> StoreObjectList(const CDrawObjList& list);
    // The objects of such an archive, read for this document into out, all of them or none:
    // false, and out left empty, when the bytes are damaged or hold anything but objects.
    bool LoadObjectList(const std::vector<BYTE>& bytes, std::vector<std::unique_ptr<CDrawObj>>& out);

private:
    struct Guides {
        BYTE orientation[kGuideSlots];
        int position[kGuideSlots];
        BYTE page[kGuideSlots];
        void Clear();
    };

    void DeleteContents();
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void StoreGuides(CArchive& ar) const;
    static void LoadGuides(CArchive& ar, Guides& guides);

    Guides m_guides;
    BOOL m_barRefresh[4] = {FALSE, TRUE, TRUE, TRUE};
    CDrawObjList m_objects;
    CPapier m_paper;
    BOOL m_bModified = FALSE;
    std::string m_strPathName;
    std::string m_strTitle;
    std::vector<IDrawDocView*> m_views;
};
