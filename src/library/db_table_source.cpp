// A table in the order of one of its indexes. The current row is remembered by its row id and
// key, and every move asks the engine again, so rows changed through other recordsets of the
// same database are seen and a deleted current row still leads to the next one.
#include "library/db_record_source.h"

#include <algorithm>
#include <unordered_set>
#include <sqlite3.h>

namespace {

// The kind is the one the declared type stands for; it steers both the reading of stored values
// and the conversion of keys and new values.
struct Column {
    std::string name;
    DbKind kind;
};

// Load copies the row a statement returns into m_rowid and m_row and resets the statement, so no
// cursor stays open between calls. Changes collect in m_buffer from AddNew or Edit until Update
// writes them; m_mode tells which of the two is pending, and MoveFirst, MoveNext and Seek drop it
// unwritten.
class TableSource final : public DbRecordSource {
public:
    TableSource(sqlite3* db, const std::string& table, const char* indexName) : m_db(db), m_table(table)
    {
        // The columns come first, because ReadIndex turns column names into positions in
        // m_columns.
        ReadColumns();
        ReadIndex(indexName);
        // The row id leads the list, so column i of the table is column i + 1 of the result; Load
        // counts on this.
        std::string select = "SELECT rowid";
        for (const Column& c : m_columns)
            select += ", " + QuoteIdentifier(c.name);
        select += " FROM " + QuoteIdentifier(m_table);
        std::string order = " ORDER BY ";
        std::string keys, marks;
        for (size_t k = 0; k < m_keys.size(); ++k) {
            const std::string sep = k ? ", " : "";
            keys += sep + QuoteIdentifier(m_columns[m_keys[k]].name);
            marks += sep + "?";
        }
        // Rows with equal keys need the row id to tell them apart, or MoveNext would skip all but
        // one of them. A plain index on A and B is walked by A, B, rowid; a table without keys by
        // rowid alone.
        if (!m_uniqueKey) {
            keys += std::string(m_keys.empty() ? "" : ", ") + "rowid";
            marks += std::string(m_keys.empty() ? "" : ", ") + "?";
        }
        order += keys + " LIMIT 1";
        m_first = std::make_unique<DbStatement>(db, select + order);
        // Row values compare from the left: with a plain index, the row after key 5 and row id 8
        // is one with key 5 and a higher row id, and only then one with key 6.
        m_next = std::make_unique<DbStatement>(db, select + " WHERE (" + keys + ") > (" + marks + ")" + order);
        // Only the first key column is compared; with several key columns the order picks the
        // first of the matching rows.
        if (!m_keys.empty())
            m_seek = std::make_unique<DbStatement>(db, select + " WHERE " + QuoteIdentifier(m_columns[m_keys[0]].name) + " = ?" + order);
        m_byRowid = std::make_unique<DbStatement>(db, select + " WHERE rowid = ?");
    }

    bool MoveFirst() override
    {
        m_mode = Mode::None;
        m_walked.clear();
        return Walked(Load(*m_first));
    }

    bool MoveNext() override
    {
        m_mode = Mode::None;
        // Past the end the walk stays there until MoveFirst or a Seek that finds a row.
        if (m_position == Position::AfterEnd)
            return false;
        if (m_position == Position::BeforeFirst)
            return MoveFirst();
        int index = 1;
        // The values must be bound in the order of the marks made in the constructor: the keys,
        // then the row id if the keys are not unique.
        for (const int k : m_keys)
            m_next->Bind(index++, m_row[k]);
        if (!m_uniqueKey)
            m_next->Bind(index, DbValue::Integer(DbKind::Int64, m_rowid));
        return Walked(Load(*m_next));
    }

    bool Seek(const DbValue& key) override
    {
        m_mode = Mode::None;
        if (!m_seek)
            Unsupported();
        m_seek->Bind(1, ConvertForColumn(key, m_columns[m_keys[0]].kind));
        // Load sets the position to AfterEnd on a miss, so the state is kept for restoring.
        // m_deleted needs no copy, since Load clears it only when it has a row.
        const Position before = m_position;
        const long long rowid = m_rowid;
        std::vector<DbValue> row = m_row;
        if (Load(*m_seek)) {
            // A walk goes on from the row found.
            m_walked.clear();
            return Walked(true);
        }
        // No match: the current row stays what it was.
        m_position = before;
        m_rowid = rowid;
        m_row = std::move(row);
        return false;
    }

    DbValue Field(const char* column) override
    {
        const int i = ColumnIndex(column);
        // While an AddNew or Edit is pending, reads see the buffer with the values set so far, and
        // no current row is needed.
        if (m_mode != Mode::None)
            return m_buffer[i];
        RequireCurrent();
        return m_row[i];
    }

    void SetField(const char* column, const DbValue& value) override
    {
        const int i = ColumnIndex(column);
        if (m_mode == Mode::None)
            throw CDbException(kDbErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
        // Converting here rather than in Update lets Field return the value as the column will
        // hold it.
        m_buffer[i] = ConvertForColumn(value, m_columns[i].kind);
        m_dirty[i] = true;
    }

    void AddNew() override
    {
        // Columns left unset read as Null but are not marked dirty, so the insert leaves them out
        // and the table's own defaults apply.
        m_buffer.assign(m_columns.size(), DbValue::Null());
        m_dirty.assign(m_columns.size(), false);
        if (m_autoId >= 0) {
            // The number is chosen now, so the caller can read it through Field before Update.
            m_buffer[m_autoId] = DbValue::Integer(DbKind::Long, NextAutoId());
            m_dirty[m_autoId] = true;
        }
        m_mode = Mode::Add;
    }

    void Edit() override
    {
        RequireCurrent();
        m_buffer = m_row;
        // The buffer holds the whole row for reading, but only columns set from here on are
        // written.
        m_dirty.assign(m_columns.size(), false);
        m_mode = Mode::Edit;
    }

    void Update() override
    {
        if (m_mode == Mode::None)
            throw CDbException(kDbErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
        // The values are gathered in the order of the marks. While the list is empty the next
        // column is the first one and takes no comma: setting A and C gives "A, C" and "?, ?".
        std::vector<DbValue> values;
        std::string sql;
        if (m_mode == Mode::Add) {
            std::string names, marks;
            for (size_t i = 0; i < m_columns.size(); ++i)
                if (m_dirty[i]) {
                    names += std::string(values.empty() ? "" : ", ") + QuoteIdentifier(m_columns[i].name);
                    marks += std::string(values.empty() ? "" : ", ") + "?";
                    values.push_back(m_buffer[i]);
                }
            sql = "INSERT INTO " + QuoteIdentifier(m_table) + (values.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
        } else {
            std::string sets;
            for (size_t i = 0; i < m_columns.size(); ++i)
                if (m_dirty[i]) {
                    sets += std::string(values.empty() ? "" : ", ") + QuoteIdentifier(m_columns[i].name) + " = ?";
                    values.push_back(m_buffer[i]);
                }
            // An Edit that set nothing runs no statement and leaves the loaded row as it is.
            if (values.empty()) {
                m_mode = Mode::None;
                return;
            }
            sql = "UPDATE " + QuoteIdentifier(m_table) + " SET " + sets + " WHERE rowid = ?";
            // The row id goes last, because its mark stands in the WHERE after those of the SET
            // list.
            values.push_back(DbValue::Integer(DbKind::Int64, m_rowid));
        }
        DbStatement statement(m_db, sql);
        statement.BindAll(values);
        statement.Run();
        const bool edited = m_mode == Mode::Edit;
        // The mode is cleared only once Run has returned: if it throws, the buffer and the pending
        // change remain for another Update or a CancelUpdate.
        m_mode = Mode::None;
        if (edited) {
            // The row is read again to pick up what was stored. Load is called without Walked,
            // since this row id is already in m_walked and would be taken for damage. After an
            // insert the current row stays the one it was.
            m_byRowid->Bind(1, DbValue::Integer(DbKind::Int64, m_rowid));
            Load(*m_byRowid);
        }
    }

    void CancelUpdate() override { m_mode = Mode::None; }

    void Delete() override
    {
        RequireCurrent();
        DbStatement statement(m_db, "DELETE FROM " + QuoteIdentifier(m_table) + " WHERE rowid = ?");
        statement.Bind(1, DbValue::Integer(DbKind::Int64, m_rowid));
        statement.Run();
        m_mode = Mode::None;
        // The position, row id and key stay, so MoveNext can go on from here, while Field and Edit
        // throw through RequireCurrent.
        m_deleted = true;
    }

    long RecordCount() override
    {
        DbStatement count(m_db, "SELECT count(*) FROM " + QuoteIdentifier(m_table));
        count.Step();
        return static_cast<long>(count.ColumnInt(0));
    }

    // True before the first move as well as past the end; a deleted current row does not count as
    // the end.
    bool AtEnd() const override { return m_position != Position::OnRow; }

private:
    enum class Mode { None, Add, Edit };
    enum class Position { BeforeFirst, OnRow, AfterEnd };

    void ReadColumns()
    {
        DbStatement info(m_db, "SELECT name, type, pk FROM pragma_table_info(?)");
        info.Bind(1, DbValue(m_table));
        int pkCount = 0, pkColumn = -1;
        while (info.Step()) {
            const DbValue name = info.Column(0, DbKind::Text);
            const DbValue type = info.Column(1, DbKind::Text);
            m_columns.push_back({name.s, KindOfDeclaredType(type.s.c_str())});
            // pk is 0 for a column outside the primary key, otherwise its place in the key counted
            // from 1.
            if (info.ColumnInt(2) > 0) {
                ++pkCount;
                pkColumn = static_cast<int>(m_columns.size()) - 1;
                m_pk.resize(static_cast<size_t>(info.ColumnInt(2)));
                m_pk[static_cast<size_t>(info.ColumnInt(2)) - 1] = pkColumn;
            }
            if (SameName(type.s.c_str(), "INTEGER") && info.ColumnInt(2) == 1)
                m_integerPk = pkColumn;
        }
        if (m_columns.empty())
            throw CDbException(kDbErrItemNotFound, "Item not found in this collection: " + m_table);
        // An INTEGER PRIMARY KEY alone is the row id, which the engine numbers itself.
        if (pkCount == 1 && m_integerPk >= 0)
            m_autoId = m_integerPk;
    }

    void ReadIndex(const char* indexName)
    {
        if (!indexName || SameName(indexName, "PK")) {
            m_keys = m_pk;
            // Without a primary key there are no keys, and the constructor falls back to row id
            // order.
            m_uniqueKey = !m_keys.empty();
            return;
        }
        DbStatement list(m_db, "SELECT name, \"unique\" FROM pragma_index_list(?)");
        list.Bind(1, DbValue(m_table));
        std::string found;
        while (list.Step()) {
            const DbValue name = list.Column(0, DbKind::Text);
            if (SameName(name.s.c_str(), indexName)) {
                found = name.s;
                m_uniqueKey = list.ColumnInt(1) != 0;
            }
        }
        if (found.empty())
            throw CDbException(3800, std::string("'") + indexName + "' is not an index in this table.");
        // seqno is the column's place in the index, so m_keys gets the columns in the order the
        // index sorts by.
        DbStatement info(m_db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
        info.Bind(1, DbValue(found));
        while (info.Step())
            m_keys.push_back(ColumnIndex(info.Column(0, DbKind::Text).s.c_str()));
    }

    int ColumnIndex(const char* column) const
    {
        // The position found serves m_columns, m_row, m_buffer and m_dirty alike.
        for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
            if (SameName(m_columns[i].name.c_str(), column))
                return i;
        NoSuchColumn(column);
    }

    void RequireCurrent() const
    {
        if (m_position != Position::OnRow)
            NoCurrentRecord();
        if (m_deleted)
            throw CDbException(3167, "Record is deleted.");
    }

    bool Load(DbStatement& statement)
    {
        const bool row = statement.Step();
        // Without a row only the position changes: m_rowid and m_row keep the last row loaded.
        if (row) {
            m_rowid = statement.ColumnInt(0);
            m_row.resize(m_columns.size());
            for (size_t i = 0; i < m_columns.size(); ++i)
                m_row[i] = statement.Column(static_cast<int>(i) + 1, m_columns[i].kind);
            m_position = Position::OnRow;
            m_deleted = false;
        } else {
            m_position = Position::AfterEnd;
        }
        // A statement that has been stepped must be reset before it takes new bindings, and until
        // then it can hold its read on the database open.
        sqlite3_reset(statement.Handle());
        return row;
    }

    // A walk in key order never comes back to a row it has passed. In a damaged file whose
    // index no longer keeps its order, "the next row" can lead back to an earlier one, and a
    // walk would never end: it stops there, and the damage is reported.
    bool Walked(bool onRow)
    {
        // insert reports false in second when the row id was already there.
        if (onRow && !m_walked.insert(m_rowid).second) {
            m_position = Position::AfterEnd;
            throw CDbException(kDbErrDamaged, "The table \"" + m_table + "\" is damaged: its rows come back out of order.");
        }
        return onRow;
    }

    long long NextAutoId()
    {
        DbStatement highest(m_db, "SELECT coalesce(max(rowid), 0) FROM " + QuoteIdentifier(m_table));
        highest.Step();
        long long id = highest.ColumnInt(0);
        // Numbers of deleted rows are not given again, as the engine's autonumber does.
        DbStatement hasSequence(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'");
        hasSequence.Step();
        if (hasSequence.ColumnInt(0)) {
            // sqlite_sequence exists only once a table with AUTOINCREMENT has been created, and
            // preparing this query without it would fail, hence the check before.
            DbStatement sequence(m_db, "SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE name = ?");
            sequence.Bind(1, DbValue(m_table));
            sequence.Step();
            id = std::max(id, sequence.ColumnInt(0));
        }
        // With 7 as the highest row id and 9 in the sequence the next number is 10; an empty table
        // without a sequence starts at 1.
        return id + 1;
    }

    sqlite3* m_db;
    std::string m_table;
    std::vector<Column> m_columns;
    // Positions in m_columns, m_keys in the order of the walk.
    std::vector<int> m_pk, m_keys;
    bool m_uniqueKey = false;
    // Both are -1 when the table has no such column.
    int m_integerPk = -1, m_autoId = -1;
    std::unique_ptr<DbStatement> m_first, m_next, m_seek, m_byRowid;

    // A new source stands before the first row, where MoveNext acts as MoveFirst.
    Position m_position = Position::BeforeFirst;
    bool m_deleted = false;
    long long m_rowid = 0;
    std::vector<DbValue> m_row;
    std::unordered_set<long long> m_walked;   // the row ids of this walk so far

    Mode m_mode = Mode::None;
    // The buffer and its marks have meaning only while m_mode is Add or Edit.
    std::vector<DbValue> m_buffer;
    std::vector<bool> m_dirty;
};

} // namespace

// Throws for an unknown table or index name; no row is loaded until the first move.
std::unique_ptr<DbRecordSource> MakeTableSource(sqlite3* db, const std::string& table, const char* indexName)
{
    return std::make_unique<TableSource>(db, table, indexName);
}
