/*
 * Turns keyword text into runs of fixed-length codes and back, using the ids of the motcle table.
 * Encoding splits the text at commas, finds or adds each keyword, and joins the codes of their
 * ids; decoding cuts the run into codes and seeks each id. Lookups by name run their own query,
 * while adding, listing and decoding share one recordset and move its position, so a listing with
 * Next should not be mixed with them.
 */
#include "library/keyword_table.h"

#include "library/db_database.h"
#include "library/db_recordset.h"
#include "library/db_tabledef.h"
#include "library/item_codes.h"

namespace {

// Compares at code boundaries only, so a match that straddles two neighbouring codes does not
// count.
bool RunHasCode(const std::string& run, const std::string& code)
{
    for (size_t at = 0; at + kKeywordCodeLength <= run.size(); at += kKeywordCodeLength)
        if (run.compare(at, kKeywordCodeLength, code) == 0)
            return true;
    return false;
}

} // namespace

std::vector<std::string> SplitKeywordText(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // The <= lets the last round handle an empty tail; start then becomes size + 1 and the loop
    // ends. " a b , ,c" gives "a b" and "c".
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t first = text.find_first_not_of(" \t", start);
        // For a blank piece the search runs on past the comma, so first is not below end and the
        // piece is dropped.
        if (first != std::string::npos && first < end) {
            const size_t last = text.find_last_not_of(" \t", end - 1);
            pieces.push_back(text.substr(first, last + 1 - first));
        }
        start = end + 1;
    }
    return pieces;
}

CKeywordTable::CKeywordTable() = default;
CKeywordTable::~CKeywordTable() { Close(); }

BOOL CKeywordTable::Open(CDbDatabase& database)
{
    Close();
    // Only the address is kept, so the database must outlive this table's use of it, up to Close.
    m_db = &database;
    if (!database.OpenTableInKeyOrder("motcle", m_def, m_rs)) {
        Close();
        return FALSE;
    }
    return TRUE;
}

void CKeywordTable::Close()
{
    m_rs.reset();
    m_def.reset();
    m_db = nullptr;
}

BOOL CKeywordTable::Next(BOOL first, std::string& keyword)
{
    return m_rs && (first ? m_rs->MoveFirst() : m_rs->MoveNext()) && m_rs->GetString("nom", keyword);
}

LONG CKeywordTable::Find(const std::string& keyword)
{
    if (!m_db)
        return 0;
    auto q = m_db->OpenQuery("SELECT Id FROM MOTCLE WHERE nom = ?", {keyword});
    LONG id = 0;
    if (q && q->GetRecordCount() > 0 && q->GetLong("Id", id))
        return id;
    return 0;
}

LONG CKeywordTable::FindOrAdd(const std::string& keyword)
{
    if (const LONG id = Find(keyword))
        return id;
    if (!m_rs || !m_rs->AddNew())
        return 0;
    LONG id = 0;
    // The id is read while the new row is still pending, so a row whose id is above kMaxKeywordId
    // can be cancelled instead of written.
    if (!m_rs->SetString("nom", keyword) || !m_rs->GetLong("Id", id) || id > kMaxKeywordId || !m_rs->Update()) {
        m_rs->CancelUpdate();
        return 0;
    }
    return id;
}

BOOL CKeywordTable::Encode(const std::string& text, std::string& run, bool add)
{
    run.clear();
    int count = 0;
    for (const std::string& piece : SplitKeywordText(text)) {
        // Pieces after the tenth code are not looked at, so an unknown keyword there neither gets
        // added nor makes a search fail.
        if (count >= kMaxKeywordsPerItem)
            break;
        const LONG id = add ? FindOrAdd(piece) : Find(piece);
        if (!add && id == 0) {
            run.clear();
            return FALSE;
        }
        std::string code;
        // A piece without a code, or with one already in the run, is passed over and does not
        // count towards the limit.
        if (!EncodeKeywordCode(id, code) || RunHasCode(run, code))
            continue;
        run += code;
        ++count;
    }
    return TRUE;
}

BOOL CKeywordTable::EncodeKeywordList(const std::string& text, std::string& run) { return Encode(text, run, true); }
BOOL CKeywordTable::EncodeKeywordSearch(const std::string& text, std::string& run) { return Encode(text, run, false); }

BOOL CKeywordTable::DecodeKeywordCodes(const std::string& run, std::string& text)
{
    text.clear();
    for (size_t at = 0; at + kKeywordCodeLength <= run.size(); at += kKeywordCodeLength) {
        const LONG id = DecodeKeywordCode(std::string_view(run).substr(at, kKeywordCodeLength));
        std::string name;
        if (m_rs && id > 0 && m_rs->SeekLong(id))
            m_rs->GetString("nom", name);
        text += name;
        // The comma goes in even after an empty name, so positions are kept: three codes with the
        // middle id missing give "a,,c".
        if (at + kKeywordCodeLength < run.size())
            text += ',';
    }
    return TRUE;
}
