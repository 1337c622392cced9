// The dialog of a picture's recorded operations: one entry per record, selected while the
// record is on; OK switches each record on or off as its entry is.
#pragma once

#include <wx/dialog.h>

class CImageOpList;
class wxListBox;

class CDlgImageOperations : public wxDialog {
public:
    CDlgImageOperations(wxWindow* parent, CImageOpList& list);
    // True (the records switched) on OK, false on Cancel.
    bool Run();

private:
    CImageOpList& m_list;
    wxListBox* m_box = nullptr;
};
