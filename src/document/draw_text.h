// The text object: a rich text buffer (style runs, merge fields, text art) laid out in the
// object's frame and edited in place.
#pragma once

#include "document/draw_obj.h"

#include <memory>
#include <string>

class CTextBuffer;
class ITextClipboard;

class CDrawText : public CDrawObj {
    DECLARE_SERIAL(CDrawText)

public:
    // For reading: the buffer comes from the record.
    CDrawText();
    explicit CDrawText(const RECT& rect);
    explicit CDrawText(const POINT frame[5]);
    ~CDrawText() override;

    CTextBuffer* GetTextBuffer() const { return m_pText.get(); }

    void Serialize(CArchive& ar) override;
    BOOL IsEditingContent() const override;
    void BeginContentEdit(int x, int y) override;
    BOOL DragContentEdit(int x, int y) override;
    BOOL OnChar(int ch) override;
    BOOL OnKeyDown(int vk) override;
    void Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
              BOOL mirrored) override;
    std::unique_ptr<CDrawObj> Clone(BOOL keepId) const override;
    BOOL IsText() const override { return TRUE; }
    void ExecuteCommand(int id, const char* value) override;
    void GetStyle(CFlashStyle* style) const override;
    virtual void SetEditing(BOOL editing);

    // Lays the text out for the frame and, for an unturned plain text that no longer fits,
    // makes the frame taller (repainting and marking the document modified). The editing
    // commands call it after each change; painting never changes the frame. TRUE when grown.
    BOOL FitFrameToText(IDrawObjView* view);

    // Thin forwards to the buffer.
    void SetTextureFill(BOOL on);
    void LoadTexture();
    int InsertFromDatabase(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode,
                           int language);
    int TypeChar(int ch);
    void EndEditing();
    int GetLineSpacing() const;
    void SetLineSpacing(int percent);
    int GetParagraphSpacing() const;
    void SetParagraphSpacing(int percent);
    int GetAlignment() const;
    void SetAlignment(int alignment);
    void ToggleStyleFlag(int which);
    int GetStyleFlag(int which) const;
    void SetTextColour(COLORREF colour);
    COLORREF GetTextColour() const;
    void CopyToClipboard(ITextClipboard& clipboard) const;
    void PasteFromClipboard(ITextClipboard& clipboard);
    BOOL HasSelection() const;
    BOOL HasFieldCodes(BOOL* recipient, BOOL* sender) const;
    // 0 typed text, 1 a text of the text database, 2 a quotation.
    int GetTextSource() const;
    // For a text of the text database its three category numbers and TRUE.
    BOOL GetDatabaseReference(int* c1, int* c2, int* c3) const;

private:
    void InitKind();

    std::unique_ptr<CTextBuffer> m_pText;
};
