#include "addressbook/dialogs/wizard_support.h"

#include "resources/app_ids.h"
#include "resources/contact_wizard_ids.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

wxWizard* LoadWizard(wxWindow* parent, const char* name, const unsigned (&pageIds)[5], wxWizardPageSimple* (&pages)[5])
{
    auto* wizard = new wxWizard;
    if (!wxXmlResource::Get()->LoadObject(wizard, parent, name, "wxWizard")) {
        delete wizard;
        return nullptr;
    }
    bool complete = true;
    for (int i = 0; i < 5; ++i) {
        pages[i] = dynamic_cast<wxWizardPageSimple*>(wizard->FindWindow(static_cast<int>(pageIds[i])));
        complete = complete && pages[i];
    }
    if (!complete) {
        std::fill(std::begin(pages), std::end(pages), nullptr);
        wizard->Destroy();
        return nullptr;
    }
    // Every page goes into the page area: the wizard takes the size of the largest, and the
    // area, which counts as hidden when none of its pages is shown, keeps its place when the
    // pages change.
    for (wxWizardPageSimple* page : pages)
        wizard->GetPageAreaSizer()->Add(page);
    // The toolkit names its buttons in English; the program speaks French.
    for (auto [id, text] : {std::pair<int, unsigned>{wxID_BACKWARD, IDS_WIZARD_BACK}, std::pair<int, unsigned>{wxID_CANCEL, IDS_CANCEL_BUTTON}})
        if (wxWindow* button = wizard->FindWindow(id)) {
            button->SetLabel(WizardString(text));
            button->SetInitialSize(); // sized again for the longer French name
        }
    // The wizard names its forward button itself at each page: the name is put back at idle.
    wizard->Bind(
        wxEVT_UPDATE_UI,
        [wizard](wxUpdateUIEvent& event) {
            if (wxWizardPage* page = wizard->GetCurrentPage())
                event.SetText(WizardString(wizard->HasNextPage(page) ? IDS_WIZARD_NEXT : IDS_WIZARD_FINISH));
        },
        wxID_FORWARD);
    return wizard;
}

void ShowControls(wxWindow* page, std::initializer_list<int> ids, bool show)
{
    if (!page)
        return;
    for (int id : ids)
        if (wxWindow* w = page->FindWindow(id))
            w->Show(show);
    page->Layout();
}

void SetControlText(wxWindow* page, int id, const wxString& text)
{
    if (auto* label = PageControl<wxStaticText>(page, id)) {
        label->SetLabel(text);
        // Wrapped again for the new text, to the page's width.
        label->Wrap(page->GetClientSize().x > 40 ? page->GetClientSize().x - 20 : 440);
    }
}

void FillWithLabels(wxListBox* list, const std::vector<int>& ids)
{
    if (!list)
        return;
    list->Clear();
    for (int id : ids)
        list->Append(WizardString(static_cast<unsigned>(id)));
}

wxString ChooseFile(wxWindow* parent, unsigned filterId, const wxString& defaultExtension, const wxString& current, bool save)
{
    const wxFileName name(current);
    wxFileDialog dialog(parent, wxFileSelectorPromptStr, name.GetPath(), name.GetFullName(), WizardString(filterId),
                        save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    if (dialog.ShowModal() != wxID_OK)
        return {};
    wxFileName chosen(dialog.GetPath());
    if (save && !chosen.HasExt())
        chosen.SetExt(defaultExtension);
    return chosen.GetFullPath();
}
