/*
 * Puts three pages on one contact and handles OK for them together. The pages hold the contact by
 * reference, so it must live as long as the sheet.
 */
#include "addressbook/dialogs/contact_sheet_dialog.h"

#include "addressbook/dialogs/contact_page.h"
#include "addressbook/dialogs/dialog_support.h"

#include <wx/bookctrl.h>

CContactSheet::CContactSheet(wxWindow* parent, CContact& contact, CAddressBook* book, UINT titleId)
    : m_contact(contact), m_book(book)
{
    // The window must exist before GetBookCtrl and the buttons, and LayoutDialog comes after the
    // pages so that the size fits them.
    Create(parent, wxID_ANY, ResText(titleId));
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book_ = GetBookCtrl();
    const struct {
        ContactPage kind;
        const char* label;
    } pages[] = {{ContactPage::Private, "Priv\xC3\xA9"}, {ContactPage::Professional, "Professionnel"}, {ContactPage::Personal, "Personnel"}};
    // The book control is each page's parent and deletes it.
    for (const auto& p : pages)
        book_->AddPage(new CContactPage(book_, p.kind, contact, book), wxString::FromUTF8(p.label));
    LayoutDialog();
    Bind(wxEVT_BUTTON, &CContactSheet::OnOK, this, wxID_OK);
}

CContactPage* CContactSheet::Page(int index) const
{
    return dynamic_cast<CContactPage*>(GetBookCtrl()->GetPage(static_cast<size_t>(index)));
}

void CContactSheet::OnOK(wxCommandEvent&)
{
    wxBookCtrlBase* book = GetBookCtrl();
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        CContactPage* page = Page(static_cast<int>(i));
        if (!page)
            continue;
        if (const SheetError error = page->Check()) {
            // The page is brought forward first, as a field on a hidden page cannot take the
            // focus.
            book->SetSelection(i);
            page->ShowError(error);
            return;
        }
    }
    // A second loop, so that a refusal on page 1 does not leave page 0 already written.
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (CContactPage* page = Page(static_cast<int>(i)))
            page->Save();
    EndModal(wxID_OK);
}

bool RunContactSheet(wxWindow* parent, CContact& contact, CAddressBook* book, UINT titleId)
{
    CContactSheet sheet(parent, contact, book, titleId);
    return sheet.ShowModal() == wxID_OK;
}
