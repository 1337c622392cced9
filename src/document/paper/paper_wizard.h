// The paper wizard's chain of pages: the document type, the free-format sheet, the disc page
// or each zone's page, and the names; then the format is saved. The pages themselves are
// shown by the caller through IPaperWizardPages (dialogs in the program, scripts in tests).
#pragma once

#include "document/paper/paper_wizard_pages.h"
#include "platform/core/wintypes.h"

class CPapier;

// How a page ended: its OK, its Cancel or its Back button.
enum class WizardPageEnd { Ok, Cancel, Back };

class IPaperWizardPages {
public:
    virtual ~IPaperWizardPages() = default;
    // Each page shows the values it is given and, on OK, leaves the user's values there.
    virtual WizardPageEnd ShowType(int& type) = 0;
    virtual WizardPageEnd ShowFreeFormat(PaperFreeFormatPage& page) = 0;
    virtual WizardPageEnd ShowZone(PaperZonePage& page) = 0;
    virtual WizardPageEnd ShowDisc(PaperDiscPage& page) = 0;
    virtual WizardPageEnd ShowNames(PaperNamesPage& page) = 0;
};

// What a document type forces on the format when the type page ends with OK.
void ApplyPaperType(CPapier& paper, int type);

// Runs the pages over paper; TRUE when the names page ended with OK and the format was saved
// (under a new id of the file of fileKind when makeNew, else under its own id).
BOOL RunPaperWizard(CPapier* paper, BOOL makeNew, int fileKind, BOOL askType, IPaperWizardPages& pages);

// Saves paper, under a new id of the file of fileKind when makeNew. Every write is checked: a
// failure is told to the user, lists no new id and leaves paper's id as it was.
BOOL SavePaperFormat(CPapier& paper, BOOL makeNew, int fileKind);

// The chooser's new, edit and new-from: a format made from sourceId (0: from the type page
// on) and saved by the wizard. TRUE when one was saved.
BOOL EditPaperFormat(BOOL makeNew, int sourceId, int fileKind, IPaperWizardPages& pages);
