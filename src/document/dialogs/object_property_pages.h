// The pages of the object-properties sheet as wx panels of the resource library's layouts:
// each shows its part of the sheet's values, follows the page's rules while the sheet is open
// and takes the values back on OK. Texts the program sets never count as the user's typing.
#pragma once

#include "document/object_property_sheet.h"

#include <memory>
#include <wx/string.h>

class wxBookCtrlBase;
class wxPanel;

class CObjectPropertyPage {
public:
    virtual ~CObjectPropertyPage() = default;
    // The page's panel in book (made once); nullptr when its layout is missing.
    wxPanel* Create(wxBookCtrlBase* book);
    wxPanel* Panel() const { return m_panel; }
    const wxString& Title() const { return m_title; }
    // OK: the values from the controls; false, with the user told, when a field is refused.
    virtual bool Save() { return true; }

protected:
    CObjectPropertyPage(unsigned templateId, unsigned titleId) : m_templateId(templateId), m_titleId(titleId) {}
    // The controls from the values, once the panel exists.
    virtual void Load() = 0;
    wxPanel* m_panel = nullptr;

private:
    unsigned m_templateId;
    unsigned m_titleId;
    wxString m_title;
};

std::unique_ptr<CObjectPropertyPage> MakeFillPage(CFillPageValues& values);
std::unique_ptr<CObjectPropertyPage> MakeShadowPage(CShadowPageValues& values);
std::unique_ptr<CObjectPropertyPage> MakeSizePage(CSizePageValues& values);
std::unique_ptr<CObjectPropertyPage> MakeTransparencyPage(int& value);
std::unique_ptr<CObjectPropertyPage> MakeFrameShapePage(CShapePageValues& values);
std::unique_ptr<CObjectPropertyPage> MakeMirrorPage(CFlipValues& values);
