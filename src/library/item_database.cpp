/*
 * Opens a content database and serves item walks, queries, category lookups and keyword changes on
 * it. Open prepares the items and, when used, the keywords; the category table waits until a
 * category call needs it. Two cursors are kept apart: m_pItems walks, seeks and edits the items
 * table, while m_pQuery holds the rows of the last successful query, which the Fetch calls read
 * one at a time. Keyword text is encoded into a run of codes before it is stored or searched.
 */
#include "library/item_database.h"

#include "library/content_password.h"
#include "library/db_dialect.h"
#include "library/db_recordset.h"
#include "library/db_tabledef.h"
#include "library/item_codes.h"
#include "library/keyword_index.h"
#include "library/shell_host.h"
#include "platform/core/ui_services.h"
#include "resources/library_ids.h"

int g_nImportErrorCount = 0;

CItemDatabase::CItemDatabase(LONG folderCode) : m_nFolderCode(folderCode) {}

CItemDatabase::~CItemDatabase()
{
    if (IsOpen())
        Close();
}

BOOL CItemDatabase::Open(const char* password, BOOL readOnly)
{
    if (m_strFileName.empty())
        return FALSE;
    Close();
    BOOL ok = m_db.Open(m_strFileName, m_nFolderCode, password, readOnly, TRUE);
    ok = ok && m_db.OpenTableInKeyOrder("items", m_pItemsDef, m_pItems) && (!m_bUseKeywords || m_keywords.Open(m_db));
    // An index that cannot be had does not fail the opening; QueryByKeywords then uses its plain
    // LIKE query instead.
    m_bKeywordIndex = ok && m_bUseKeywords && EnsureKeywordIndex(m_db.Handle());
    // Any failed step closes whatever was already opened, so a failed Open leaves no half-open
    // state.
    if (!ok)
        Close();
    return ok;
}

// Tables and recordsets go before m_db because they were opened on it. Open also calls this with
// nothing open, so every step must accept a closed state.
void CItemDatabase::Close()
{
    m_categories.Close();
    if (m_bUseKeywords)
        m_keywords.Close();
    m_pQuery.reset();
    m_pItems.reset();
    m_pItemsDef.reset();
    m_db.Close();
}

BOOL CItemDatabase::MoveItems(BOOL first)
{
    return m_pItems && (first ? m_pItems->MoveFirst() : m_pItems->MoveNext());
}

// Call with first TRUE, then FALSE until it fails. A column that cannot be read also gives FALSE,
// so such a loop ends there too.
BOOL CItemDatabase::NextPicture(BOOL first, std::string& name, int& dbNumber)
{
    return MoveItems(first) && m_pItems->GetString("nom", name) && m_pItems->GetShort("DBID", dbNumber);
}

// ---- queries: every outside value is a parameter ----

BOOL CItemDatabase::RunQuery(const std::string& sql, const std::vector<DbValue>& params)
{
    // The old rows go first, so after a failed or empty query the Fetch calls return FALSE instead
    // of reading stale rows.
    m_pQuery.reset();
    auto query = m_db.OpenQuery(sql, params);
    if (query && query->GetRecordCount() > 0) {
        m_pQuery = std::move(query);
        return TRUE;
    }
    return FALSE;
}

BOOL CItemDatabase::QueryByName(const std::string& name) { return RunQuery("SELECT * FROM ITEMS WHERE nom = ?", {name}); }

BOOL CItemDatabase::QueryCategory(LONG categoryId)
{
    return RunQuery("SELECT * FROM ITEMS WHERE categorie2 = ?", {DbValue::Integer(DbKind::Long, categoryId)});
}

BOOL CItemDatabase::QueryTopCategory(LONG categoryId)
{
    return RunQuery("SELECT * FROM ITEMS WHERE categorie1 = ?", {DbValue::Integer(DbKind::Long, categoryId)});
}

BOOL CItemDatabase::QueryByKeywords(const std::string& keywordText)
{
    // Dropped here as well, since the early return below never reaches RunQuery.
    m_pQuery.reset();
    std::string run;
    if (!m_keywords.IsOpen() || !m_keywords.EncodeKeywordSearch(keywordText, run) || run.empty())
        return FALSE;
    // The index query takes the first code and the whole run. Keywords 37 and 5 encode as "0011 "
    // and "0005 ": the first parameter is "0011 " and the pattern is built from "0011 0005 ".
    if (m_bKeywordIndex)
        return RunQuery(kKeywordIndexQuery, {run.substr(0, kKeywordCodeLength), DbLikePattern("*", run, "*")});
    return RunQuery("SELECT * FROM ITEMS WHERE motcle LIKE ? ESCAPE '\\'", {DbLikePattern("*", run, "*")});
}

BOOL CItemDatabase::QueryNameContains(const std::string& text)
{
    // The ESCAPE clause names the backslash, so a pattern can hold a literal % or _.
    return RunQuery("SELECT * FROM ITEMS WHERE nom LIKE ? ESCAPE '\\'", {DbLikePattern("*", text, "*")});
}

BOOL CItemDatabase::GetThumbnail(const std::string& name, std::vector<BYTE>& bytes)
{
    if (!IsOpen())
        return FALSE;
    // A local recordset, so thumbnails can load while a caller is still stepping through m_pQuery.
    auto query = m_db.OpenQuery("SELECT image FROM ITEMS WHERE nom = ?", {name});
    return query && query->GetRecordCount() > 0 && query->GetBytes("image", bytes);
}

// ---- reading query rows ----

template <class Reads>
BOOL CItemDatabase::FetchRow(Reads&& reads)
{
    if (!m_pQuery || m_pQuery->IsEOF())
        return FALSE;
    const BOOL ok = reads(*m_pQuery);
    // Moves on even when a read failed, so a bad row is passed over and the next call gets the
    // following one. FALSE alone does not tell a bad row from the end.
    m_pQuery->MoveNext();
    return ok;
}

BOOL CItemDatabase::FetchName(std::string& name)
{
    return FetchRow([&](CDbRecordset& rs) { return rs.GetString("nom", name); });
}

BOOL CItemDatabase::FetchItem(std::string& name, LONG& category1, LONG& category2)
{
    return FetchRow([&](CDbRecordset& rs) {
        // Each column is read before the results are combined; joining the calls with && would
        // leave later outputs unread after the first failure.
        const BOOL a = rs.GetString("nom", name);
        const BOOL b = rs.GetLong("categorie1", category1);
        const BOOL c = rs.GetLong("categorie2", category2);
        return a && b && c;
    });
}

BOOL CItemDatabase::FetchPicture(std::string& name, int& dbNumber)
{
    return FetchRow([&](CDbRecordset& rs) {
        const BOOL a = rs.GetString("nom", name);
        const BOOL b = rs.GetShort("DBID", dbNumber);
        return a && b;
    });
}

BOOL CItemDatabase::FetchText(std::string& text, std::string& title, LONG& index, BOOL english, LONG& hasVariant)
{
    return FetchRow([&](CDbRecordset& rs) {
        const BOOL a = rs.GetString(english ? "nomus" : "nom", text);
        const BOOL b = rs.GetLong("Index", index);
        const BOOL c = rs.GetString(english ? "titreus" : "Titre", title);
        const BOOL d = rs.GetLong("HasVariant", hasVariant);
        return a && b && c && d;
    });
}

BOOL CItemDatabase::FetchQuote(std::string& text, LONG& index, BOOL english)
{
    return FetchRow([&](CDbRecordset& rs) {
        const BOOL a = rs.GetString(english ? "nomus" : "nom", text);
        const BOOL b = rs.GetLong("Index", index);
        return a && b;
    });
}

// ---- categories ----

BOOL CItemDatabase::OpenCategories() { return m_categories.IsOpen() || (IsOpen() && m_categories.Open(m_db)); }

BOOL CItemDatabase::GetCategoryName(LONG id, std::string& name, BOOL english)
{
    return OpenCategories() && m_categories.GetName(id, name, english);
}

BOOL CItemDatabase::GetCategoryPath(LONG id, std::string& path, BOOL english)
{
    return OpenCategories() && m_categories.GetPath(id, path, english);
}

LONG CItemDatabase::FindOrAddCategory(const std::string& name, const std::string& englishName, LONG parentId, BOOL add)
{
    // 0 when the categories cannot be opened. FillCategoryTree takes a parent id of 0 as the root,
    // so check the result before using it as a parent.
    return OpenCategories() ? m_categories.FindOrAdd(name, englishName, parentId, add) : 0;
}

// Searches depth first below parent, without testing parent itself. TVI_ROOT means both no further
// item and not found.
HTREEITEM CItemDatabase::FindTreeItem(const ITreeControl& tree, HTREEITEM parent, LONG id)
{
    for (HTREEITEM item = tree.GetChildItem(parent); item != TVI_ROOT; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemData(item) == id)
            return item;
        // Relies on TVI_ROOT testing as false; otherwise a fruitless search under the first item
        // would end the loop.
        if (const HTREEITEM found = FindTreeItem(tree, item, id))
            return found;
    }
    return TVI_ROOT;
}

BOOL CItemDatabase::FillCategoryTree(ITreeControl& tree, BOOL english)
{
    CWaitCursor wait;
    tree.DeleteAllItems();
    // Redrawing stays off while the items go in; there must be no return before it is turned on
    // again.
    tree.SetRedraw(FALSE);
    // Inserted before the categories are opened, so the tree shows its root even when that fails.
    const HTREEITEM root = tree.InsertItem(LoadResString(IDS_CATEGORY_ROOT), 0, TVI_ROOT);
    const BOOL opened = OpenCategories();
    std::string name;
    LONG id = 0, parentId = 0;
    for (BOOL ok = opened && m_categories.Next(TRUE, name, english, id, parentId); ok;
         ok = m_categories.Next(FALSE, name, english, id, parentId)) {
        const bool prefixed = m_cPrefix != '\0' && !name.empty() && name[0] == m_cPrefix;
        // With m_bPrefixFilter on and the prefix '$', "$Cards" is shown as "Cards" and a plain
        // "Cards" is skipped. With the filter off, names starting with '_' or '$' are skipped.
        if (m_bPrefixFilter ? !prefixed : (!name.empty() && (name[0] == '_' || name[0] == '$')))
            continue;
        // A category is shown only when its parent came before it in id order.
        const HTREEITEM parent = parentId == 0 ? root : FindTreeItem(tree, root, parentId);
        // Leaving out a category thus leaves out everything below it.
        if (parent == TVI_ROOT)
            continue;
        // The id is stored as the item's data, which is what FindTreeItem compares for later
        // children.
        tree.InsertItem(prefixed ? name.substr(1) : name, id, parent);
    }
    tree.SetRedraw(TRUE);
    tree.Invalidate();
    return opened;
}

// ---- keywords ----

BOOL CItemDatabase::NextKeyword(BOOL first, std::string& keyword) { return m_keywords.Next(first, keyword); }

// Seeks with m_pItems, the cursor MoveItems walks, so a call during a walk disturbs its position.
BOOL CItemDatabase::GetKeywordText(const std::string& name, std::string& text)
{
    std::string run;
    return m_pItems && m_pItems->SeekString(name) && m_pItems->GetString("motcle", run)
           && m_keywords.DecodeKeywordCodes(run, text);
}

// Writes to the item m_pItems stands on, so position it first, as SetKeywordsByName does.
BOOL CItemDatabase::SetKeywords(const std::string& keywordText, BOOL edit)
{
    std::string run;
    return m_pItems && m_keywords.IsOpen() && m_keywords.EncodeKeywordList(keywordText, run)
           && m_pItems->SetString("motcle", run, edit);
}

BOOL CItemDatabase::SetKeywordsByName(const std::string& name, const std::string& keywordText, BOOL edit)
{
    return m_pItems && m_pItems->SeekString(name) && SetKeywords(keywordText, edit);
}

BOOL CItemDatabase::UpdateKeywords(const std::string& name, const std::string& keywordText)
{
    std::string run;
    // The text is encoded before Edit, so text that cannot be encoded leaves no edit pending.
    if (!m_pItems || !m_keywords.IsOpen() || !m_pItems->SeekString(name) || !m_keywords.EncodeKeywordList(keywordText, run))
        return FALSE;
    if (!m_pItems->Edit())
        return FALSE;
    if (!m_pItems->SetString("motcle", run, FALSE) || !m_pItems->Update()) {
        // Ends the edit begun above, so a failed write does not leave the recordset in edit state.
        m_pItems->CancelUpdate();
        return FALSE;
    }
    return TRUE;
}

// ---- storing files: nothing in the base ----

BOOL CItemDatabase::AddFile(const std::string&, LONG, LONG) { return FALSE; }
BOOL CItemDatabase::UpdateFile(const std::string&, LONG, LONG) { return FALSE; }
