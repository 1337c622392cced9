// The keywords of an item database (table "motcle"), and the runs of keyword codes kept in
// item rows. A search looks keywords up without adding them; storing keywords adds new ones.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class CDbDatabase;
class CDbTableDef;
class CDbRecordset;

// At most this many keywords per item.
inline constexpr int kMaxKeywordsPerItem = 10;

class CKeywordTable {
public:
    CKeywordTable();
    ~CKeywordTable();
    CKeywordTable(const CKeywordTable&) = delete;
    CKeywordTable& operator=(const CKeywordTable&) = delete;

    BOOL Open(CDbDatabase& database);
    void Close();
    BOOL IsOpen() const { return m_rs != nullptr; }

    BOOL Next(BOOL first, std::string& keyword);
    // The id of the keyword (compared without regard to case), or 0 when it is unknown.
    LONG Find(const std::string& keyword);
    // As Find, adding the keyword when unknown; 0 on failure or when its id would not fit a
    // keyword code.
    LONG FindOrAdd(const std::string& keyword);

    // The run of a comma-separated keyword text, for storing: keywords trimmed of surrounding
    // blanks, empty ones skipped, unknown ones added, each once, the first ten kept.
    BOOL EncodeKeywordList(const std::string& text, std::string& run);
    // The run to search for: the same, but nothing is added; FALSE (run empty) when a keyword
    // is unknown, since no item can hold it.
    BOOL EncodeKeywordSearch(const std::string& text, std::string& run);
    // Names of the codes of a run joined by ','; a missing id gives an empty name.
    BOOL DecodeKeywordCodes(const std::string& run, std::string& text);

private:
    BOOL Encode(const std::string& text, std::string& run, bool add);

    CDbDatabase* m_db = nullptr;
    std::unique_ptr<CDbTableDef> m_def;
    std::unique_ptr<CDbRecordset> m_rs;
};

// The pieces of a comma-separated keyword text, trimmed, empty ones dropped.
std::vector<std::string> SplitKeywordText(const std::string& text);
