// String ids of the drawing document's open and save reports.
#pragma once

// The document was written by a newer version of the program.
#define IDS_DOC_NEWER_VERSION 10058
// A text of the document refers to a database text that cannot be found.
#define IDS_DOC_MISSING_DATABASE_TEXT 10053
// "Impossible de lire ce document : le fichier est endommagé ou n'est pas un document de ce
// programme."
#define IDS_DOC_READ_FAILED 10110
// "Impossible d'enregistrer le document. Le fichier précédent n'a pas été modifié."
#define IDS_DOC_SAVE_FAILED 10111
// "Impossible d'ouvrir ce fichier." (missing, unreadable or not allowed)
#define IDS_DOC_OPEN_FAILED 10112
