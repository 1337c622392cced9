// What the model code asks of the user interface without knowing any window: message boxes by
// string id or by text, the string table, the wait cursor and a progress routine. The
// application installs the window implementation at start-up; tests install a recorder.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// Button sets and icons of a message box, combinable as in the program's calls.
enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

// Results of a message box.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class IUserInterface {
public:
    virtual ~IUserInterface() = default;
    // Text is Windows-1252; returns the button pressed.
    virtual int MessageBox(const std::string& text, UINT type) = 0;
    // Empty when the string table has no such id.
    virtual std::string LoadString(UINT id) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Reports progress of long work in percent (0 to 100); false asks the work to stop.
    virtual bool Progress(int percent) = 0;
};

// The installed implementation; a silent one (answers IDOK, empty strings) until one is set.
IUserInterface& Ui();
// Installs ui (not owned; nullptr restores the silent one) and returns the previous one.
IUserInterface* SetUi(IUserInterface* ui);

int AfxMessageBox(const std::string& text, UINT type = MB_OK);
int AfxMessageBox(UINT stringId, UINT type = MB_OK);
std::string LoadResString(UINT stringId);

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor() { Ui().BeginWaitCursor(); }
    ~CWaitCursor() { Ui().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
