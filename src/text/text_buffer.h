// The editable multi-style text of a text object: 16-bit character codes (plain characters,
// paragraph breaks, merge fields), style runs, paragraph settings, caret and selection, an
// optional database reference and texture, and its text-art settings. It also holds the
// results of the last layout (character positions, lines, caret geometry).
#pragma once

#include "platform/core/geometry.h"
#include "text/style.h"
#include "text/text_art.h"

#include <memory>
#include <string>
#include <vector>

class CDC;
class CFont;
class ITextClipboard;
class ITextMeasurer;
struct TextPaintStyle;

// Virtual-key codes of the editing keys; 41 is the program's own select-all code.
enum : int {
    VK_BACK = 8,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_SELECT_ALL = 41,
    VK_DELETE = 46,
};
// Modifier keys held with an editing key.
enum : UINT { KEYMOD_SHIFT = 1, KEYMOD_CTRL = 2 };

enum : int { TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_CENTRE = 1, TEXT_ALIGN_RIGHT = 2, TEXT_ALIGN_JUSTIFY = 3 };
// Where the text came from.
enum : int { TEXT_KIND_TYPED = 0, TEXT_KIND_DATABASE = 1, TEXT_KIND_QUOTATION = 2 };
constexpr int TEXT_FOLDER_CODE = 25665;

class CTextBuffer : public CObject {
    DECLARE_SERIAL(CTextBuffer)
    // The renderers lay the preview out on one line.
    friend class CTextArtRenderer;

public:
    CTextBuffer();
    ~CTextBuffer() override;
    CTextBuffer(const CTextBuffer&) = delete;
    CTextBuffer& operator=(const CTextBuffer&) = delete;

    // --- characters and caret
    int GetLength() const { return m_nLength; }
    const WORD* GetChars() const { return m_chars.data(); }
    WORD CharAt(int i) const { return (i >= 0 && i <= m_nLength) ? m_chars[i] : 0; }
    int GetCaret() const { return m_nCaret; }
    int GetAnchor() const { return m_nAnchor; }
    // Places caret and anchor (anchor -1: no selection); both are kept within the text.
    void SetSelection(int anchor, int caret);

    void InsertChar(int pos, WORD code);
    void DeleteChar(int pos);
    void DeleteSelection();
    // Backspace (8) acts as the key; any other code replaces the selection and moves the caret.
    int TypeChar(int code);
    void OnKey(int vk, UINT modifiers = 0);
    void MoveCaretLine(int delta, UINT modifiers = 0);
    void SetCaretFromPoint(POINT p);
    void ExtendSelectionToPoint(POINT p);
    BOOL HasSelection() const { return m_nAnchor != -1; }
    BOOL HasFieldCodes(BOOL* recipient, BOOL* sender) const;

    // --- runs and format
    const std::vector<std::unique_ptr<CStyle>>& Runs() const { return m_runs; }
    void AddDefaultRun();
    CStyle* RunAt(int pos, BOOL skipEmpty) const;
    CStyle* InsertRun(int pos, const CStyle* model);
    void AdjustRunLength(int pos, int delta);
    void RemoveEmptyRuns();
    void MergeRuns();
    // None, 0, -1 and -1 leave face, size, colour and flags as they are.
    void ApplyFormat(const char* face, int size, COLORREF colour, DWORD flags, DWORD mask);
    void SetColour(COLORREF colour);
    // 0 bold, 1 italic, 2 underline, anything else bold.
    void ToggleStyleFlag(int which);
    // 1 when the flag is set in the run at the start of the selection (or at the caret).
    int GetStyleFlag(int which) const;
    COLORREF GetColour() const;
    void GetFontAtCaret(std::string& face, int& size) const;
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int alignment);
    int GetAngle() const { return m_nAngle; }
    void SetAngle(int tenths);
    void SetScale(int num, int den);

    // --- clipboard
    void CopyToClipboard(ITextClipboard& clipboard) const;
    void PasteFromClipboard(ITextClipboard& clipboard);
    // Types plain Windows-1252 text: CR LF, LF and CR give one paragraph break, Backspace acts
    // as the key when backspaceActs, every other control byte is dropped.
    void TypePlainText(const BYTE* bytes, size_t count, bool backspaceActs);

    // --- texture
    // Loads the picture named by the texture name from the content library into the fill
    // bitmap; leaves the fill bitmap as it was when the picture cannot be had.
    void LoadTexture();
    bool HasFillBitmap() const { return !m_fillDib.empty(); }

    // --- database and copy
    // Returns the database call's result: 0 when nothing was found (the buffer is unchanged).
    int InsertFromDatabase(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode,
                           int language);
    void CopyFrom(const CTextBuffer& source);

    // --- layout (frame width in document units; heights in layout units)
    void LayoutInFrame(ITextMeasurer& measurer, int frameWidth, int* height, int num, int den);
    void Layout(ITextMeasurer& measurer, int* totalHeight, int breakWidth);
    int GetLineCount() const { return m_nLines; }
    void GetLineMetrics(int k, int* start, int* end, int* height, int* advance) const;
    // Offset of line k for centred and right alignment.
    int LineOffset(int k) const;
    void UpdateCaret();
    int CharIndexFromPoint(const POINT* p) const;
    int XAt(int i) const;
    int HeightAt(int i) const;

    // --- drawing on a device context (Pango measures through the runs' fonts)
    void LayoutInFrame(CDC* dc, int frameWidth, int* height, int num, int den);
    // corners: the frame in device units; maxHeight: the frame height in layout units; num and
    // den: the view zoom.
    void Draw(CDC* dc, const POINT corners[4], int maxHeight, TextPaintStyle* style, const SIZE* num,
              const SIZE* den, BOOL mirrored);
    void DrawLines(CDC* dc, const POINT* origin, int maxHeight, BOOL shadowPass, const RECT* fillRect,
                   TextPaintStyle* style, const float* matrix);
    void DrawRunText(CDC* dc, const RECT* fillRect, int x, int y, const WORD* codes, int count,
                     TextPaintStyle* style, const float* matrix);
    void DrawCaret(CDC* dc, const POINT* origin);
    // The text art when it is enabled, else the lines.
    void DrawTextOrArt(CDC* dc, POINT* origin, int maxHeight, BOOL shadowPass, const RECT* fillRect,
                       TextPaintStyle* style, const float* matrix);
    // The extent of the codes' display text in the font selected in dc.
    static void MeasureText(CDC* dc, const WORD* codes, int count, SIZE* size);
    // The font of the run at index (empty runs passed over), the number of its characters from
    // index on and its colour; null when index is at or past the end.
    CFont* GetRunFontAt(int index, int* count, COLORREF* colour) const;

    // Display length of codes, appending their display text to out when given.
    static int ExpandText(const WORD* codes, int count, std::string* out);

    CTextArt* GetTextArt() const { return m_pTextArt.get(); }

    // Version 3 (reads 1 to 3). A database text is stored as its reference until it is edited.
    void Serialize(CArchive& ar) override;
    // True when the text is a database text that no content library could fetch; it shows a
    // placeholder and keeps its reference.
    bool IsPlaceholder() const { return m_bPlaceholder; }

    // Fields the drawing object reads and sets directly.
    BOOL m_bTextureFill = FALSE;
    POINT m_deviceCorners[4]{};
    SIZE m_frameSize{};
    POINT m_viewOffset{};
    int m_nLineSpacing = 100;
    int m_nParaSpacing = 100;
    int m_nWidthDivisor = 1;
    BOOL m_bModified = FALSE;
    BOOL m_bEditing = FALSE;
    std::string m_strTextureName;
    int m_nReservedA = 0;
    WORD m_nReservedB = 0;

    // Database reference.
    int m_nNumber = 0;
    int m_nFlags = 0;
    int m_nCat1 = 0, m_nCat2 = 0, m_nCat3 = 0;
    int m_nKind = TEXT_KIND_TYPED;
    int m_nFolderCode = TEXT_FOLDER_CODE;
    BYTE m_nLanguage = 0;

    // Results of the last layout.
    int m_nLayoutWidth = 0;
    int m_nLaidOutHeight = 0;
    int m_nCaretLine = 0, m_nCaretColumn = 0;
    int m_nCaretX = 0, m_nCaretY = 0, m_nCaretHeight = 20;
    int m_nScaleNum = 1, m_nScaleDen = 1;
    double m_dCos = 1.0, m_dSin = 0.0;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    void LoadDatabaseText(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode);
    void LoadRuns(CArchive& ar, bool fromDatabase);
    // Stores the database reference of the text now in the buffer; clears the modified flag.
    void KeepReference(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode);
    void DrawFillBitmap(CDC* dc, const RECT& box, int transparency) const;
    void ShiftRule(UINT modifiers);
    void SplitRunAt(CStyle* run, int pos, int newLength);
    void AddLine(int start, int end, int* height);
    void MeasureRuns(ITextMeasurer& measurer, int from);
    // Where measuring may start again for this measurer: 0 for all, the length when nothing
    // changed since the last measuring.
    int MeasureRestart(ITextMeasurer& measurer);
    void BreakLines(int breakWidth);
    int RunIndex(const CStyle* run) const;

    std::unique_ptr<CTextArt> m_pTextArt;
    std::vector<WORD> m_chars;  // length + 1 entries, the last 0
    std::vector<int> m_x;       // length + 1 entries
    std::vector<int> m_heights; // length + 1 entries
    // The measured positions and heights before justification moves them, kept so that a
    // layout after no change, or after an edit, measures only what changed.
    std::vector<int> m_measuredX, m_measuredHeights;
    struct MeasureState {
        bool valid = false;
        std::uint64_t context = 0;
        int num = 0, den = 0;
        std::vector<std::pair<unsigned, unsigned>> runs; // serial, font generation
        std::vector<std::pair<unsigned, int>> runStartX; // serial, x of the run's first character
    } m_measured;
    static constexpr int kClean = 0x7FFFFFFF;
    int m_nDirtyFrom = 0; // first character changed since the last measuring, kClean: none
    int m_nLength = 0;
    int m_nCaret = 0;
    int m_nAnchor = -1;
    int m_nAngle = 0;
    std::vector<int> m_lineStarts, m_lineEnds, m_lineHeights;
    int m_nLines = 0;
    std::vector<std::unique_ptr<CStyle>> m_runs;
    int m_nAlignment = 0;
    bool m_bPlaceholder = false;
    // The loaded texture as a packed DIB (header, rows), held only during a texture draw.
    std::vector<BYTE> m_fillDib;
};
