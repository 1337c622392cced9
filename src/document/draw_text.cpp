/*
 * Connects a drawing object to its text buffer: keys, mouse positions, formatting and clipboard
 * calls go to the buffer, and changes that can alter the text's height are followed by
 * FitFrameToText. The buffer comes from InitKind in the two framed constructors or from a reading
 * Serialize. After the default constructor it is still null, and methods without a null test must
 * not be called before it is there.
 */
#include "document/draw_text.h"

#include "document/colour_dialog.h"
#include "document/flash_style.h"
#include "document/object_view.h"
#include "platform/archive/archive.h"
#include "resources/property_ids.h"
#include "text/text_buffer.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CDrawText, CDrawObj, 0)

namespace {
constexpr WORD kTextVersion = 1;
constexpr DWORD kKeepFlags = static_cast<DWORD>(-1);
// Marks the colour as not to be changed in ApplyFormat. It cannot collide with a colour made by
// RGB, whose top byte is 0.
constexpr COLORREF kKeepColour = static_cast<COLORREF>(-1);
} // namespace

CDrawText::CDrawText() = default;

CDrawText::CDrawText(const RECT& rect) : CDrawObj(rect)
{
    InitKind();
    // Only this constructor clears the flag; the one taking five points, which Clone uses, leaves
    // it as the base class set it.
    m_bHitInside = FALSE;
}

CDrawText::CDrawText(const POINT frame[5]) : CDrawObj(frame) { InitKind(); }

CDrawText::~CDrawText() = default;

// Gives the object an empty buffer with one default run, then takes shadow, frame line and fill
// off its effect, so a new text starts without any decoration. The base constructor must have run,
// since GetEffect is used here.
void CDrawText::InitKind()
{
    m_pText = std::make_unique<CTextBuffer>();
    m_pText->AddDefaultRun();
    CDrawEffect* e = GetEffect();
    e->m_nShadowDistance = 0;
    e->m_nFrameWidth = 0;
    e->m_nFillType = FILL_NONE;
}

std::unique_ptr<CDrawObj> CDrawText::Clone(BOOL keepId) const
{
    auto copy = std::make_unique<CDrawText>(static_cast<const POINT*>(GetFrame()));
    // The constructor has already made a buffer through InitKind, so the contents are copied into
    // it and the two objects do not share one.
    copy->m_pText->CopyFrom(*m_pText);
    FinishClone(copy.get(), keepId);
    return copy;
}

void CDrawText::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    SerializeKindVersion(ar, kTextVersion);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pText.get());
        return;
    }
    // The present buffer is replaced only once the new one is known to exist; a throw leaves it in
    // place.
    std::unique_ptr<CTextBuffer> text(static_cast<CTextBuffer*>(ar.ReadOwnedObject(RUNTIME_CLASS(CTextBuffer))));
    if (!text) // a text object always has its buffer
        AfxThrowArchiveException(CArchiveException::badClass);
    m_pText = std::move(text);
}

// This query tolerates a missing buffer, while the two setters below need one.
BOOL CDrawText::IsEditingContent() const { return m_pText && m_pText->m_bEditing; }
void CDrawText::SetEditing(BOOL editing) { m_pText->m_bEditing = editing; }
void CDrawText::EndEditing() { m_pText->m_bEditing = FALSE; }

void CDrawText::BeginContentEdit(int x, int y)
{
    POINT local;
    // The buffer works in the coordinates of the frame, so document points are converted first.
    // This sets the caret, and DragContentEdit then extends the selection with points converted
    // the same way.
    DocToLocal(POINT{x, y}, &local);
    m_pText->SetCaretFromPoint(local);
}

BOOL CDrawText::DragContentEdit(int x, int y)
{
    POINT local;
    DocToLocal(POINT{x, y}, &local);
    m_pText->ExtendSelectionToPoint(local);
    return TRUE;
}

BOOL CDrawText::OnChar(int ch)
{
    m_pText->TypeChar(ch);
    // The frame is refitted after the buffer has changed, because the fit measures the new text.
    // TypeChar does the same but hands the caret value back.
    FitFrameToText(GetActiveDrawView());
    return TRUE;
}

int CDrawText::TypeChar(int ch)
{
    const int caret = m_pText->TypeChar(ch);
    FitFrameToText(GetActiveDrawView());
    return caret;
}

BOOL CDrawText::OnKeyDown(int vk)
{
    // Keys that only move the caret are followed by a fit as well; it changes nothing while the
    // text still fits.
    m_pText->OnKey(vk);
    FitFrameToText(GetActiveDrawView());
    return TRUE;
}

void CDrawText::SetTextureFill(BOOL on) { m_pText->m_bTextureFill = on; }
void CDrawText::LoadTexture() { m_pText->LoadTexture(); }

int CDrawText::InsertFromDatabase(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode,
                                  int language)
{
    const int result = m_pText->InsertFromDatabase(number, cat1, cat2, cat3, flags, kind, folderCode, language);
    FitFrameToText(GetActiveDrawView());
    return result;
}

int CDrawText::GetLineSpacing() const { return m_pText->m_nLineSpacing; }

void CDrawText::SetLineSpacing(int percent)
{
    m_pText->m_nLineSpacing = percent;
    FitFrameToText(GetActiveDrawView());
}

int CDrawText::GetParagraphSpacing() const { return m_pText->m_nParaSpacing; }

void CDrawText::SetParagraphSpacing(int percent)
{
    m_pText->m_nParaSpacing = percent;
    FitFrameToText(GetActiveDrawView());
}

int CDrawText::GetAlignment() const { return m_pText->GetAlignment(); }
void CDrawText::SetAlignment(int alignment) { m_pText->SetAlignment(alignment); }

void CDrawText::ToggleStyleFlag(int which)
{
    m_pText->ToggleStyleFlag(which);
    FitFrameToText(GetActiveDrawView());
}

int CDrawText::GetStyleFlag(int which) const { return m_pText->GetStyleFlag(which); }
void CDrawText::SetTextColour(COLORREF colour) { m_pText->SetColour(colour); }
COLORREF CDrawText::GetTextColour() const { return m_pText->GetColour(); }
void CDrawText::CopyToClipboard(ITextClipboard& clipboard) const { m_pText->CopyToClipboard(clipboard); }

void CDrawText::PasteFromClipboard(ITextClipboard& clipboard)
{
    m_pText->PasteFromClipboard(clipboard);
    FitFrameToText(GetActiveDrawView());
}

BOOL CDrawText::HasSelection() const { return m_pText->HasSelection(); }
BOOL CDrawText::HasFieldCodes(BOOL* recipient, BOOL* sender) const { return m_pText->HasFieldCodes(recipient, sender); }
// An object without a buffer is reported as typed text.
int CDrawText::GetTextSource() const { return m_pText ? m_pText->m_nKind : TEXT_KIND_TYPED; }

BOOL CDrawText::GetDatabaseReference(int* c1, int* c2, int* c3) const
{
    // The three outputs are written only for a database text, so they must not be read after
    // FALSE.
    if (!m_pText || m_pText->m_nKind != TEXT_KIND_DATABASE)
        return FALSE;
    *c1 = m_pText->m_nCat1;
    *c2 = m_pText->m_nCat2;
    *c3 = m_pText->m_nCat3;
    return TRUE;
}

void CDrawText::ExecuteCommand(int id, const char* value)
{
    if (ExecuteBaseCommand(id, value) || ExecuteFillCommand(id, value))
        return;
    switch (id) {
    case ID_PROP_FONT_FACE:
        // Only the face changes: size 0 and the keep values leave the rest alone. The size command
        // passes nullptr for the face to the same end.
        m_pText->ApplyFormat(value ? value : "", 0, kKeepColour, kKeepFlags, kKeepFlags);
        break;
    case ID_PROP_FONT_SIZE:
        // A size of 0 or less would mean "keep the size"; the palette sends positive sizes.
        if (const int size = value ? std::atoi(value) : 0; size > 0)
            m_pText->ApplyFormat(nullptr, size, kKeepColour, kKeepFlags, kKeepFlags);
        break;
    case ID_PROP_LINE_SPACING: m_pText->m_nLineSpacing = value ? std::atoi(value) : 0; break;
    case ID_PROP_TEXT_COLOUR: {
        // The dialog starts from the present colour and the value argument is not used. If it
        // returns FALSE, the text keeps its colour.
        COLORREF colour = m_pText->GetColour();
        if (ChooseColour(&colour))
            m_pText->SetColour(colour);
        // Returns past the fit at the end, since a new colour does not change the height of the
        // text.
        return;
    }
    default: return;
    }
    FitFrameToText(GetActiveDrawView());
}

void CDrawText::GetStyle(CFlashStyle* s) const
{
    const int fill = GetEffect()->m_nFillType;
    s->m_bTextFill = fill == FILL_SOLID || fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED;
    s->m_bTextGradient = fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED;
    s->m_crFill1 = GetEffect()->m_crFill1;
    s->m_crFill2 = GetEffect()->m_crFill2;
    s->m_crText = m_pText->GetColour();
    m_pText->GetFontAtCaret(s->m_strFont, s->m_nTextSize);
    s->m_nLineSpacing = m_pText->m_nLineSpacing;
    s->m_nParagraph = m_pText->GetAlignment();
    // The indexes are those of ToggleStyleFlag: 0 bold, 1 italic, 2 underline.
    s->m_bBold = m_pText->GetStyleFlag(0);
    s->m_bItalic = m_pText->GetStyleFlag(1);
    s->m_bUnderline = m_pText->GetStyleFlag(2);
    // The base class writes last, so its values stand in any field that both fill.
    CDrawObj::GetStyle(s);
}
