// Style runs of the text buffer: lookup, insertion, length changes, merging and formatting.
#include "text/text_buffer.h"

#include <algorithm>

int CTextBuffer::RunIndex(const CStyle* run) const
{
    for (size_t i = 0; i < m_runs.size(); ++i)
        if (m_runs[i].get() == run)
            return static_cast<int>(i);
    return -1;
}

void CTextBuffer::AddDefaultRun() { InsertRun(0, nullptr); }

CStyle* CTextBuffer::RunAt(int pos, BOOL skipEmpty) const
{
    if (m_runs.empty())
        return nullptr;
    // At the end of the text no run holds pos, so the last run answers, even an empty one when
    // skipEmpty is set.
    if (pos == m_nLength)
        return m_runs.back().get();
    for (const auto& run : m_runs) {
        if (skipEmpty && run->m_nLength == 0)
            continue;
        // With runs 0-5 and 5-8, pos 5 gives the second. An empty run waiting at pos is met first,
        // because InsertRun puts it ahead of a run that starts there.
        if (run->m_nFirst == pos || (run->m_nFirst < pos && pos < run->End()))
            return run.get();
    }
    return m_runs.back().get();
}

// The new run is empty, so no other run has to move. The list owns it: the returned pointer is
// good only while the run stays in the list, and MergeRuns can erase it.
CStyle* CTextBuffer::InsertRun(int pos, const CStyle* model)
{
    std::unique_ptr<CStyle> run = model ? model->Clone() : std::make_unique<CStyle>();
    run->m_nFirst = pos;
    run->m_nLength = 0;
    if (!model) {
        run->m_nEscapement = m_nAngle;
        run->SetScale(m_nScaleNum, m_nScaleDen);
    }
    CStyle* raw = run.get();
    auto at = std::find_if(m_runs.begin(), m_runs.end(), [pos](const auto& r) { return r->m_nFirst >= pos; });
    m_runs.insert(at, std::move(run));
    return raw;
}

// The first run ending at or after pos takes delta, and the runs behind it move by the same
// amount. Runs 0-5 and 5-8 with pos 5 and delta 1 become 0-6 and 6-9.
void CTextBuffer::AdjustRunLength(int pos, int delta)
{
    size_t i = 0;
    for (; i < m_runs.size(); ++i) {
        CStyle& run = *m_runs[i];
        if (run.End() < pos)
            continue;
        // Text typed at the end of a run goes into an empty run that waits there (a format
        // change at the caret). A deletion always shortens the run that holds the character:
        // passing over to the empty run would take the length from the run after it.
        if (delta > 0 && run.End() == pos && i + 1 < m_runs.size() && m_runs[i + 1]->m_nLength == 0)
            continue;
        // With delta -1 only an empty run gets here: it is dropped and the next run gives up the
        // character. At index 0 the unsigned --i wraps, and the loop's ++i brings it back to 0.
        if (run.m_nLength + delta < 0) {
            m_runs.erase(m_runs.begin() + i);
            --i;
            continue;
        }
        run.m_nLength += delta;
        break;
    }
    for (++i; i < m_runs.size(); ++i)
        m_runs[i]->m_nFirst += delta;
}

void CTextBuffer::RemoveEmptyRuns()
{
    // The runs of an empty text have no characters either; erasing them would lose its format and
    // leave RunAt with nothing but null to return.
    if (m_nLength == 0)
        return;
    std::erase_if(m_runs, [](const auto& r) { return r->m_nLength == 0; });
}

// The left run survives with both lengths, so a CStyle pointer held across this call may dangle.
// An empty run goes too once it looks like its left neighbour.
void CTextBuffer::MergeRuns()
{
    for (size_t i = 1; i < m_runs.size();) {
        if (m_runs[i]->SameLook(*m_runs[i - 1])) {
            m_runs[i - 1]->m_nLength += m_runs[i]->m_nLength;
            m_runs.erase(m_runs.begin() + i);
            i = 1;
        } else {
            ++i;
        }
    }
}

// Splits run at pos: a copy from pos on with newLength characters goes after it.
void CTextBuffer::SplitRunAt(CStyle* run, int pos, int newLength)
{
    // newLength is taken as given, so the characters stay covered only when it is the run's old
    // end minus pos. A run 0-10 split at 4 with 6 becomes 0-4 and 4-10.
    const int index = RunIndex(run);
    auto copy = run->Clone();
    copy->m_nFirst = pos;
    copy->m_nLength = newLength;
    run->m_nLength = pos - run->m_nFirst;
    m_runs.insert(m_runs.begin() + index + 1, std::move(copy));
}

namespace {
// A size of 0, a null face and all-ones flags or colour each leave that property as it is;
// DiffersFrom has to read these values the same way.
void ApplyValues(CStyle& run, const char* face, int size, COLORREF colour, DWORD flags, DWORD mask)
{
    if (size > 0)
        run.SetSize(size);
    if (face)
        run.SetFace(face);
    if (flags != static_cast<DWORD>(-1))
        run.SetFlags(flags, mask);
    if (colour != static_cast<COLORREF>(-1))
        run.SetColour(colour);
}

bool DiffersFrom(const CStyle& run, const char* face, int size, COLORREF colour, DWORD flags, DWORD mask)
{
    return (size > 0 && size != run.m_nSize) || (face && !EqualNoCase(face, run.m_strFace)) ||
           (flags != static_cast<DWORD>(-1) && (run.m_dwFlags & mask) != (flags & mask)) ||
           (colour != static_cast<COLORREF>(-1) && colour != run.m_crColour);
}
} // namespace

void CTextBuffer::ApplyFormat(const char* face, int size, COLORREF colour, DWORD flags, DWORD mask)
{
    m_pTextArt->m_bReRender = TRUE;
    const int savedAnchor = m_nAnchor, savedCaret = m_nCaret;
    if (!m_bEditing) {
        m_nAnchor = 0;
        m_nCaret = m_nLength;
    }
    if (m_nAnchor != -1 && (m_nAnchor != m_nCaret || m_nAnchor == 0)) {
        const int lo = std::min(m_nAnchor, m_nCaret), hi = std::max(m_nAnchor, m_nCaret);
        // The far end is split first. One run 0-10 with the selection 3-7 becomes 0-7 and 7-10,
        // then the split at 3 gives 0-3, 3-7 and 7-10, and only the middle run passes the test in
        // the loop below.
        if (hi < m_nLength) {
            CStyle* run = RunAt(hi, TRUE);
            if (run && run->m_nFirst != hi)
                SplitRunAt(run, hi, run->End() - hi);
        }
        if (lo < hi) {
            CStyle* run = RunAt(lo, TRUE);
            if (run && run->m_nFirst != lo)
                SplitRunAt(run, lo, std::min(run->End(), hi) - lo);
        }
        for (auto& run : m_runs)
            if (run->m_nFirst >= lo && run->m_nFirst < hi)
                ApplyValues(*run, face, size, colour, flags, mask);
    } else if (CStyle* run = RunAt(m_nCaret, FALSE);
               run && DiffersFrom(*run, face, size, colour, flags, mask)) {
        // A caret at 4 in a run 0-10 gives 0-4 and 4-10, and the empty run inserted between them
        // holds the new format until AdjustRunLength lets typed text grow it.
        if (m_nCaret < m_nLength && run->m_nFirst != m_nCaret)
            SplitRunAt(run, m_nCaret, run->End() - m_nCaret);
        // An empty run already waiting at the caret is changed in place, so repeated format
        // changes do not pile up runs.
        if (!(run->m_nLength == 0 && run->m_nFirst == m_nCaret))
            run = InsertRun(m_nCaret, run);
        ApplyValues(*run, face, size, colour, flags, mask);
    }
    if (!m_bEditing) {
        m_nAnchor = savedAnchor;
        m_nCaret = savedCaret;
    }
    MergeRuns();
}

void CTextBuffer::SetColour(COLORREF colour) { ApplyFormat(nullptr, 0, colour, static_cast<DWORD>(-1), static_cast<DWORD>(-1)); }

namespace {
DWORD FlagBit(int which)
{
    switch (which) {
    case 1:
        return STYLE_ITALIC;
    case 2:
        return STYLE_UNDERLINE;
    default:
        return STYLE_BOLD;
    }
}
} // namespace

void CTextBuffer::ToggleStyleFlag(int which)
{
    // The state shown for the selection is that of its first character, so the toggle inverts
    // what GetStyleFlag reports; only the one bit is given, so each run keeps its other flags.
    const int pos = m_nAnchor != -1 ? std::min(m_nAnchor, m_nCaret) : m_nCaret;
    const CStyle* run = RunAt(pos, FALSE);
    if (!run)
        return;
    const DWORD bit = FlagBit(which);
    // If the first character is bold, flags of 0 go out under the bold mask and the whole
    // selection loses it. run must not be used after this call, as ApplyFormat may erase it.
    ApplyFormat(nullptr, 0, static_cast<COLORREF>(-1), (run->m_dwFlags ^ bit) & bit, bit);
}

int CTextBuffer::GetStyleFlag(int which) const
{
    const int pos = m_nAnchor != -1 ? std::min(m_nAnchor, m_nCaret) : m_nCaret;
    const CStyle* run = RunAt(pos, FALSE);
    return run && (run->m_dwFlags & FlagBit(which)) ? 1 : 0;
}

COLORREF CTextBuffer::GetColour() const
{
    const CStyle* run = RunAt(m_nCaret, FALSE);
    return run ? run->m_crColour : 0;
}

void CTextBuffer::GetFontAtCaret(std::string& face, int& size) const
{
    const int pos = !m_bEditing ? 0 : m_nAnchor != -1 ? std::min(m_nAnchor, m_nCaret) : m_nCaret;
    const CStyle* run = RunAt(pos, FALSE);
    if (!run) {
        face.clear();
        size = -1;
        return;
    }
    run->GetFaceAndSize(face, size);
}
