// The preview's options bar (templates 154 and 243): copies of each compatible drawing (three
// rows and a scroll bar over them), the start slot, mirror, slot outlines and bleed. Every
// change goes into the open-document set at once and the preview is drawn again.
#pragma once

#include <functional>
#include <wx/panel.h>

class COpenDocSet;
class wxCommandEvent;
class wxScrollEvent;

class CDlgBarPrint : public wxPanel {
public:
    static constexpr int kRows = 3;
    static constexpr int kMaxDocuments = 22;

    // Loads the bar's template into parent; false when it cannot be made.
    bool Create(wxWindow* parent, int templateId, COpenDocSet* set, std::function<void()> changed);
    void UpdateCopies();

    int GetFirstRow() const { return m_nFirstRow; }
    int GetDocumentCount() const { return m_nDocCount; }
    // Scroll bar steps of the rows, as its line and page commands give them.
    void ScrollRows(int delta);
    // The bleed slider's steps; dragging without release changes nothing.
    void StepBleed(int delta);

private:
    void OnCopiesChanged(int row);
    void OnStartSlotChanged();
    void OnBleedScroll(wxScrollEvent& e);
    void PaintThumbnail(int row);
    void Changed();

    int m_nFirstRow = 0;
    int m_docList[kMaxDocuments] = {};
    int m_nDocCount = 0;
    COpenDocSet* m_pSet = nullptr;
    std::function<void()> m_changed;
    bool m_updating = false;
};
