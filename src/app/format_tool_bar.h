// The Format bar that takes the property palette's place when that cannot be played: the
// font name and size of the text object being edited, applied to it with an undo record, and
// following it while the user is not typing in the bar.
#pragma once

#include <string>
#include <wx/toolbar.h>

class CDrawText;
class CDrawView;
class wxComboBox;

// The combo boxes' ids.
enum : int { IDC_FORMAT_SIZE = 171, IDC_FORMAT_FONT = 172 };

class CFormatToolBar : public wxToolBar {
public:
    explicit CFormatToolBar(wxWindow* parent);

    // The text object the bar acts on (null: both combos disabled), and its view.
    void SetTarget(CDrawText* text, CDrawView* view);
    CDrawText* GetTarget() const { return m_pText; }
    // Reads the face and size at the text's caret into the combos.
    void SyncToObject();
    // The typed or chosen face and size go to the text, recorded for undo.
    void Apply();
    wxComboBox* FontCombo() const { return m_font; }
    wxComboBox* SizeCombo() const { return m_size; }

private:
    void FillFonts();
    void FillSizes();
    void OnIdle(wxIdleEvent& event);
    bool CheckSize();
    bool FocusInCombos() const;

    wxComboBox* m_font = nullptr; // children of the bar
    wxComboBox* m_size = nullptr;
    CDrawText* m_pText = nullptr;
    CDrawView* m_pView = nullptr;
    std::string m_lastValidSize;
};
