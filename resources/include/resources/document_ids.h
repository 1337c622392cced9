// String ids of the drawing document's open and save reports.
#pragma once

// The document was written by a newer version of the program.
#define IDS_DOC_NEWER_VERSION 10058
// A text of the document refers to a database text that cannot be found.
#define IDS_DOC_MISSING_DATABASE_TEXT 10053
// The reports below take the file's name for %s; the system's reason, when there is one,
// follows on its own line.
// "Impossible de lire le document %s : le fichier est endommagé."
#define IDS_DOC_READ_FAILED 10110
// "Impossible d'enregistrer le document %s. Le fichier précédent n'a pas été modifié."
#define IDS_DOC_SAVE_FAILED 10111
// "Impossible d'ouvrir le fichier %s." (missing, unreadable or not allowed)
#define IDS_DOC_OPEN_FAILED 10112
// A file that does not begin as a drawing of this program (random bytes, a picture renamed):
// the archive cause and the message id.
#define IDS_DOC_NOT_A_DRAWING 10113
