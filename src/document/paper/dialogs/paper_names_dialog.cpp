/*
 * Moves five texts between the page and its fields, converting between Windows-1252 and the
 * dialog's text on the way. Load fills the fields before it hides some of them, and Read takes
 * back hidden ones too, so their values pass through a showing unchanged.
 */
#include "document/paper/dialogs/paper_wizard_dialogs.h"

#include "resources/paper_ids.h"

CDlgPaperNames::CDlgPaperNames(wxWindow* parent, PaperNamesPage& page)
    : CPaperPageDialog(parent, IDD_PAPER_NAMES), m_page(page)
{
}

void CDlgPaperNames::Load()
{
    SetText(IDC_PAPER_NOM, m_page.nom);
    SetText(IDC_PAPER_NOMREF, m_page.nomref);
    SetText(IDC_PAPER_CAT, m_page.cat);
    SetText(IDC_PAPER_EDITEUR, m_page.editeur);
    SetText(IDC_PAPER_PRODUITS, m_page.produits);
    // Custom and photo formats carry only a name and a reference.
    if (!m_page.ShowsAllTexts())
        for (int id : {IDC_PAPER_CAT, IDC_PAPER_EDITEUR, IDC_PAPER_PRODUITS, IDC_PAPER_CAT_LABEL,
                       IDC_PAPER_EDITEUR_LABEL, IDC_PAPER_PRODUITS_LABEL})
            Show(id, false);
}

// The parameter is unnamed because free text has nothing to parse; with no Check of its own
// either, this page does not hold back OK.
void CDlgPaperNames::Read(PaperPageProblem&)
{
    m_page.nom = GetText(IDC_PAPER_NOM);
    m_page.nomref = GetText(IDC_PAPER_NOMREF);
    m_page.cat = GetText(IDC_PAPER_CAT);
    m_page.editeur = GetText(IDC_PAPER_EDITEUR);
    m_page.produits = GetText(IDC_PAPER_PRODUITS);
}
