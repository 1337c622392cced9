/*
 * Builds and reads the template database, where each row holds a drawing's bytes, its preview, two
 * categories and a name. An authoring command opens this database for writing. ImportTemplates
 * then holds the picture index and the text database open around the inherited folder import.
 * Drawings go through the installed renderer: AddFile stores what it returns, UpdateFile has the
 * drawing file saved again, and ExportList turns stored bytes into a text list. With no renderer
 * installed, these three return FALSE.
 */
#include "library/template_database.h"

#include "library/content_password.h"
#include "library/db_recordset.h"
#include "library/picture_database.h"
#include "library/shell_host.h"
#include "library/text_database.h"
#include "platform/core/encoding.h"
#include "platform/core/file_replace.h"
#include "platform/core/ui_services.h"
#include "platform/paths/data_paths.h"

#include <cstdio>

namespace {

// Not owned: whoever installs a renderer must keep it alive until another one, or nullptr, takes
// its place.
ITemplateRenderer* g_pRenderer = nullptr;

// Both separators count, so "a\b/c.tsl" gives "c.tsl"; the extension stays part of the stored
// name.
std::string AfterLastSeparator(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

// Returning the previous renderer lets a caller put it back after a temporary change.
ITemplateRenderer* SetTemplateRenderer(ITemplateRenderer* renderer)
{
    ITemplateRenderer* previous = g_pRenderer;
    g_pRenderer = renderer;
    return previous;
}

std::vector<std::string> TemplateVariantNames(const std::string& name)
{
    // The length is tested first, so that indexes up to 12 exist. Only the 'A' and the three
    // underscores are checked; the characters between them may be anything.
    if (name.size() < 13 || name[0] != 'A' || name[4] != '_' || name[9] != '_' || name[12] != '_')
        return {};
    std::vector<std::string> names;
    // Only the first character and the two digits at 10 and 11 change. For example, n = 13 on
    // "A999_0001_00_x" gives "C999_0001_13_x".
    const auto add = [&](char first, int number) {
        std::string variant = name;
        variant[0] = first;
        variant[10] = static_cast<char>('0' + number / 10);
        variant[11] = static_cast<char>('0' + number % 10);
        names.push_back(variant);
    };
    if (name.compare(1, 3, "999") == 0) {
        for (int n = 1; n <= 13; ++n)
            add('C', n);
    } else {
        add('B', 1);
        add('B', 2);
        for (int n = 3; n <= 9; ++n)
            add('C', n);
    }
    return names;
}

CTemplateDatabase::CTemplateDatabase(LONG folderCode) : CItemDatabase(folderCode)
{
    m_strFileName = "bdmodele.mdb";
    m_bUseKeywords = TRUE;
}

CTemplateDatabase::~CTemplateDatabase() = default;

BOOL CTemplateDatabase::GetFileBytes(const std::string& name, std::vector<BYTE>& bytes)
{
    if (!IsOpen())
        return FALSE;
    // The name travels as a query parameter, so a quote in it cannot break the SQL. The query is a
    // local recordset, and a name without a row gives FALSE.
    auto query = Database().OpenQuery("SELECT file FROM ITEMS WHERE nom = ?", {name});
    return query && query->GetRecordCount() > 0 && query->GetBytes("file", bytes);
}

BOOL CTemplateDatabase::RenderTemplate(const std::string& path, std::vector<BYTE>& preview,
                                       std::vector<BYTE>& document, std::string& keywordText)
{
    // The outputs are emptied before the renderer is tested, so a failure for lack of one leaves
    // no earlier file's data in them. The two index pointers are null except during
    // ImportTemplates.
    preview.clear();
    document.clear();
    keywordText.clear();
    return g_pRenderer && g_pRenderer->RenderTemplate(path, preview, document, keywordText, m_pPictureIndex.get(),
                                                      m_pTextDatabase.get());
}

BOOL CTemplateDatabase::AddFile(const std::string& path, LONG category1, LONG category2)
{
    std::vector<BYTE> preview, document;
    std::string keywords;
    // Rendering comes before AddNew, so a drawing that cannot be opened leaves no half-made row
    // behind.
    if (!RenderTemplate(path, preview, document, keywords))
        return FALSE;
    CDbRecordset* rs = Items();
    if (!rs || !rs->AddNew())
        return FALSE;
    // The path is UTF-8 but the name column gets Windows-1252; a later lookup by name has to use
    // the stored form.
    BOOL ok = rs->SetLong("categorie1", category1) && rs->SetLong("categorie2", category2)
              && rs->SetString("nom", Utf8ToCp1252(AfterLastSeparator(path))) && rs->SetBytes("image", preview)
              && rs->SetBytes("file", document);
    // Keywords are set while the new row is still pending, so a failure here also cancels the row
    // instead of storing it without them.
    if (ok && !keywords.empty())
        ok = SetKeywords(keywords, FALSE);
    ok = ok && rs->Update();
    if (!ok)
        rs->CancelUpdate();
    return ok;
}

BOOL CTemplateDatabase::UpdateFile(const std::string& path, LONG, LONG)
{
    // Only the drawing file is written again; the database row and both categories are left alone.
    return g_pRenderer && g_pRenderer->ResaveTemplate(path);
}

BOOL CTemplateDatabase::OpenImportDatabases()
{
    m_pPictureIndex = std::make_unique<CPictureIndexDatabase>(PICTURE_DB_PICTURES, m_nFolderCode);
    // A database that fails to open still sits in its member here; ImportTemplates releases it
    // through CloseImportDatabases.
    if (!m_pPictureIndex->Open(ContentDbPassword().c_str(), TRUE)) {
        AfxMessageBox("Can't open image database");
        return FALSE;
    }
    m_pTextDatabase = std::make_unique<CTextDatabase>(m_nFolderCode);
    if (!m_pTextDatabase->Open(ContentDbPassword().c_str(), TRUE)) {
        AfxMessageBox("Can't open text database");
        return FALSE;
    }
    return TRUE;
}

void CTemplateDatabase::CloseImportDatabases()
{
    m_pTextDatabase.reset();
    m_pPictureIndex.reset();
}

BOOL CTemplateDatabase::ImportTemplates(const std::string& folder, const std::string& extension, BOOL update)
{
    // The && keeps the folder from being walked unless both databases opened. The close after it
    // runs in either case and accepts a pointer that was never set.
    BOOL ok = OpenImportDatabases() && ImportFrom(folder, extension, update);
    CloseImportDatabases();
    return ok;
}

void CTemplateDatabase::RunAuthoringImport(BOOL update)
{
    std::string extension = "tsl";
    int number = 1;
    if (!ShellHost().AskBuildDatabase(extension, number) || extension.empty())
        return;
    if (!Open(ContentDbPassword().c_str(), FALSE))
        return;
    std::string folder;
    // The summary appears only after a successful import, while Close is reached after a cancelled
    // folder choice or a failed import too.
    if (ShellHost().BrowseForFolder(folder) && ImportTemplates(folder, extension, update))
        AfxMessageBox(ImportSummary(), MB_OK | MB_ICONINFORMATION);
    Close();
}

void CTemplateDatabase::ImportFolder() { RunAuthoringImport(FALSE); }
void CTemplateDatabase::UpdateFolder() { RunAuthoringImport(TRUE); }

std::string CTemplateDatabase::ExportListPath(BOOL pictures)
{
    return GetUserDataPath() + (pictures ? "ImageList.txt" : "TemplateList.txt");
}

BOOL CTemplateDatabase::ExportList(BOOL pictures)
{
    if (!g_pRenderer || !Open(ContentDbPassword().c_str(), TRUE))
        return FALSE;
    // Every database opened here is closed as its object goes, whichever way this returns.
    struct CloseOnExit {
        CItemDatabase& db;
        ~CloseOnExit() { db.Close(); }
    } closeTemplates{*this};
    CPictureIndexDatabase pictureIndex(PICTURE_DB_PICTURES, m_nFolderCode);
    if (!pictureIndex.Open(ContentDbPassword().c_str(), TRUE)) {
        AfxMessageBox("Can't open image database");
        return FALSE;
    }
    CPictureIndexDatabase clipartIndex(PICTURE_DB_CLIPART, m_nFolderCode);
    if (!clipartIndex.Open(ContentDbPassword().c_str(), TRUE)) {
        AfxMessageBox("Can't open clipart database");
        return FALSE;
    }
    std::string text;
    std::vector<std::string> names;
    // The names are all gathered before any drawing is read. If the query fails the list stays
    // empty, and the file is still written, with no lines.
    if (RunQuery("SELECT nom FROM ITEMS ORDER BY nom"))
        for (std::string name; FetchName(name);)
            names.push_back(name);
    for (const std::string& name : names) {
        std::vector<BYTE> bytes;
        // A template whose bytes cannot be read is left out, and the export goes on with the next
        // name.
        if (GetFileBytes(name, bytes))
            g_pRenderer->AppendPictureList(bytes, name, pictures, &pictureIndex, &clipartIndex, text);
    }
    return WriteFileReplacing(ExportListPath(pictures), text) ? TRUE : FALSE;
}
