// Where the paper files are: the shipped standard and photo files in the data folder, the
// user's custom formats (and the temporary copy written while one is deleted) in the user's
// data folder. The paths are built once, before the first paper is made, unless set here.
#pragma once

#include <string>

extern std::string g_strPaperFile;            // "gabarit.dat": standard formats and defaults
extern std::string g_strCustomPaperFile;      // "gabaritcust.dat": the user's own formats
extern std::string g_strPhotoPaperFile;       // "gabaritphoto.dat": photo formats
extern std::string g_strCustomPaperTempFile;  // "gabaritcust.dta" while a format is deleted

// Sets the folder of the shipped files and the folder of the user's files.
void SetPaperFolders(const std::string& dataFolder, const std::string& userFolder);
// Builds the paths from the program's folders when nobody has set them yet.
void InitPaperFiles();

// The file a format is read from, chosen by its id.
const std::string& PaperFileOfId(int id);
// The file a format is written to, chosen by its file kind.
const std::string& PaperFileOfKind(int fileKind);
// The profile functions create a file but not its folder, which for the user's formats may
// not exist before the first one is saved.
void EnsurePaperFolderOf(const std::string& file);
// The file kind an id belongs to.
int PaperFileKindOfId(int id);
