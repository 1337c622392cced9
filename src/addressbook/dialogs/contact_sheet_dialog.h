// The contact sheet: a property sheet of three pages (private, professional, personal) on one
// contact. OK checks every page (the first refused field gets the focus and its message) and
// only then writes the pages back into the contact; Cancel leaves the contact as it was.
#pragma once

#include "addressbook/contact.h"

#include <wx/propdlg.h>

class CAddressBook;
class CContactPage;

class CContactSheet : public wxPropertySheetDialog {
public:
    // book looks up name days (may be null); titleId is the sheet's caption.
    CContactSheet(wxWindow* parent, CContact& contact, CAddressBook* book, UINT titleId);
    CContactPage* Page(int index) const;

private:
    void OnOK(wxCommandEvent&);

    CContact& m_contact;
    CAddressBook* m_book;
};

// Runs the sheet modally; true when it ended with OK (the contact then holds the pages' data).
bool RunContactSheet(wxWindow* parent, CContact& contact, CAddressBook* book, UINT titleId);
