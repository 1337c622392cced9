// One page of the contact sheet, laid out by its template: it copies the contact's fields into
// its controls, checks them, and writes them back. The rules are the model's (contact_sheet.h).
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_sheet.h"

#include <wx/panel.h>

class CAddressBook;
class CPictureBox;

class CContactPage : public wxPanel {
public:
    CContactPage(wxWindow* parent, ContactPage kind, CContact& contact, CAddressBook* book);
    ContactPage Kind() const { return m_kind; }

    // The first refused field, if any.
    SheetError Check() const;
    // Shows the refusal's message and puts the focus in its field.
    void ShowError(const SheetError& error);
    // Writes the page into the contact (Validate first).
    void Save();

private:
    SheetTexts ReadTexts() const;
    void Load();
    void OnMail(wxCommandEvent&);
    void OnWeb(wxCommandEvent&);
    void OnChoosePicture(wxCommandEvent&);
    void OnRemovePicture(wxCommandEvent&);

    ContactPage m_kind;
    CContact& m_contact;
    CAddressBook* m_book;
    CPictureBox* m_picture = nullptr;
};
