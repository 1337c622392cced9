// What both contact wizards need of wx: the model's Windows-1252 text at the window edge, the
// pages and controls of a wizard loaded from the resource library by id, and their showing.
#pragma once

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"

#include <initializer_list>
#include <string>
#include <wx/listbox.h>
#include <wx/wizard.h>

inline wxString ToWxText(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }
inline std::string FromWxText(const wxString& text) { return Utf8ToCp1252(text.utf8_string()); }
inline wxString WizardString(unsigned id) { return ToWxText(LoadResString(id)); }

// Loads the wizard named in the layouts and finds its five pages by id, sized to the largest;
// null, with pages cleared, when the resource library lacks the wizard or one of its pages.
wxWizard* LoadWizard(wxWindow* parent, const char* name, const unsigned (&pageIds)[5], wxWizardPageSimple* (&pages)[5]);

// A control of a page by id, or null.
template <class T> T* PageControl(wxWindow* page, int id)
{
    return page ? dynamic_cast<T*>(page->FindWindow(id)) : nullptr;
}

// Shows or hides the page's controls of those ids.
void ShowControls(wxWindow* page, std::initializer_list<int> ids, bool show);
// Sets the text of a page's static text.
void SetControlText(wxWindow* page, int id, const wxString& text);
// The list's items: the labels of the string ids.
void FillWithLabels(wxListBox* list, const std::vector<int>& ids);

// The path chosen in the file dialog, or empty when cancelled. filterId names a filter text of
// the resource library ("name|*.ext|...").
wxString ChooseFile(wxWindow* parent, unsigned filterId, const wxString& defaultExtension, const wxString& current, bool save);
