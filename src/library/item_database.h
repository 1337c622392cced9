// The common shape of every content database (items, categories, keywords): opening, walking
// and querying the items, category names, paths and trees, keyword runs, and the two-level
// folder import with its log. The kinds of content database derive from it.
#pragma once

#include "library/category_table.h"
#include "library/category_tree.h"
#include "library/db_database.h"
#include "library/keyword_table.h"

#include <memory>
#include <string>
#include <vector>

class CDbRecordset;
class CDbTableDef;

// Files that the running folder import could not add.
extern int g_nImportErrorCount;

class CItemDatabase {
public:
    explicit CItemDatabase(LONG folderCode);
    virtual ~CItemDatabase();
    CItemDatabase(const CItemDatabase&) = delete;
    CItemDatabase& operator=(const CItemDatabase&) = delete;

    // Always for exclusive use: read-only to browse and look up, read-write to author.
    BOOL Open(const char* password, BOOL readOnly);
    void Close();
    BOOL IsOpen() const { return m_db.IsOpen(); }

    // The items in key order.
    BOOL MoveItems(BOOL first);
    BOOL NextPicture(BOOL first, std::string& name, int& dbNumber);

    // Each query replaces the last one; FALSE when it selects no row.
    BOOL RunQuery(const std::string& sql, const std::vector<DbValue>& params = {});
    BOOL QueryByName(const std::string& name);
    virtual BOOL QueryCategory(LONG categoryId);
    virtual BOOL QueryTopCategory(LONG categoryId);
    // Items holding all the keywords of the text next to each other in that order. Looks the
    // keywords up without adding them: an unknown keyword finds nothing.
    BOOL QueryByKeywords(const std::string& keywordText);
    BOOL QueryNameContains(const std::string& text);
    // The image column of the item of that name; leaves the current query alone.
    BOOL GetThumbnail(const std::string& name, std::vector<BYTE>& bytes);

    // Read the current query row and move on; FALSE at the end or when a read failed.
    BOOL FetchName(std::string& name);
    BOOL FetchItem(std::string& name, LONG& category1, LONG& category2);
    BOOL FetchPicture(std::string& name, int& dbNumber);
    BOOL FetchText(std::string& text, std::string& title, LONG& index, BOOL english, LONG& hasVariant);
    BOOL FetchQuote(std::string& text, LONG& index, BOOL english);

    BOOL GetCategoryName(LONG id, std::string& name, BOOL english);
    BOOL GetCategoryPath(LONG id, std::string& path, BOOL english);
    LONG FindOrAddCategory(const std::string& name, const std::string& englishName, LONG parentId, BOOL add);
    // The root (string 51, data 0) and the categories under it, with the prefix rules.
    BOOL FillCategoryTree(ITreeControl& tree, BOOL english);
    static HTREEITEM FindTreeItem(const ITreeControl& tree, HTREEITEM parent, LONG id);

    BOOL NextKeyword(BOOL first, std::string& keyword);
    BOOL GetKeywordText(const std::string& name, std::string& text);
    BOOL SetKeywords(const std::string& keywordText, BOOL edit);
    BOOL SetKeywordsByName(const std::string& name, const std::string& keywordText, BOOL edit);
    BOOL UpdateKeywords(const std::string& name, const std::string& keywordText);

    // The authoring imports: open read-write, ask for a folder, import it, tell the counts.
    void ImportFolder(const std::string& extension);
    void UpdateFolder(const std::string& extension);
    // The import itself on an open database, from a given folder (also used by the build's
    // content step); FALSE when the category table cannot be opened.
    BOOL ImportFrom(const std::string& folder, const std::string& extension, BOOL update);
    // "%d éléments importés, %d erreur(s)": files added, and files that failed.
    static std::string ImportSummary();

    const std::string& FileName() const { return m_strFileName; }
    LONG FolderCode() const { return m_nFolderCode; }

protected:
    // Store one file; the base bodies store nothing and count every file as an error.
    virtual BOOL AddFile(const std::string& path, LONG category1, LONG category2);
    virtual BOOL UpdateFile(const std::string& path, LONG category1, LONG category2);

    BOOL OpenCategories();
    CDbDatabase& Database() { return m_db; }
    CDbRecordset* Items() { return m_pItems.get(); }
    CDbRecordset* QueryRecordset() { return m_pQuery.get(); }
    CKeywordTable& Keywords() { return m_keywords; }
    CCategoryTable& Categories() { return m_categories; }

    char m_cPrefix = '\0';
    BOOL m_bPrefixFilter = FALSE;
    LONG m_nFolderCode;
    std::string m_strFileName;
    BOOL m_bUseKeywords = TRUE;

private:
    void RunImport(const std::string& extension, BOOL update);
    template <class Reads> BOOL FetchRow(Reads&& reads);
    void ImportLevel(int depth, const std::string& folder, const std::string& extension, LONG category1,
                     LONG category2, BOOL update);

    CDbDatabase m_db;
    BOOL m_bKeywordIndex = FALSE;   // the items' keyword codes are indexed
    CCategoryTable m_categories;
    CKeywordTable m_keywords;
    std::unique_ptr<CDbTableDef> m_pItemsDef;
    std::unique_ptr<CDbRecordset> m_pItems;
    std::unique_ptr<CDbRecordset> m_pQuery;
};
