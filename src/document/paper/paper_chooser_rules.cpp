/*
 * Works out which controls of the paper chooser are usable for a selection, and which command a
 * tree label stands for. The results depend on the arguments and, for a selected paper, on its
 * loaded format.
 */
#include "document/paper/paper_chooser_rules.h"

#include "document/paper/paper_tree.h"
#include "document/paper/papier.h"

bool IsCustomPaperId(int id)
{
    // Both ends belong to the range; 5999 is no custom id.
    return id >= 5000 && id <= 5998;
}

int PaperChooserFileKind(bool admin)
{
    return admin ? PAPER_FILE_STANDARD : PAPER_FILE_CUSTOM;
}

PaperChooserControls PaperChooserControlsFor(int selectedId, int initialId, int initialOrientation, bool admin,
                                             bool duplexChecked, int orientation)
{
    PaperChooserControls c;
    c.newFromEnabled = selectedId != 0;
    c.okEnabled = selectedId != 0;
    if (admin) {
        // An administrator may edit whatever is selected but not delete; others may do both, for
        // custom papers only.
        c.editEnabled = selectedId != 0;
        c.deleteEnabled = false;
    } else {
        c.editEnabled = c.deleteEnabled = IsCustomPaperId(selectedId);
    }
    c.duplexChecked = duplexChecked;
    c.orientation = orientation;
    if (selectedId == 0)
        return c;
    CPapier format;
    format.Load(selectedId, FALSE);
    c.duplexEnabled = format.RV != 0;
    if (!format.RV)
        c.duplexChecked = false;
    // Another paper brings its own orientation, while going back to the initial one restores what
    // was set at the start. The orientation passed in therefore counts only when nothing is
    // selected.
    c.orientation = selectedId != initialId ? (format.Landscape ? 1 : 0) : initialOrientation;
    return c;
}

PaperTreeCommand PaperTreeCommandOf(const std::string& label, const PaperTreeTexts& texts,
                                    const std::string& newPhotoText)
{
    // The empty checks keep an empty label from matching a text that is not there.
    if (!texts.newFormat.empty() && label == texts.newFormat)
        return PaperTreeCommand::NewCustom;
    if (!newPhotoText.empty() && label == newPhotoText)
        return PaperTreeCommand::NewPhoto;
    return PaperTreeCommand::None;
}
