// The dialogs of the object and text commands: the rotation angle, the spacing percentage and
// the merge-field code. The application installs the windows; a dialog it does not have
// answers as cancelled, and the command then changes nothing.
#pragma once

class IEditDialogs {
public:
    virtual ~IEditDialogs() = default;
    // The angle in whole degrees, 0 to 360, shown first as angle; true with the new angle when
    // confirmed.
    virtual bool ChooseRotation(int& angle) { return false; }
    // mode 0: line spacing, 1: spacing after a paragraph; value in percent, 20 to 500.
    virtual bool ChoosePercent(int mode, int& value) { return false; }
    // A merge field's code to type at the caret.
    virtual bool ChooseFieldCode(int& code) { return false; }
};

IEditDialogs& EditDialogs();
// Installs dialogs (not owned; nullptr: all cancelled) and returns the previous one.
IEditDialogs* SetEditDialogs(IEditDialogs* dialogs);

// The rotation dialog's first angle for an object turned by radians: whole degrees toward
// zero, brought into 0 to 359.
int RotationDialogAngle(double radians);
