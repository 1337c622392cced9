// The system colour dialog for the drawing objects' and the defaults' colour commands.
#pragma once

#include "document/colour_dialog.h"

class wxWindow;

class CWxColourDialog : public IColourDialog {
public:
    explicit CWxColourDialog(wxWindow* parent) : m_parent(parent) {}
    bool Choose(COLORREF* colour) override;

private:
    wxWindow* m_parent; // not owned
};
