// The drawing's pages leaving the program: exported as JPEG files into a folder the user
// picks, or rendered as JPEG files named after the drawing and handed to the desktop's mail
// program with the recipients chosen in the address book.
#pragma once

#include <string>
#include <vector>

class CDrawView;

// Export and send-mail of the view's File menu.
void BindPageExportCommands(CDrawView* view);
void OnFileExportJpeg(CDrawView& view);
void OnFileSendMail(CDrawView& view);

// Asks for the recipients and hands the files (full UTF-8 paths, each named as the mail shows
// it) to the mail program. The files stay for the mail program to read when it took them, and
// go with the program's temporary folder at exit; with removeUnsent, they are removed on every
// path where they were not handed over. True when handed over.
bool SendFilesByMail(const std::vector<std::string>& paths, bool removeUnsent);

// The window id of the send-mail command.
int SendMailCommandId();
