/*
 * Wraps a prepared SQLite statement and converts values between the program's kinds and SQLite's
 * storage types. Text is Windows-1252 in a DbValue and UTF-8 in the engine, so Bind and Column
 * convert it on the way in and out. SQLite's storage type alone does not tell a date from a number
 * or a Bool from an integer; Column therefore takes the kind that KindOfDeclaredType derives from
 * the column's declaration. Engine failures are thrown as CDbException.
 */
#include "library/db_statement.h"

#include "library/db_date.h"
#include "platform/core/encoding.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <sqlite3.h>

namespace {

bool Contains(const std::string& upper, const char* word) { return upper.find(word) != std::string::npos; }

[[noreturn]] void Mismatch() { throw CDbException(kDbErrTypeMismatch, "Data type mismatch in criteria expression."); }

bool ParseInteger(const std::string& text, long long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // Trailing spaces are accepted, so "12 " gives 12 and "12a" is refused. A number too large for
    // long long is clamped by strtoll and then fails the range check in ConvertForColumn.
    out = std::strtoll(text.c_str(), &end, 10);
    while (*end == ' ')
        ++end;
    return *end == '\0';
}

} // namespace

DbKind KindOfDeclaredType(const char* declType)
{
    if (!declType)
        return DbKind::Empty;
    std::string t(declType);
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The order of these tests matters because most look for a part of the name. LONGBINARY and
    // LONGTEXT also contain LONG, and SMALLINT contains INT, so they have to be recognised before
    // the Long test.
    if (Contains(t, "YESNO") || Contains(t, "BOOL") || t == "BIT")
        return DbKind::Bool;
    if (Contains(t, "DATE") || Contains(t, "TIME"))
        return DbKind::Date;
    if (Contains(t, "BINARY") || Contains(t, "BLOB") || Contains(t, "IMAGE") || Contains(t, "OLE"))
        return DbKind::Binary;
    if (Contains(t, "TEXT") || Contains(t, "CHAR") || Contains(t, "MEMO"))
        return DbKind::Text;
    if (t == "BYTE")
        return DbKind::Byte;
    if (Contains(t, "SHORT") || Contains(t, "SMALLINT"))
        return DbKind::Short;
    if (Contains(t, "LONG") || Contains(t, "INT") || Contains(t, "COUNTER"))
        return DbKind::Long;
    if (Contains(t, "CURRENCY") || Contains(t, "MONEY"))
        return DbKind::Currency;
    if (Contains(t, "SINGLE"))
        return DbKind::Single;
    if (Contains(t, "DOUBLE") || Contains(t, "FLOAT") || Contains(t, "REAL"))
        return DbKind::Double;
    return DbKind::Empty;
}

DbValue ConvertForColumn(const DbValue& value, DbKind columnKind)
{
    // NULL fits every column, and a column without a known kind takes the value as it is. An Empty
    // value leaves as Null.
    if (value.IsNull() || columnKind == DbKind::Empty || columnKind == value.kind)
        return value.kind == DbKind::Empty ? DbValue::Null() : value;
    switch (columnKind) {
    case DbKind::Text: {
        if (value.kind == DbKind::Binary)
            Mismatch();
        std::string text;
        FormatVariant(value, text, FALSE);
        return DbValue(text);
    }
    case DbKind::Binary:
        // Binary accepts nothing but binary, which has already returned above.
        Mismatch();
    case DbKind::Bool:
        if (!value.IsInteger() && !value.IsReal())
            Mismatch();
        return DbValue::Bool(value.IsInteger() ? value.i != 0 : value.d != 0.0);
    case DbKind::Date:
    case DbKind::Double:
    case DbKind::Single:
    case DbKind::Currency: {
        double d = 0;
        if (value.IsInteger())
            d = static_cast<double>(value.i);
        else if (value.IsReal())
            d = value.d;
        else if (value.kind == DbKind::Text && columnKind == DbKind::Date) {
            if (!COleDateTime::ParseDayMonthYear(value.s, d))
                Mismatch();
        } else if (value.kind == DbKind::Text) {
            char* end = nullptr;
            d = std::strtod(value.s.c_str(), &end);
            // The whole text must be a number: "1.5" passes, while "1.5x" and empty text are a
            // mismatch.
            if (value.s.empty() || *end)
                Mismatch();
        } else
            Mismatch();
        return DbValue::Real(columnKind, d);
    }
    default: { // the integer kinds
        long long n = 0;
        // A true Bool counts as -1 here, as it does when a recordset reads it as a number.
        if (value.IsInteger())
            n = value.kind == DbKind::Bool && value.i ? -1 : value.i;
        else if (value.IsReal())
            n = static_cast<long long>(value.d);
        else if (value.kind != DbKind::Text || !ParseInteger(value.s, n))
            Mismatch();
        const long long lo = columnKind == DbKind::Byte ? 0 : columnKind == DbKind::Short ? SHRT_MIN : INT_MIN;
        const long long hi = columnKind == DbKind::Byte ? 255 : columnKind == DbKind::Short ? SHRT_MAX : INT_MAX;
        // The value is refused rather than cut: 300 for a Byte column throws, since its range is 0
        // to 255.
        if (n < lo || n > hi)
            throw CDbException(3349, "Numeric field overflow.");
        return DbValue::Integer(columnKind, n);
    }
    }
}

DbStatement::DbStatement(sqlite3* db, const std::string& sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The error is read before the statement is finalized. The destructor does not run when a
        // constructor throws, so the cleanup has to happen here.
        const CDbException e = CDbException::FromEngine(db, rc);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw e;
    }
}

DbStatement::~DbStatement() { sqlite3_finalize(m_stmt); }

void DbStatement::Bind(int index, const DbValue& value)
{
    int rc = SQLITE_OK;
    switch (value.kind) {
    case DbKind::Empty:
    case DbKind::Null: rc = sqlite3_bind_null(m_stmt, index); break;
    case DbKind::Text: {
        const std::string utf8 = Cp1252ToUtf8(value.s);
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is gone
        // when this case ends.
        rc = sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case DbKind::Binary:
        // Binding a null pointer as a blob would store NULL, and an empty vector may have one; a
        // zero-length zeroblob keeps empty data distinct from NULL.
        rc = value.bytes.empty()
                 ? sqlite3_bind_zeroblob(m_stmt, index, 0)
                 : sqlite3_bind_blob(m_stmt, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case DbKind::Bool: rc = sqlite3_bind_int(m_stmt, index, value.i ? 1 : 0); break;
    case DbKind::Single:
    case DbKind::Double:
    case DbKind::Currency:
    case DbKind::Date: rc = sqlite3_bind_double(m_stmt, index, value.d); break;
    default: rc = sqlite3_bind_int64(m_stmt, index, value.i); break;
    }
    if (rc != SQLITE_OK)
        throw CDbException::FromEngine(m_db, rc);
}

void DbStatement::BindAll(const std::vector<DbValue>& values, int first)
{
    // Parameters are numbered from 1, and the values must fill all of them from first onward.
    // Three values with first = 2 need a statement with four parameters, the first of which is
    // bound separately.
    if (static_cast<int>(values.size()) + first - 1 != sqlite3_bind_parameter_count(m_stmt))
        throw CDbException(3061, "Too few or too many parameters.");
    for (size_t i = 0; i < values.size(); ++i)
        Bind(first + static_cast<int>(i), values[i]);
}

bool DbStatement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw CDbException::FromEngine(m_db, rc);
}

void DbStatement::Reset()
{
    // sqlite3_reset alone would keep the old values; after this call every parameter is NULL until
    // it is bound again.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void DbStatement::Run()
{
    // Rows are thrown away; stepping on to the end makes sure the statement has done all its work.
    while (Step()) {
    }
}

int DbStatement::ColumnCount() const { return sqlite3_column_count(m_stmt); }
const char* DbStatement::ColumnName(int column) const { return sqlite3_column_name(m_stmt, column); }
DbKind DbStatement::DeclaredKind(int column) const { return KindOfDeclaredType(sqlite3_column_decltype(m_stmt, column)); }
long long DbStatement::ColumnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }

DbValue DbStatement::Column(int column, DbKind declared) const
{
    const int type = sqlite3_column_type(m_stmt, column);
    switch (type) {
    case SQLITE_NULL: return DbValue::Null();
    case SQLITE_INTEGER: {
        const long long n = sqlite3_column_int64(m_stmt, column);
        switch (declared) {
        case DbKind::Bool: return DbValue::Bool(n != 0);
        case DbKind::Byte: case DbKind::Short: case DbKind::Long: return DbValue::Integer(declared, n);
        case DbKind::Date: case DbKind::Double: case DbKind::Single: case DbKind::Currency:
            return DbValue::Real(declared, static_cast<double>(n));
        // Without a numeric declaration the size decides: a value that fits 32 bits becomes Long,
        // a larger one Int64.
        default: return DbValue::Integer(n >= INT_MIN && n <= INT_MAX ? DbKind::Long : DbKind::Int64, n);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(m_stmt, column);
        const bool real = declared == DbKind::Date || declared == DbKind::Single || declared == DbKind::Currency;
        return DbValue::Real(real ? declared : DbKind::Double, d);
    }
    case SQLITE_BLOB: {
        DbValue v;
        v.kind = DbKind::Binary;
        const auto* p = static_cast<const BYTE*>(sqlite3_column_blob(m_stmt, column));
        v.bytes.assign(p, p + sqlite3_column_bytes(m_stmt, column));
        return v;
    }
    default: {
        // The text is fetched before its length, because the fetch may convert the value and so
        // change the byte count.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        const std::string text = Utf8ToCp1252({p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))});
        if (declared == DbKind::Date) {
            double d = 0;
            // Date text that does not parse is returned as plain text, which lets
            // CDbRecordset::GetDate mark the date invalid.
            if (COleDateTime::ParseDayMonthYear(text, d))
                return DbValue::Date(d);
        }
        return DbValue(text);
    }
    }
}

std::string QuoteIdentifier(const std::string& name)
{
    std::string out = "\"";
    for (const char c : name) {
        out += c;
        // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
        // early.
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

void ExecSql(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The exception holds its own copy of the text, so SQLite's message can be freed before
        // the throw.
        CDbException e(rc, message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw e;
    }
}
