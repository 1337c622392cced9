// Resource ids of the drawing objects and the undo history.
#pragma once

// Cursor over the rotation handle.
#define IDC_ROTATE_HANDLE 214

// The four selection-handle images (resource type "QZDATA").
#define IDR_HANDLE_ROTATE 629
#define IDR_HANDLE_ADJUST 630
#define IDR_HANDLE_EDGE 631
#define IDR_HANDLE_CORNER 632

// Name of undo code k: IDS_UNDO_NAME_BASE + k.
#define IDS_UNDO_NAME_BASE 4000
// Menu texts of undo and redo: plain when disabled, with the step's name ("%s") otherwise.
#define IDS_UNDO_PLAIN 12101
#define IDS_REDO_PLAIN 12102
#define IDS_UNDO_FORMAT 12103
#define IDS_REDO_FORMAT 12104

// The history dialog and its list box.
#define IDD_UNDO_HISTORY 214
#define IDC_UNDO_HISTORY_LIST 203
