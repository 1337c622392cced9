// Resource ids of the picture holder: its messages, its save dialog and the dialog of its
// recorded operations.
#pragma once

// The name of picture operation op is string op + IDS_IMAGE_OP_NAME_BASE.
#define IDS_IMAGE_OP_NAME_BASE 2999
// The picture has no recorded operations.
#define IDS_NO_IMAGE_OPERATIONS 5001
// Save-dialog filters: 32-bit, 16- or 24-bit, other raster depths, vector pictures.
#define IDS_SAVE_FILTER_32 56
#define IDS_SAVE_FILTER_24 57
#define IDS_SAVE_FILTER_OTHER 58
#define IDS_SAVE_FILTER_VECTOR 59
// The file name the save dialog proposes.
#define IDS_SAVE_PICTURE_NAME 6000
// An operation's text argument is longer than a recorded operation holds.
#define IDS_IMAGE_OP_TEXT_TOO_LONG 10130
// A picture of the drawing can no longer be read from its source; the save is stopped.
#define IDS_PICTURE_SOURCE_LOST 10131

// The view's command: the dialog of the selected picture's recorded operations.
#define ID_EDIT_IMAGE_OPERATIONS 32890

// The dialog of the recorded operations, its title and its multiple-selection list.
#define IDS_IMAGE_OPERATIONS_TITLE 10132
#define IDD_IMAGE_OPERATIONS 158
#define IDC_IMAGE_OPERATIONS_LIST 236
