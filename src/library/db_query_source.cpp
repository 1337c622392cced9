// The rows of one query, stepped forward once.
#include "library/db_record_source.h"

#include <sqlite3.h>

bool SameName(const char* a, const char* b)
{
    // A null name matches nothing, not even another null.
    if (!a || !b)
        return false;
    // Column names are ASCII; the locale's tolower would cost more than the whole compare.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b))
            return false;
    // Both names must end together: "ID" and "IDX" differ here.
    return *a == *b;
}

namespace {

class QuerySource final : public DbRecordSource {
public:
    QuerySource(sqlite3* db, const std::string& sql, const std::vector<DbValue>& params) : m_stmt(db, sql)
    {
        m_stmt.BindAll(params);
        for (int i = 0; i < m_stmt.ColumnCount(); ++i) {
            m_kinds.push_back(m_stmt.DeclaredKind(i));
            m_names.emplace_back(m_stmt.ColumnName(i));
        }
        // The query already runs to its first row here, so an engine error leaves the constructor
        // as an exception, and a non-empty result starts with m_visited at 1.
        Advance();
    }

    bool MoveFirst() override
    {
        // Still on the first row, so the query need not run again. Otherwise the statement is
        // reset, which keeps the bound parameters, and is executed anew.
        if (m_visited == 1 && m_onRow)
            return true;
        sqlite3_reset(m_stmt.Handle());
        m_visited = 0;
        return Advance();
    }
    // Past the end it must not step again, since SQLite would restart a finished statement from
    // its first row.
    bool MoveNext() override { return m_onRow ? Advance() : false; }

    DbValue Field(const char* column) override
    {
        if (!m_onRow)
            NoCurrentRecord();
        // Rows are mostly read in column order: the search starts after the last column found.
        const int n = static_cast<int>(m_names.size());
        for (int k = 0; k < n; ++k) {
            // After the last column m_hint equals n, and the remainder brings the search back to
            // column 0.
            const int i = (m_hint + k) % n;
            if (SameName(m_names[i].c_str(), column)) {
                m_hint = i + 1;
                return m_stmt.Column(i, m_kinds[i]);
            }
        }
        NoSuchColumn(column);
    }

    long RecordCount() override { return m_visited; }
    bool AtEnd() const override { return !m_onRow; }

private:
    bool Advance()
    {
        // Cleared first so that a step that throws leaves no current row.
        m_onRow = false;
        m_onRow = m_stmt.Step();
        if (m_onRow)
            ++m_visited;
        return m_onRow;
    }

    DbStatement m_stmt;
    std::vector<DbKind> m_kinds;
    std::vector<std::string> m_names;
    int m_hint = 0;
    bool m_onRow = false;
    long m_visited = 0;
};

} // namespace

std::unique_ptr<DbRecordSource> MakeQuerySource(sqlite3* db, const std::string& sql, const std::vector<DbValue>& params)
{
    return std::make_unique<QuerySource>(db, sql, params);
}
