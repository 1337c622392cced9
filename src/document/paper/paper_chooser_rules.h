// What the paper chooser's buttons and options show for the selected tree item, and which
// file a new format goes to. No window code: the dialog applies the result.
#pragma once

#include <string>

struct PaperTreeTexts;

struct PaperChooserControls {
    bool newFromEnabled = false; // a new format made from the selected one
    bool editEnabled = false;
    bool deleteEnabled = false;
    bool okEnabled = false;
    bool duplexEnabled = false;
    bool duplexChecked = false;
    int orientation = -1; // 0 portrait, 1 landscape
};

// The controls for selectedId (0: a folder, a command item or nothing); duplexChecked and
// orientation are what the dialog shows now, initialId and initialOrientation what it opened
// with.
PaperChooserControls PaperChooserControlsFor(int selectedId, int initialId, int initialOrientation, bool admin,
                                             bool duplexChecked, int orientation);

// Custom ids can be edited and deleted by the user; in author mode every format can be edited
// and none deleted.
bool IsCustomPaperId(int id);

// The file a new or edited format is saved to: the standard file in author mode.
int PaperChooserFileKind(bool admin);

// What selecting a command item starts.
enum class PaperTreeCommand { None, NewCustom, NewPhoto };
PaperTreeCommand PaperTreeCommandOf(const std::string& label, const PaperTreeTexts& texts,
                                    const std::string& newPhotoText);
