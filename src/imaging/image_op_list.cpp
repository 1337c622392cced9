/*
 * Keeps the ordered list of operations applied to a picture, each with its parameters, text, area
 * and an enabled switch, and stores it in the document. Operations are appended in the order they
 * were made, and switching one off leaves its record in place, so it can be switched on again.
 * Access by index tolerates a bad index: reads report failure or give an empty name, changes do
 * nothing. Reading from an archive replaces the whole list, and only once every record has been
 * accepted.
 */
#include "imaging/image_op_list.h"

#include "platform/archive/archive.h"
#include "platform/core/ui_services.h"
#include "resources/imaging_ids.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CImageOpList, CObject, 0)

namespace {

// Written at the head of the list and compared for equality on reading, so a change to the record
// layout needs a new number and a branch that still reads the old one.
constexpr WORD kOpListVersion = 1;
constexpr int kGrowth = 10;

} // namespace

BOOL CImageOpList::Add(int op, const ImageOpParams* params, int count, const char* text, const RECT& area)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<std::size_t>(kImageOpMaxText)) {
        AfxMessageBox(IDS_IMAGE_OP_TEXT_TOO_LONG, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_records.size() == m_records.capacity())
        m_records.reserve(m_records.capacity() + kGrowth);
    ImageOpRecord r;
    r.op = static_cast<DWORD>(op);
    // A negative count becomes 0 and one beyond the slots is cut, which keeps the copy below and
    // the loops in Serialize inside the parameter array.
    r.count = std::clamp(count, 0, kImageOpMaxParams);
    if (params)
        std::copy_n(params->p, r.count, r.params.p);
    r.enabled = 1;
    // The terminating zero is not copied, so the text of a new record must start zeroed: GetAt and
    // Serialize read it as a C string.
    if (length)
        std::memcpy(r.text, text, length);
    r.area = area;
    m_records.push_back(r);
    return TRUE;
}

// The pointer leads into the vector and is good only until the list next grows, shrinks or is
// replaced.
const ImageOpRecord* CImageOpList::At(int index) const
{
    return index >= 0 && index < GetCount() ? &m_records[static_cast<std::size_t>(index)] : nullptr;
}

BOOL CImageOpList::GetAt(int index, int* op, BOOL* enabled, ImageOpParams* params, int* count, std::string* text,
                         RECT* area) const
{
    // Callers pass null for what they do not need; with a bad index no output is written.
    const ImageOpRecord* r = At(index);
    if (!r)
        return FALSE;
    if (op)
        *op = static_cast<int>(r->op);
    if (enabled)
        *enabled = r->enabled != 0;
    if (params)
        *params = r->params;
    if (count)
        *count = r->count;
    if (text)
        *text = r->text;
    if (area)
        *area = r->area;
    return TRUE;
}

void CImageOpList::SetArea(int index, const RECT& area)
{
    if (index >= 0 && index < GetCount())
        m_records[static_cast<std::size_t>(index)].area = area;
}

void CImageOpList::SetEnabled(int index, BOOL enabled)
{
    if (index >= 0 && index < GetCount())
        m_records[static_cast<std::size_t>(index)].enabled = enabled ? 1 : 0;
}

void CImageOpList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_records.erase(m_records.begin() + index);
}

void CImageOpList::Reserve(int n)
{
    // The argument counts records to come, not a total: with 4 records, Reserve(6) makes room for
    // 10.
    m_records.reserve(m_records.size() + static_cast<std::size_t>(n > 0 ? n : kGrowth));
}

void CImageOpList::GetOperationName(int index, std::string& name) const
{
    const ImageOpRecord* r = At(index);
    // Names are found by adding the operation number to a base resource id, so the numbers and the
    // string table must stay in step.
    name = r ? LoadResString(r->op + IDS_IMAGE_OP_NAME_BASE) : std::string();
}

void CImageOpList::CopyTo(CImageOpList& other) const
{
    // Appends to what the other list already holds, so an exact copy needs an empty target. The
    // target must not be this list itself.
    other.m_records.insert(other.m_records.end(), m_records.begin(), m_records.end());
}

void CImageOpList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kOpListVersion << static_cast<WORD>(m_records.size());
        for (const ImageOpRecord& r : m_records) {
            ar << static_cast<WORD>(r.op) << static_cast<DWORD>(r.count);
            for (int i = 0; i < r.count; ++i)
                ar << static_cast<DWORD>(r.params.p[i]);
            const std::size_t length = std::strlen(r.text);
            ar << static_cast<WORD>(r.enabled) << r.area << static_cast<BYTE>(length);
            ar.Write(r.text, static_cast<UINT>(length));
        }
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version != kOpListVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    WORD n = 0;
    ar >> n;
    // Records gather in a local list, so an exception midway leaves the current operations
    // untouched.
    std::vector<ImageOpRecord> records;
    records.reserve(n ? n : kGrowth);
    for (WORD i = 0; i < n; ++i) {
        ImageOpRecord r;
        WORD op = 0, enabled = 0;
        DWORD count = 0;
        ar >> op >> count;
        // A record never holds more than its slots: a larger count is a damaged document.
        if (count > static_cast<DWORD>(kImageOpMaxParams))
            AfxThrowArchiveException(CArchiveException::badSchema);
        for (DWORD k = 0; k < count; ++k) {
            DWORD v = 0;
            ar >> v;
            // Parameters travel as unsigned values and the cast restores the sign: -5 is stored as
            // 4294967291 and comes back as -5.
            r.params.p[k] = static_cast<std::int32_t>(v);
        }
        BYTE length = 0;
        ar >> enabled >> r.area >> length;
        if (length > kImageOpMaxText)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar.ReadExact(r.text, length);
        r.op = op;
        r.count = static_cast<int>(count);
        r.enabled = enabled;
        records.push_back(r);
    }
    m_records = std::move(records);
}
