/*
 * Moves one contact's data between the contact and the controls of one page, whose kind picks the
 * template, the fields and the picture. The constructor builds the controls and loads them; from
 * then on edits live in the controls and the picture box until Save writes them back. Save tests
 * nothing itself, so Check has to pass first, as OnMail does before it composes a message. The
 * contact is held by reference and must outlive the page.
 */
#include "addressbook/dialogs/contact_page.h"

#include "addressbook/contact_dates.h"
#include "addressbook/dialogs/contact_desktop.h"
#include "addressbook/dialogs/dialog_support.h"
#include "addressbook/dialogs/picture_box.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_dialog_ids.h"
#include "resources/app_ids.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The ids of controls handled one by one here. The text fields are not among them: their ids come
// from SheetFields and LoadSheetTexts.
enum : int {
    IDC_MAIL_BUTTON = 279, IDC_WEB_BUTTON = 1024, IDC_PICTURE = 249, IDC_CHOOSE_PICTURE = 1004, IDC_REMOVE_PICTURE = 505,
    IDC_HEADING = 1045, IDC_QUALITE = 1005, IDC_TITRE = 1006,
    IDC_BIRTH = 1050, IDC_NAME_DAY = 1051, IDC_REMIND_BIRTH = 1048, IDC_REMIND_NAME_DAY = 1049, IDC_CHILDREN = 589,
};

unsigned TemplateOf(ContactPage kind)
{
    switch (kind) {
    case ContactPage::Private: return IDD_CONTACT_PRIVATE;
    case ContactPage::Professional: return IDD_CONTACT_PROFESSIONAL;
    // Personal leaves the switch for the last return, which also gives any other value a template.
    case ContactPage::Personal: break;
    }
    return IDD_CONTACT_PERSONAL;
}

// Reads an edit or a combo box alike. A missing control, or one of another type, reads as empty
// text.
wxString ControlText(const wxWindow* page, int id)
{
    wxWindow* control = page->FindWindow(id);
    if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        return text->GetValue();
    if (auto* combo = dynamic_cast<wxComboBox*>(control))
        return combo->GetValue();
    return {};
}

void SetControlText(wxWindow* page, int id, const wxString& value)
{
    // ChangeValue sets the text without sending a text event, so loading does not look like
    // typing.
    if (auto* text = Control<wxTextCtrl>(page, id))
        text->ChangeValue(value);
    else if (auto* combo = Control<wxComboBox>(page, id))
        combo->SetValue(value);
}

wxDateTime ToWxDate(const COleDateTime& d)
{
    // An invalid wxDateTime stands for no date, and FromWxDate turns it back into NoDate.
    if (d.GetStatus() != COleDateTime::valid || IsNoDate(d))
        return wxDefaultDateTime;
    // COleDateTime counts months from 1 and wxDateTime from 0: March is 3 there and 2 here.
    // FromWxDate adds the 1 again.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d.GetDay()), static_cast<wxDateTime::Month>(d.GetMonth() - 1), d.GetYear());
}

COleDateTime FromWxDate(const wxDateTime& d)
{
    if (!d.IsValid())
        return NoDate();
    return COleDateTime(d.GetYear(), d.GetMonth() + 1, d.GetDay());
}

} // namespace

CContactPage::CContactPage(wxWindow* parent, ContactPage kind, CContact& contact, CAddressBook* book)
    : m_kind(kind), m_contact(contact), m_book(book)
{
    // The layout comes first, as the picture box, the combo lists and Load all look up controls
    // that it creates.
    LoadPanelLayout(*this, parent, TemplateOf(kind));
    if (kind != ContactPage::Private)
        m_picture = AttachPictureBox(this, IDC_PICTURE);
    // The choices are in the combo boxes before Load sets their values. Both bounds are inclusive:
    // three entries for IDC_QUALITE and two for IDC_TITRE.
    if (kind == ContactPage::Private) {
        if (auto* qualite = Control<wxComboBox>(this, IDC_QUALITE))
            for (UINT id = IDS_QUALITE_FIRST; id <= IDS_QUALITE_FIRST + 2; ++id)
                qualite->Append(ResText(id));
        if (auto* titre = Control<wxComboBox>(this, IDC_TITRE))
            for (UINT id = IDS_TITRE_FIRST; id <= IDS_TITRE_FIRST + 1; ++id)
                titre->Append(ResText(id));
    }
    Load();
    // The four handlers are bound whatever the kind; a page without one of these buttons never
    // gets its event.
    Bind(wxEVT_BUTTON, &CContactPage::OnMail, this, IDC_MAIL_BUTTON);
    Bind(wxEVT_BUTTON, &CContactPage::OnWeb, this, IDC_WEB_BUTTON);
    Bind(wxEVT_BUTTON, &CContactPage::OnChoosePicture, this, IDC_CHOOSE_PICTURE);
    Bind(wxEVT_BUTTON, &CContactPage::OnRemovePicture, this, IDC_REMOVE_PICTURE);
}

void CContactPage::Load()
{
    for (const auto& [id, text] : LoadSheetTexts(m_kind, m_contact))
        SetControlText(this, id, Wx1252(text));
    if (auto* heading = Control<wxStaticText>(this, IDC_HEADING))
        heading->SetLabel(Wx1252(SheetHeading(m_contact)));
    // The same box shows the logo on the professional page and the photo on the personal one. Save
    // makes the same split, so the two must change together.
    if (m_kind == ContactPage::Professional && m_picture)
        m_picture->SetBytes(m_contact.GetLogo());
    if (m_kind != ContactPage::Personal)
        return;
    const ContactPersonal p = m_contact.GetPersonal();
    if (auto* birth = Control<wxDatePickerCtrl>(this, IDC_BIRTH))
        birth->SetValue(ToWxDate(p.datenaissance));
    if (auto* nameDay = Control<wxDatePickerCtrl>(this, IDC_NAME_DAY))
        nameDay->SetValue(ToWxDate(p.datefete));
    if (auto* check = Control<wxCheckBox>(this, IDC_REMIND_BIRTH))
        check->SetValue(p.rappelnaissance != 0);
    if (auto* check = Control<wxCheckBox>(this, IDC_REMIND_NAME_DAY))
        check->SetValue(p.rappelfete != 0);
    if (auto* children = Control<wxSpinCtrl>(this, IDC_CHILDREN))
        children->SetValue(SheetChildrenCount(p.nombreEnfants));
    if (m_picture)
        m_picture->SetBytes(m_contact.GetPhoto());
}

// Collects the text of each field of this kind, keyed by control id and converted to Windows-1252.
// Check and Save both use it, so they see the same text as long as the user edits nothing in
// between.
SheetTexts CContactPage::ReadTexts() const
{
    SheetTexts texts;
    for (const SheetField& f : SheetFields(m_kind))
        texts[f.control] = From1252(ControlText(this, f.control));
    return texts;
}

SheetError CContactPage::Check() const { return CheckSheetTexts(m_kind, ReadTexts()); }

void CContactPage::ShowError(const SheetError& error)
{
    // The focus is set after the message is closed, since a closing modal box gives the focus back
    // to the window that had it.
    AfxMessageBox(error.message, MB_OK | (error.stop ? MB_ICONSTOP : MB_ICONEXCLAMATION));
    if (wxWindow* field = FindWindow(error.control))
        field->SetFocus();
}

void CContactPage::Save()
{
    SaveSheetTexts(m_kind, ReadTexts(), m_contact, m_book, CurrentDateTime());
    if (m_kind == ContactPage::Professional && m_picture) {
        m_contact.SetLogo(m_picture->GetBytes());
    } else if (m_kind == ContactPage::Personal) {
        // Save starts from the contact's present record, so members without a control on this page
        // go back unchanged. Each control found then overwrites its own member.
        ContactPersonal p = m_contact.GetPersonal();
        if (auto* birth = Control<wxDatePickerCtrl>(this, IDC_BIRTH))
            p.datenaissance = FromWxDate(birth->GetValue());
        if (auto* nameDay = Control<wxDatePickerCtrl>(this, IDC_NAME_DAY))
            p.datefete = FromWxDate(nameDay->GetValue());
        if (auto* check = Control<wxCheckBox>(this, IDC_REMIND_BIRTH))
            p.rappelnaissance = check->GetValue() ? 1 : 0;
        if (auto* check = Control<wxCheckBox>(this, IDC_REMIND_NAME_DAY))
            p.rappelfete = check->GetValue() ? 1 : 0;
        if (auto* children = Control<wxSpinCtrl>(this, IDC_CHILDREN))
            p.nombreEnfants = children->GetValue();
        m_contact.SetPersonal(p);
        if (m_picture)
            m_contact.SetPhoto(m_picture->GetBytes());
    }
}

void CContactPage::OnMail(wxCommandEvent&)
{
    // The page's data is saved first, so that the message goes to the address as checked.
    if (const SheetError error = Check()) {
        ShowError(error);
        return;
    }
    // Only this page is checked and written; edits on the other pages stay in their controls.
    Save();
    const std::string name = m_contact.GetPrenom() + " " + m_contact.GetNom();
    // The private page writes to the GetMail address and the other kinds to GetSmail.
    ComposeMailTo(name, m_kind == ContactPage::Private ? m_contact.GetMail() : m_contact.GetSmail(), "");
}

void CContactPage::OnWeb(wxCommandEvent&)
{
    const int id = m_kind == ContactPage::Private ? 1016 : 1021;
    // The address is taken from the control and not from the contact, so an edit not yet saved is
    // the one opened.
    OpenContactWebSite(From1252(ControlText(this, id)));
}

void CContactPage::OnChoosePicture(wxCommandEvent&)
{
    // The program's picture filter, with JPEG first.
    wxFileDialog dialog(this, wxEmptyString, wxEmptyString, "*.jpg", ResText(IDS_PICTURE_FILTER), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK || !m_picture)
        return;
    std::vector<BYTE> bytes;
    // A file that is no picture would only draw nothing: the picture in place stays.
    if (!ReadFileBytes(dialog.GetPath(), bytes) || !IsPictureData(bytes)) {
        std::string text = LoadResString(IDS_NOT_A_PICTURE);
        // The path replaces the two characters of the placeholder as plain text, so a percent sign
        // in a file name has no effect. A message without a placeholder is shown as it is.
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, From1252(dialog.GetPath()));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Only the box changes here; the contact gets the picture at Save.
    m_picture->SetBytes(bytes);
}

void CContactPage::OnRemovePicture(wxCommandEvent&)
{
    // Empties the box alone. The contact keeps its picture until Save.
    if (m_picture)
        m_picture->SetBytes({});
}
