// The margins of a printed list (template 192), shown in the user's unit with two decimals.
// With the show flag clear the dialog confirms itself at once, as it is shown.
#pragma once

#include "platform/core/wintypes.h"

#include <functional>

class wxWindow;

class CDlgMargins {
public:
    // wxID_OK or wxID_CANCEL.
    int DoModal(wxWindow* parent);

    BOOL m_bShow = FALSE;
    double m_dTop = 15, m_dLeft = 8, m_dRight = 8, m_dBottom = 15;
    // The printer setup button (249).
    std::function<void()> m_onPrintSetup;
};
