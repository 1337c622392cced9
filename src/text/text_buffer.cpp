/*
 * Holds a text as codes, with positions and heights in parallel arrays and fonts in a list of
 * runs, and edits it one code at a time. Typing, keys and copying all go through InsertChar and
 * DeleteChar, which keep the arrays in step, note the earliest change for the next layout and make
 * the text art draw again. Until that layout the positions and line bounds are old, so line bounds
 * are cut to the current length before use.
 */
#include "text/text_buffer.h"

#include "text/field_codes.h"
#include "text/text_defaults.h"

#include <algorithm>
#include <cmath>

// The arrays start with one entry, not empty: they hold one more than m_nLength, the last code
// being a closing 0. InsertChar relies on it when it copies the position at the end of the text.
CTextBuffer::CTextBuffer()
    : m_nLineSpacing(g_nDefLineSpacing),
      m_pTextArt(std::make_unique<CTextArt>(this)),
      m_chars(1, 0),
      m_x(1, 0),
      m_heights(1, 0),
      m_measuredX(1, 0),
      m_measuredHeights(1, 0),
      m_nAlignment(g_nDefTextAlign)
{
}

CTextBuffer::~CTextBuffer() = default;

void CTextBuffer::SetSelection(int anchor, int caret)
{
    // The caret is kept within the text; a negative anchor of any value becomes -1, which means no
    // selection.
    m_nCaret = std::clamp(caret, 0, m_nLength);
    m_nAnchor = anchor < 0 ? -1 : std::min(anchor, m_nLength);
}

void CTextBuffer::InsertChar(int pos, WORD code)
{
    pos = std::clamp(pos, 0, m_nLength);
    m_chars.insert(m_chars.begin() + pos, code);
    // Positions stay as the last layout left them until the next one.
    m_x.insert(m_x.begin() + pos, m_x[pos]);
    m_heights.insert(m_heights.begin() + pos, m_heights[pos]);
    m_measuredX.insert(m_measuredX.begin() + pos, m_measuredX[pos]);
    m_measuredHeights.insert(m_measuredHeights.begin() + pos, m_measuredHeights[pos]);
    m_nDirtyFrom = std::min(m_nDirtyFrom, pos);
    ++m_nLength;
    m_bModified = TRUE;
    m_pTextArt->m_bReRender = TRUE;
    AdjustRunLength(pos, +1);
}

void CTextBuffer::DeleteChar(int pos)
{
    // The closing 0 at m_nLength is outside the accepted range, so it cannot be deleted.
    if (pos < 0 || pos >= m_nLength)
        return;
    AdjustRunLength(pos + 1, -1);
    m_chars.erase(m_chars.begin() + pos);
    m_x.erase(m_x.begin() + pos);
    m_heights.erase(m_heights.begin() + pos);
    m_measuredX.erase(m_measuredX.begin() + pos);
    m_measuredHeights.erase(m_measuredHeights.begin() + pos);
    m_nDirtyFrom = std::min(m_nDirtyFrom, pos);
    --m_nLength;
    m_bModified = TRUE;
    m_pTextArt->m_bReRender = TRUE;
}

void CTextBuffer::DeleteSelection()
{
    if (m_nAnchor == -1)
        return;
    const int lo = std::min(m_nAnchor, m_nCaret);
    const int n = std::abs(m_nAnchor - m_nCaret);
    m_nAnchor = -1;
    // The text moves down after each deletion, so the same index lo is deleted n times.
    for (int i = 0; i < n; ++i) {
        DeleteChar(lo);
        RemoveEmptyRuns();
    }
    m_nCaret = lo;
}

int CTextBuffer::TypeChar(int code)
{
    // Backspace arrives as a character too; it is handled as a key, or it would be stored in the
    // text.
    if (code == VK_BACK) {
        OnKey(VK_BACK);
        return m_nCaret;
    }
    if (m_nAnchor != -1)
        DeleteSelection();
    InsertChar(m_nCaret, static_cast<WORD>(code));
    ++m_nCaret;
    return m_nCaret;
}

void CTextBuffer::ShiftRule(UINT modifiers)
{
    // Has to run before the caret moves: with Shift held and no selection yet, the old caret
    // position becomes the fixed end.
    if (!(modifiers & KEYMOD_SHIFT))
        m_nAnchor = -1;
    else if (m_nAnchor == -1)
        m_nAnchor = m_nCaret;
}

void CTextBuffer::OnKey(int vk, UINT modifiers)
{
    const bool ctrl = modifiers & KEYMOD_CTRL;
    switch (vk) {
    case VK_BACK:
        if (m_nAnchor != -1)
            DeleteSelection();
        else if (m_nCaret > 0) {
            DeleteChar(m_nCaret - 1);
            --m_nCaret;
        }
        break;
    case VK_END:
        ShiftRule(modifiers);
        // Without laid-out lines there is no line end to go to, so End goes to the end of the
        // text, as it does with Ctrl.
        if (ctrl || m_nLines == 0)
            m_nCaret = m_nLength;
        else
            m_nCaret = std::min(m_lineEnds[m_nCaretLine], m_nLength);
        break;
    case VK_HOME:
        ShiftRule(modifiers);
        if (ctrl || m_nLines == 0)
            m_nCaret = 0;
        else
            m_nCaret = std::min(m_lineStarts[m_nCaretLine], m_nLength);
        break;
    case VK_LEFT:
        ShiftRule(modifiers);
        if (m_nCaret > 0)
            --m_nCaret;
        break;
    case VK_UP:
        MoveCaretLine(-1, modifiers);
        break;
    case VK_RIGHT:
        ShiftRule(modifiers);
        if (m_nCaret < m_nLength)
            ++m_nCaret;
        break;
    case VK_DOWN:
        MoveCaretLine(+1, modifiers);
        break;
    case VK_SELECT_ALL:
        if (m_nLength > 0) {
            m_nAnchor = 0;
            m_nCaret = m_nLength;
        }
        break;
    case VK_DELETE:
        if (m_nAnchor != -1)
            DeleteSelection();
        else if (m_nCaret < m_nLength)
            DeleteChar(m_nCaret);
        break;
    default:
        break;
    }
    // Deleting a single character can also empty a run, so this runs after every key.
    RemoveEmptyRuns();
}

void CTextBuffer::MoveCaretLine(int delta, UINT modifiers)
{
    // Comes before the range check, so Up in the first line still drops the selection although the
    // caret stays.
    ShiftRule(modifiers);
    const int target = m_nCaretLine + delta;
    if (target < 0 || target >= m_nLines)
        return;
    const int start = std::min(m_lineStarts[target], m_nLength);
    const int end = std::min(m_lineEnds[target], m_nLength);
    if (start >= end) {
        m_nCaret = start;
        return;
    }
    // The caret x includes its line's alignment offset, so the target line's offset is added
    // too: Up and Down keep the caret's column on screen in centred and right-aligned text.
    const int offset = LineOffset(target);
    int best = start;
    int bestDistance = -1;
    for (int p = start; p < end; ++p) {
        // With the line's offset 30 and the caret at 52, characters at 0, 10 and 20 are 22, 12 and
        // 2 away, and the third is taken. On a tie the earlier one stays.
        const int d = std::abs(XAt(p) - XAt(start) + offset - m_nCaretX);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    m_nCaret = best;
}

void CTextBuffer::SetCaretFromPoint(POINT p)
{
    if (!m_bEditing)
        return;
    // Both ends are set to the clicked place, so that ExtendSelectionToPoint, which moves only the
    // caret, selects from there.
    m_nCaret = m_nAnchor = CharIndexFromPoint(&p);
}

void CTextBuffer::ExtendSelectionToPoint(POINT p)
{
    if (!m_bEditing)
        return;
    m_nCaret = CharIndexFromPoint(&p);
}

BOOL CTextBuffer::HasFieldCodes(BOOL* recipient, BOOL* sender) const
{
    BOOL r = FALSE, s = FALSE;
    for (int i = 0; i < m_nLength; ++i) {
        // The field marks are bits within the code, so they are tested with a mask, not by
        // comparison.
        if (m_chars[i] & FIELD_CODE_RECIPIENT)
            r = TRUE;
        if (m_chars[i] & FIELD_CODE_SENDER)
            s = TRUE;
    }
    if (recipient)
        *recipient = r;
    if (sender)
        *sender = s;
    return r || s;
}

int CTextBuffer::ExpandText(const WORD* codes, int count, std::string* out)
{
    return ExpandFieldCodes(codes, count, out);
}

void CTextBuffer::SetAlignment(int alignment)
{
    m_nAlignment = alignment;
    UpdateCaret();
}

void CTextBuffer::SetAngle(int tenths)
{
    if (tenths == m_nAngle)
        return;
    m_nAngle = tenths;
    for (auto& run : m_runs)
        run->SetEscapement(tenths);
    // The factor is pi / 1800, from tenths of a degree to radians: 900 gives a quarter turn. The
    // cosine and sine are kept for placing turned glyphs.
    const double a = tenths * 0.0017453292519943296;
    m_dCos = std::cos(a);
    m_dSin = std::sin(a);
}

void CTextBuffer::SetScale(int num, int den)
{
    if (num == m_nScaleNum && den == m_nScaleDen)
        return;
    m_nScaleNum = num;
    m_nScaleDen = den;
    for (auto& run : m_runs)
        run->SetScale(num, den);
}

void CTextBuffer::CopyFrom(const CTextBuffer& source)
{
    // Only the selection gives way to the new text, while the run list is replaced as a whole
    // below, so the two fit together when nothing else was in this buffer.
    if (m_nAnchor != -1)
        DeleteSelection();
    for (int i = 0; i < source.m_nLength; ++i) {
        InsertChar(m_nCaret, source.m_chars[i]);
        ++m_nCaret;
    }
    m_nAlignment = source.m_nAlignment;
    m_nLineSpacing = source.m_nLineSpacing;
    m_nParaSpacing = source.m_nParaSpacing;
    m_nLanguage = source.m_nLanguage;
    // Set after the insertions, each of which marks the buffer as modified, so the source's state
    // is the one that remains.
    m_bModified = source.m_bModified;
    m_nKind = source.m_nKind;
    m_nNumber = source.m_nNumber;
    m_nCat1 = source.m_nCat1;
    m_nCat2 = source.m_nCat2;
    m_nCat3 = source.m_nCat3;
    m_nFlags = source.m_nFlags;
    m_nFolderCode = source.m_nFolderCode;
    m_strTextureName = source.m_strTextureName;
    m_bTextureFill = source.m_bTextureFill;
    m_nReservedA = source.m_nReservedA;
    m_nReservedB = source.m_nReservedB;
    source.m_pTextArt->CopySettings(*m_pTextArt);
    // The runs are exchanged after the text, since InsertChar adjusts run lengths and would
    // lengthen the cloned runs a second time.
    m_runs.clear();
    // The runs take this buffer's zoom and angle: the buffer hands a new one to its runs only
    // when it differs from its own, so runs that kept the source's would keep its font size.
    for (const auto& run : source.m_runs) {
        m_runs.push_back(run->Clone());
        m_runs.back()->SetScale(m_nScaleNum, m_nScaleDen);
        m_runs.back()->SetEscapement(m_nAngle);
    }
}
