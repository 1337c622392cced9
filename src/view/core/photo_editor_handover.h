// The hand-over of a picture to the photo editor: the hand-over file's text, and the program
// to start with its arguments, either the editor named in the settings (started on the
// hand-over file) or the desktop's default program for PNG pictures (started on the picture,
// which is all such a program knows how to open). Model code: no window, no process here.
#pragma once

#include <string>
#include <vector>

// The bytes of the hand-over file for the picture at picturePath, taken back from the same
// path, and the view's window handle.
std::string PhotoEditorHandOverText(const std::string& picturePath, long long handle);

// The command of a desktop entry's Exec key with its field codes filled for one file: %f, %F,
// %u and %U give the file, %% a percent sign, other codes nothing; the file is added at the end
// when the command names no field for it. Quoted arguments follow the desktop-entry rules.
// False when the command is empty or badly quoted.
bool DesktopExecArguments(const std::string& exec, const std::string& file, std::vector<std::string>& argv);
// The Exec key of the [Desktop Entry] group of a desktop file's text; empty when none.
std::string DesktopEntryExec(const std::string& text);
// Where a desktop entry of that id (as xdg-mime names it, "gimp.desktop") lies: the first of
// dataDirs (each with its applications/ folder) that holds it, or empty.
std::string FindDesktopEntry(const std::string& id, const std::vector<std::string>& dataDirs);
// The folders desktop entries are looked for in: $XDG_DATA_HOME (or ~/.local/share), then
// $XDG_DATA_DIRS (or /usr/local/share:/usr/share).
std::vector<std::string> DesktopDataDirs();

// The program and arguments that edit the picture: the settings' editor (one program path)
// on the hand-over file, else the desktop's default program on the picture; empty when neither
// is known.
std::vector<std::string> PhotoEditorArguments(const std::string& settingsEditor, const std::string& defaultExec,
                                              const std::string& handOverFile, const std::string& picturePath);
