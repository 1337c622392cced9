// The template database "bdmodele.mdb": complete drawings stored as archive bytes with a
// 180 x 180 preview, by category and keyword. Making a template from a drawing file needs the
// document and a view to render it, which this library does not have: the renderer is
// installed by the code that has them (ITemplateRenderer).
#pragma once

#include "library/item_database.h"

#include <memory>
#include <string>
#include <vector>

class CPictureIndexDatabase;
class CTextDatabase;

// What the template database needs of the document code.
class ITemplateRenderer {
public:
    virtual ~ITemplateRenderer() = default;
    // Opens the drawing file in the background and makes the preview (JPEG, fitted into
    // 180 x 180; empty when none is made), the archive bytes and the keyword text (names of
    // its database texts' categories and keyword texts of its library pictures, ',' between).
    // It runs in the background open mode; the drawing is closed again on every path. FALSE
    // when it does not open.
    virtual BOOL RenderTemplate(const std::string& path, std::vector<BYTE>& preview, std::vector<BYTE>& document,
                                std::string& keywordText, CItemDatabase* pictures, CItemDatabase* texts) = 0;
    // Opens the drawing file and saves it again in place (temporary file and rename).
    virtual BOOL ResaveTemplate(const std::string& path) = 0;
    // The drawing's list lines of the library pictures it uses, appended to out.
    virtual BOOL AppendPictureList(const std::vector<BYTE>& document, const std::string& name, BOOL perPicture,
                                   CItemDatabase* pictures, CItemDatabase* clipart, std::string& out) = 0;
};
ITemplateRenderer* SetTemplateRenderer(ITemplateRenderer* renderer);

class CTemplateDatabase : public CItemDatabase {
public:
    explicit CTemplateDatabase(LONG folderCode = 0);
    ~CTemplateDatabase() override;

    // The stored drawing of the template of that name; leaves the current query alone.
    BOOL GetFileBytes(const std::string& name, std::vector<BYTE>& bytes);
    BOOL RenderTemplate(const std::string& path, std::vector<BYTE>& preview, std::vector<BYTE>& document,
                        std::string& keywordText);

    // The authoring commands: extension asked, databases of the import opened, folder walked.
    void ImportFolder();
    void UpdateFolder();
    // The import itself from a folder, on this database open read-write (also the build's);
    // the picture index and the text database are opened for it and closed after.
    BOOL ImportTemplates(const std::string& folder, const std::string& extension, BOOL update);
    // "ImageList.txt" (pictures) or "TemplateList.txt": the library pictures each template
    // uses, written to the user's data folder; every database it opened is closed again.
    BOOL ExportList(BOOL pictures);

    // The list file's path for the flag.
    static std::string ExportListPath(BOOL pictures);

protected:
    BOOL AddFile(const std::string& path, LONG category1, LONG category2) override;
    BOOL UpdateFile(const std::string& path, LONG category1, LONG category2) override;

private:
    BOOL OpenImportDatabases();
    void CloseImportDatabases();
    void RunAuthoringImport(BOOL update);

    std::unique_ptr<CPictureIndexDatabase> m_pPictureIndex;
    std::unique_ptr<CTextDatabase> m_pTextDatabase;
};

// The names of the variants of a main template ('A', three characters, '_', four, '_', two
// digits, '_' ...): 'C' 01 to 13 for "999", else 'B' 01 and 02 then 'C' 03 to 09. Empty for a
// name of another form. Names of any length are read.
std::vector<std::string> TemplateVariantNames(const std::string& name);
// A main template of a family: its name begins with 'A' or 'a'.
inline bool IsMainTemplateName(const std::string& name) { return !name.empty() && (name[0] == 'A' || name[0] == 'a'); }
