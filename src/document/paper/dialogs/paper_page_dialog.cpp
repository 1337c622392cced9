/*
 * Runs a wizard page as a modal dialog and converts between its controls and the page's values.
 * Run calls the derived Load, shows the dialog and turns its end code into Ok, Back or Cancel. OK
 * goes through OnOk, which calls Read and then Check and ends the dialog only when both report
 * nothing. The field helpers skip a control that is not in the layout, and the reading ones keep
 * the first problem they meet.
 */
#include "document/paper/dialogs/paper_page_dialog.h"

#include "app/core/app_settings.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/paper_ids.h"
#include "resources/print_ids.h"
#include "ui/core/decimal_field.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxString PaperText(const std::string& cp1252)
{
    return wxString::FromUTF8(Cp1252ToUtf8(cp1252));
}

std::string PaperTextFrom(const wxString& text)
{
    return Utf8ToCp1252(text.utf8_string());
}

wxString PaperString(unsigned id)
{
    return PaperText(LoadResString(id));
}

namespace {

std::string ProblemText(const PaperPageProblem& problem)
{
    // The first "%d" takes low and the next takes high, so "%d to %d" with 1 and 20 reads "1 to
    // 20". A message without placeholders stays as it is.
    std::string text = LoadResString(problem.message);
    for (int value : {problem.low, problem.high})
        if (const auto at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    return text;
}

} // namespace

CPaperPageDialog::CPaperPageDialog(wxWindow* parent, unsigned templateId)
{
    // The layout is looked up by the template number written as text. If that fails, derived
    // constructors must bind nothing, which is why they ask IsLoaded first, and Run returns
    // Cancel.
    m_loaded = wxXmlResource::Get()->LoadDialog(&m_dialog, parent, wxString::Format("%u", templateId));
    if (!m_loaded)
        return;
    // The handler does not skip the event, so the default OK handling, which would close the
    // dialog, does not run and OnOk alone decides.
    m_dialog.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    m_dialog.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dialog.EndModal(IDC_PAPER_BACK); }, IDC_PAPER_BACK);
}

WizardPageEnd CPaperPageDialog::Run()
{
    if (!m_loaded)
        return WizardPageEnd::Cancel;
    // Load is virtual and so cannot be called from the base constructor. It comes before Fit
    // because it may hide controls or change labels.
    Load();
    m_dialog.Fit();
    m_dialog.CentreOnParent();
    const int result = m_dialog.ShowModal();
    if (result == wxID_OK)
        return WizardPageEnd::Ok;
    return result == IDC_PAPER_BACK ? WizardPageEnd::Back : WizardPageEnd::Cancel;
}

void CPaperPageDialog::OnOk()
{
    PaperPageProblem problem;
    // Fields that could be read are stored in the page even when another one is refused. Check is
    // left out then, as it would judge a mix of new and old values.
    Read(problem);
    if (!problem)
        problem = Check();
    if (problem) {
        AfxMessageBox(ProblemText(problem), MB_OK | MB_ICONERROR);
        if (wxWindow* field = m_dialog.FindWindow(problem.control))
            field->SetFocus();
        return;
    }
    m_dialog.EndModal(wxID_OK);
}

void CPaperPageDialog::ReadQuietly()
{
    PaperPageProblem ignored;
    Read(ignored);
}

void CPaperPageDialog::Show(int id, bool show)
{
    if (wxWindow* w = m_dialog.FindWindow(id))
        w->Show(show);
}

void CPaperPageDialog::Enable(int id, bool enable)
{
    if (wxWindow* w = m_dialog.FindWindow(id))
        w->Enable(enable);
}

void CPaperPageDialog::SetLength(int id, int tenthsMm)
{
    // ChangeValue: filling a field is no typing, and sends no text event.
    if (auto* field = Control<wxTextCtrl>(id))
        field->ChangeValue(PaperText(FormatLength(tenthsMm, FALSE)));
}

void CPaperPageDialog::ReadLength(int id, int& tenthsMm, PaperPageProblem& problem)
{
    auto* field = Control<wxTextCtrl>(id);
    if (!field)
        return;
    // The unit's name may follow the number.
    double shown = 0;
    // On an error tenthsMm keeps its old value. An earlier problem is not replaced, so the message
    // and the focus go to the first bad field in reading order.
    const UINT error = ReadDecimal(PaperTextFrom(field->GetValue()).substr(0, 100), &shown, TRUE);
    if (error == 0)
        tenthsMm = static_cast<int>(LengthToUnits(shown, FALSE));
    else if (!problem)
        problem = {error, id};
}

void CPaperPageDialog::SetNumber(int id, int value)
{
    if (auto* field = Control<wxTextCtrl>(id))
        field->ChangeValue(wxString::Format("%d", value));
}

void CPaperPageDialog::ReadNumber(int id, int& value, PaperPageProblem& problem)
{
    auto* field = Control<wxTextCtrl>(id);
    if (!field)
        return;
    const std::string text = PaperTextFrom(field->GetValue().Strip(wxString::both));
    double number = 0;
    const UINT error = ReadDecimal(text, &number, FALSE);
    // Only whole numbers pass: 2.5 becomes 2 when cast, differs, and is reported as no number. The
    // empty text is refused as well, whatever ReadDecimal says of it.
    if (error == 0 && !text.empty() && number == static_cast<int>(number))
        value = static_cast<int>(number);
    else if (!problem)
        problem = {error != 0 ? error : static_cast<UINT>(IDS_DECIMAL_NOT_A_NUMBER), id};
}

void CPaperPageDialog::SetText(int id, const std::string& text)
{
    if (auto* field = Control<wxTextCtrl>(id))
        field->ChangeValue(PaperText(text));
}

std::string CPaperPageDialog::GetText(int id)
{
    auto* field = Control<wxTextCtrl>(id);
    return field ? PaperTextFrom(field->GetValue()) : std::string();
}

void CPaperPageDialog::SetChecked(int id, bool checked)
{
    // The id may belong to a check box or a radio button, so both are tried; IsChecked does the
    // same and gives false when neither is there.
    if (auto* box = Control<wxCheckBox>(id))
        box->SetValue(checked);
    else if (auto* radio = Control<wxRadioButton>(id))
        radio->SetValue(checked);
}

bool CPaperPageDialog::IsChecked(int id)
{
    if (auto* box = Control<wxCheckBox>(id))
        return box->GetValue();
    auto* radio = Control<wxRadioButton>(id);
    return radio && radio->GetValue();
}

void CPaperPageDialog::SetUnitLabel()
{
    if (auto* unit = Control<wxStaticText>(IDC_PAPER_UNIT))
        unit->SetLabel(PaperString(g_bInch ? IDS_PAPER_UNIT_INCH : IDS_PAPER_UNIT_CM));
}
