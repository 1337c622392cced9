/*
 * Wraps a record source so that callers see return values instead of exceptions. Each operation
 * except IsEOF and Close runs inside Guard, which reports a CDbException once and returns the
 * failure value; Open, called within it, makes a closed recordset fail the same way. The getters
 * read a DbValue from the source and convert it, and the typed setters all go through SetValue.
 */
#include "library/db_recordset.h"

#include "library/db_exception.h"
#include "library/db_record_source.h"
#include "resources/library_ids.h"

#include <climits>

namespace {

// The date that a zero or empty date field reads as.
COleDateTime ZeroDate() { return COleDateTime(2000, 1, 1, 0, 0, 0); }

// Runs one engine step; an engine error is reported with the operation's string id and gives
// the failure value.
template <class F>
auto Guard(UINT stringId, F&& work, decltype(work()) failure) -> decltype(work())
{
    // Only CDbException is caught; any other exception passes through to the caller. The work and
    // its failure value share one type, so GetRecordCount can return -1 where the others return
    // FALSE.
    try {
        return work();
    } catch (const CDbException& e) {
        ReportDbException(stringId, e);
        return failure;
    }
}

std::int64_t AsInteger(const DbValue& v)
{
    // A true Bool reads as -1, although DbStatement::Bind stores it as 1. Reals lose their
    // fraction, so 2.9 gives 2, and NULL reads as 0. Text and binary throw.
    if (v.IsInteger())
        return v.kind == DbKind::Bool && v.i ? -1 : v.i;
    if (v.IsReal())
        return static_cast<std::int64_t>(v.d);
    if (v.IsNull())
        return 0;
    throw CDbException(kDbErrTypeMismatch, "Type mismatch.");
}

DbRecordSource& Open(const std::unique_ptr<DbRecordSource>& source)
{
    if (!source)
        throw CDbException(kDbErrNotOpen, "Object invalid or no longer set.");
    return *source;
}

} // namespace

CDbRecordset::CDbRecordset(std::unique_ptr<DbRecordSource> source) : m_source(std::move(source)) {}

// Defined here because deleting the source needs the full DbRecordSource type, which the header
// only declares.
CDbRecordset::~CDbRecordset() { Close(); }

void CDbRecordset::Close() { m_source.reset(); }


BOOL CDbRecordset::MoveFirst()
{
    return Guard(IDS_DB_MOVE, [&] { return Open(m_source).MoveFirst() ? TRUE : FALSE; }, FALSE);
}

BOOL CDbRecordset::MoveNext()
{
    return Guard(IDS_DB_MOVE, [&] { return Open(m_source).MoveNext() ? TRUE : FALSE; }, FALSE);
}

BOOL CDbRecordset::SeekLong(LONG key)
{
    return Guard(IDS_DB_MOVE, [&] { return Open(m_source).Seek(DbValue::Integer(DbKind::Long, key)) ? TRUE : FALSE; }, FALSE);
}

BOOL CDbRecordset::SeekString(const std::string& key)
{
    return Guard(IDS_DB_MOVE, [&] { return Open(m_source).Seek(DbValue(key)) ? TRUE : FALSE; }, FALSE);
}

BOOL CDbRecordset::GetValue(const char* column, DbValue& value)
{
    return Guard(IDS_DB_GET_FIELD, [&] { value = Open(m_source).Field(column); return TRUE; }, FALSE);
}

BOOL CDbRecordset::GetLong(const char* column, LONG& value)
{
    const BOOL ok = Guard(IDS_DB_GET_FIELD, [&] {
        value = static_cast<LONG>(AsInteger(Open(m_source).Field(column)));
        return TRUE;
    }, FALSE);
    // A failed read gives 0, the same value as a NULL field; only the return value tells them
    // apart.
    if (!ok)
        value = 0;
    return ok;
}

BOOL CDbRecordset::GetShort(const char* column, int& value)
{
    const BOOL ok = Guard(IDS_DB_GET_FIELD, [&] {
        value = static_cast<SHORT>(AsInteger(Open(m_source).Field(column)));
        return TRUE;
    }, FALSE);
    if (!ok)
        value = 0;
    return ok;
}

BOOL CDbRecordset::GetString(const char* column, std::string& text, BOOL trimRight)
{
    return Guard(IDS_DB_GET_FIELD, [&] {
        // Field runs first, so when the read throws, text keeps its earlier content.
        FormatVariant(Open(m_source).Field(column), text, trimRight);
        return TRUE;
    }, FALSE);
}

BOOL CDbRecordset::GetBytes(const char* column, std::vector<BYTE>& bytes)
{
    DbValue value;
    const BOOL read = Guard(IDS_DB_GET_FIELD, [&] { value = Open(m_source).Field(column); return TRUE; }, FALSE);
    if (!read) {
        bytes.clear();
        return FALSE;
    }
    // NULL returns FALSE without a report and leaves bytes unchanged, while a failed read clears
    // them. An empty binary value is a success with no bytes.
    if (value.IsNull())
        return FALSE;
    if (value.kind == DbKind::Binary && value.bytes.empty()) {
        bytes.clear();
        return TRUE;
    }
    return VariantToByteArray(value, bytes);
}

BOOL CDbRecordset::GetDate(const char* column, COleDateTime& date)
{
    DbValue value;
    if (!Guard(IDS_DB_GET_FIELD, [&] { value = Open(m_source).Field(column); return TRUE; }, FALSE)) {
        date = ZeroDate();
        return FALSE;
    }
    // NULL and a day count of 0 both give 1 January 2000 and count as success.
    if (value.IsNull() || (value.IsReal() && value.d == 0.0) || (value.IsInteger() && value.i == 0)) {
        date = ZeroDate();
        return TRUE;
    }
    if (value.IsReal() || value.IsInteger()) {
        date = COleDateTime(value.IsReal() ? value.d : static_cast<double>(value.i));
        return TRUE;
    }
    double dayCount = 0;
    // Text that does not parse, or a kind such as binary, gives a date marked invalid while the
    // method still returns TRUE, so the caller has to check m_status as well.
    date = COleDateTime();
    if (value.kind == DbKind::Text && COleDateTime::ParseDayMonthYear(value.s, dayCount))
        date.m_dt = dayCount;
    else
        date.m_status = COleDateTime::invalid;
    return TRUE;
}

BOOL CDbRecordset::SetValue(const char* column, const DbValue& value, BOOL edit)
{
    return Guard(IDS_DB_SET_FIELD, [&] {
        // All steps share one Guard, so a failure in any of them gives a single report. Without
        // edit, the caller brackets the write itself with Edit or AddNew and then Update.
        DbRecordSource& source = Open(m_source);
        if (edit)
            source.Edit();
        source.SetField(column, value);
        if (edit)
            source.Update();
        return TRUE;
    }, FALSE);
}

BOOL CDbRecordset::SetString(const char* column, const std::string& text, BOOL edit) { return SetValue(column, DbValue(text), edit); }
BOOL CDbRecordset::SetLong(const char* column, LONG value, BOOL edit) { return SetValue(column, DbValue::Integer(DbKind::Long, value), edit); }
BOOL CDbRecordset::SetBytes(const char* column, const std::vector<BYTE>& bytes, BOOL edit) { return SetValue(column, DbValue(bytes), edit); }

BOOL CDbRecordset::AddNew() { return Guard(IDS_DB_EDIT, [&] { Open(m_source).AddNew(); return TRUE; }, FALSE); }
BOOL CDbRecordset::Edit() { return Guard(IDS_DB_EDIT, [&] { Open(m_source).Edit(); return TRUE; }, FALSE); }
BOOL CDbRecordset::Update() { return Guard(IDS_DB_EDIT, [&] { Open(m_source).Update(); return TRUE; }, FALSE); }
BOOL CDbRecordset::CancelUpdate() { return Guard(IDS_DB_EDIT, [&] { Open(m_source).CancelUpdate(); return TRUE; }, FALSE); }
BOOL CDbRecordset::Delete() { return Guard(IDS_DB_EDIT, [&] { Open(m_source).Delete(); return TRUE; }, FALSE); }

long CDbRecordset::GetRecordCount()
{
    return Guard(IDS_DB_MOVE, [&] { return Open(m_source).RecordCount(); }, -1L);
}

// A closed recordset counts as being at its end and gives no report, so a loop that tests IsEOF
// stops.
BOOL CDbRecordset::IsEOF() const { return !m_source || m_source->AtEnd() ? TRUE : FALSE; }
