// The address book's state that the application keeps in its settings: the sender card and
// whether the latest opening of the address book failed. Defined here, below the shell, so that
// the queries that leave out the sender card can read it.
#pragma once

#include "platform/core/wintypes.h"

// Ref of the user's sender card (setting "Options"/"DefExpediteur"); 0 = none.
extern LONG g_nSenderRef;
// 1 when the latest recorded opening of the address book failed, 0 when it succeeded.
extern int g_bAddressBookUnavailable;
