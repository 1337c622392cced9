// The mouse cursors that drawing objects ask for over their handles; the editing view turns
// them into window cursors.
#pragma once

enum class CursorId {
    Arrow,
    SizeNS,   // vertical double arrow
    SizeNESW,
    SizeWE,   // horizontal double arrow
    SizeNWSE,
    SizeAll,  // four-way arrow
    IBeam,
    Rotate,   // the program's own cursor resource (IDC_ROTATE_HANDLE)
};
