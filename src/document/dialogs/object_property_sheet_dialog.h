// The object-properties sheet on the screen: a property sheet of the pages the object asked
// for, over the parent window given. The application installs it at start-up.
#pragma once

#include "document/object_property_sheet.h"

#include <functional>

class wxWindow;

class CObjectPropertySheetDialog : public IObjectPropertySheet {
public:
    // parent gives the window the sheet is shown over (may be null); inch the size page's unit.
    CObjectPropertySheetDialog(std::function<wxWindow*()> parent, std::function<bool()> inch);
    bool Run(CObjectPropertySheet& sheet) override;
    bool InInches() const override { return m_inch && m_inch(); }

private:
    std::function<wxWindow*()> m_parent;
    std::function<bool()> m_inch;
};
