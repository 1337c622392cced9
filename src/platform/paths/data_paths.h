// Where the program finds its shipped content and where it writes its own files. Paths are
// native (UTF-8) text and folders end in '/'. No window code.
#pragma once

#include <string>

// Folder kinds asked for by the content code.
enum DataPathKind : int {
    kDataFolder = 1,      // "data6218/": the shipped databases
    kSkinsFolder = 2,
    kProgramFolder = 3,
    kBonusFolder = 4,
    kPlusFolder = 5,
    kAddressBookFolder = 6, // the shared address-book folder of the machine settings; empty when unset
    kPhotoEditorFolder = 7, // "Vireolux/" beside the program: the photo editor's folder
};

// The folder of a kind; any unknown kind gives the data folder. The folder code is accepted
// for the callers' sake and changes nothing. The data folder is $TESS_DATA_DIR when set (tests),
// else "data6218" beside the program, else the one in the installed share folder.
void GetDataPath(std::string& folder, int kind, int folderCode = 0);
std::string GetDataPath(int kind = kDataFolder);

// The folder holding the shipped folders and the resource library: beside the program while it
// runs from its build or unpacked folder, else the installed share folder.
std::string GetContentFolder();

// The running program's private folder for temporary files (under $TMPDIR, else /tmp), made
// on first use; ends in '/'. Other programs and other runs never share it.
std::string GetProgramTempFolder();
// Whether this run has made its temporary folder.
bool HasProgramTempFolder();
// Removes the folder with what is left in it (at exit).
void RemoveProgramTempFolder();

// The user's own folder for what the program writes (the log, authored files):
// $XDG_DATA_HOME/tessaline/ (default ~/.local/share/tessaline/), created when missing.
std::string GetUserDataPath();
