#include "document/paper/dialogs/paper_wizard_dialogs.h"

// Each showing makes its dialog anew from the page's values, which the wizard keeps between
// showings.
WizardPageEnd CWxPaperWizardPages::ShowType(int& type)
{
    return CDlgPaperType(m_parent, type).Run();
}

WizardPageEnd CWxPaperWizardPages::ShowFreeFormat(PaperFreeFormatPage& page)
{
    return CDlgPaperFormat(m_parent, page).Run();
}

WizardPageEnd CWxPaperWizardPages::ShowZone(PaperZonePage& page)
{
    return CDlgPaperZone(m_parent, page).Run();
}

WizardPageEnd CWxPaperWizardPages::ShowDisc(PaperDiscPage& page)
{
    return CDlgPaperElements(m_parent, page).Run();
}

WizardPageEnd CWxPaperWizardPages::ShowNames(PaperNamesPage& page)
{
    return CDlgPaperNames(m_parent, page).Run();
}
