// What every paper dialog shares: its layout from the resource library, its controls by id,
// length and number fields, and an OK that ends the dialog only once its values are read and
// accepted. Typing is parsed silently (for the previews); a refused value is told on OK, and
// the dialog stays open with that field focused.
#pragma once

#include "document/paper/paper_wizard.h"

#include <string>
#include <wx/dialog.h>

class wxWindow;

// Windows-1252 text of the model to and from the dialogs.
wxString PaperText(const std::string& cp1252);
std::string PaperTextFrom(const wxString& text);
// A string of the resource library.
wxString PaperString(unsigned id);

class CPaperPageDialog {
public:
    CPaperPageDialog(wxWindow* parent, unsigned templateId);
    virtual ~CPaperPageDialog() = default;
    CPaperPageDialog(const CPaperPageDialog&) = delete;
    CPaperPageDialog& operator=(const CPaperPageDialog&) = delete;

    // Shows the dialog modally: OK, Cancel or its Back button.
    WizardPageEnd Run();
    wxDialog& Dialog() { return m_dialog; }
    bool IsLoaded() const { return m_loaded; }

protected:
    // The page's values into the controls, before the dialog shows.
    virtual void Load() = 0;
    // The controls into the page's values; a field that is no number is reported through
    // problem. Called for OK (report set) and silently while typing (report clear).
    virtual void Read(PaperPageProblem& problem) = 0;
    // The page's own range checks, once every field could be read.
    virtual PaperPageProblem Check() { return {}; }

    template <class T>
    T* Control(int id)
    {
        return dynamic_cast<T*>(m_dialog.FindWindow(id));
    }
    void Show(int id, bool show);
    void Enable(int id, bool enable);

    void SetLength(int id, int tenthsMm);
    void ReadLength(int id, int& tenthsMm, PaperPageProblem& problem);
    void SetNumber(int id, int value);
    void ReadNumber(int id, int& value, PaperPageProblem& problem);
    void SetText(int id, const std::string& text);
    std::string GetText(int id);
    void SetChecked(int id, bool checked);
    bool IsChecked(int id);
    // The unit label (654) of the pages with lengths.
    void SetUnitLabel();
    // Reads the values silently, for a preview that follows the typing.
    void ReadQuietly();

private:
    void OnOk();

    wxDialog m_dialog;
    bool m_loaded = false;
};
