// Asks whether exported pages are to be sent by mail (choice 0) or saved to files (choice 1).
#pragma once

class wxWindow;

class CDlgSaveOrSend {
public:
    explicit CDlgSaveOrSend(wxWindow* parent) : m_parent(parent) {}
    // The caption: string 3746 when set, else 3747. Set before DoModal.
    bool m_bExport = false;
    // 0 send, 1 save; read after OK.
    int m_nChoice = 0;
    // wxID_OK or wxID_CANCEL.
    int DoModal();

private:
    wxWindow* m_parent;
};
