// String ids of the paper model and its files.
#pragma once

// "Impossible de créer le fichier temporaire des formats personnalisés."
#define IDS_PAPER_TEMP_FILE_FAILED 10100
// "Impossible de remplacer le fichier des formats personnalisés."
#define IDS_PAPER_REPLACE_FAILED 10101
// "Ce format de papier est introuvable ou incomplet : le format par défaut est utilisé."
#define IDS_PAPER_FORMAT_UNUSABLE 10102
// "Impossible d'enregistrer le format de papier : le fichier des formats n'a pas pu être écrit."
#define IDS_PAPER_SAVE_FAILED 10103
// "Entrez un nombre entier compris entre %d et %d."
#define IDS_PAPER_COUNT_RANGE 10105
// "Les éléments ne tiennent pas sur la feuille : ..."
#define IDS_PAPER_DOES_NOT_FIT 10106
// "Entrez une largeur et une hauteur de feuille plus grandes que zéro."
#define IDS_PAPER_SHEET_SIZE 10107
// "Une zone a au plus 10 repères."
#define IDS_PAPER_TOO_MANY_MARKS 10108
// "Indiquez la position du repère."
#define IDS_PAPER_MARK_POSITION 10047
// The unit label of the wizard's pages: centimetres, inches.
#define IDS_PAPER_UNIT_CM 173
#define IDS_PAPER_UNIT_INCH 174
// The chooser's folder of the user's formats, its new-format item, the reference after a
// format's name ("%s" for the reference) and the new photo format item.
#define IDS_PAPER_CUSTOM_FOLDER 303
#define IDS_PAPER_NEW_FORMAT 304
#define IDS_PAPER_REFERENCE 305
#define IDS_PAPER_NEW_PHOTO_FORMAT 307
// The size list's last entry (any other size); the standard sizes name themselves.
#define IDS_PAPER_OTHER_SIZE 1499

// Layouts of the paper chooser and the paper wizard's pages.
#define IDD_PAPER_NAMES 146
#define IDD_GUIDE_MARK_LIST 147
#define IDD_PAPER_CHOOSER 149
#define IDD_PAPER_FORMAT 218
#define IDD_PAPER_TYPE 219
#define IDD_PAPER_ZONE 222
#define IDD_PAPER_ELEMENTS 224

// Controls of those layouts.
#define IDC_PAPER_BACK 198
#define IDC_PAPER_PREVIEW 237
#define IDC_PAPER_UNIT 654
// chooser
#define IDC_PAPER_TREE 206
#define IDC_PAPER_DUPLEX 210
#define IDC_PAPER_PORTRAIT 392
#define IDC_PAPER_LANDSCAPE 393
#define IDC_PAPER_NEW 467
#define IDC_PAPER_EDIT 209
#define IDC_PAPER_NEW_FROM 469
#define IDC_PAPER_DELETE 468
// type page: one radio button per type, 421 to 430
#define IDC_PAPER_TYPE_FIRST 421
// free-format page
#define IDC_PAPER_SIZE_LIST 536
#define IDC_PAPER_ZONE_COUNT 196
#define IDC_PAPER_RV 209
#define IDC_PAPER_IS_LANDSCAPE 210
#define IDC_PAPER_HEIGHT 178
#define IDC_PAPER_WIDTH 177
// zone page
#define IDC_PAPER_COLUMNS 181
#define IDC_PAPER_ROWS 182
#define IDC_PAPER_GAP_X 188
#define IDC_PAPER_GAP_Y 189
#define IDC_PAPER_ORIGIN_X 184
#define IDC_PAPER_ORIGIN_Y 185
#define IDC_PAPER_MARGINS 554
#define IDC_PAPER_GUIDE_MARKS 200
#define IDC_PAPER_FOLD_LABEL1 552
#define IDC_PAPER_FOLD_LABEL2 553
#define IDC_PAPER_ORIGIN_X_LABEL 555
#define IDC_PAPER_ORIGIN_Y_LABEL 556
// the fold choices 132, 133, 134 are PAPER_FOLD_HEIGHT, _WIDTH and _NONE; on the disc page the
// same three buttons choose one, two or three discs, and on the guide-mark list 132 and 133
// the direction
#define IDC_PAPER_CHOICE1 132
#define IDC_PAPER_CHOICE2 133
#define IDC_PAPER_CHOICE3 134
// guide-mark list
#define IDC_MARK_LIST 203
#define IDC_MARK_ADD 201
#define IDC_MARK_REMOVE 202
// disc page
#define IDC_PAPER_DISC_HOLE 417
#define IDC_PAPER_DISC_DIAMETER 418
#define IDC_PAPER_DISC1_X 426
#define IDC_PAPER_DISC1_Y 427
#define IDC_PAPER_DISC2_X 428
#define IDC_PAPER_DISC2_Y 429
#define IDC_PAPER_DISC3_X 430
#define IDC_PAPER_DISC3_Y 431
// names page
#define IDC_PAPER_NOM 204
#define IDC_PAPER_NOMREF 205
#define IDC_PAPER_CAT 206
#define IDC_PAPER_PRODUITS 208
#define IDC_PAPER_EDITEUR 523
#define IDC_PAPER_CAT_LABEL 551
#define IDC_PAPER_EDITEUR_LABEL 524
#define IDC_PAPER_PRODUITS_LABEL 525
