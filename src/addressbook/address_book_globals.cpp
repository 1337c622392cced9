/*
 * Both start at zero: no sender card, no failed opening recorded.
 */
#include "addressbook/address_book_globals.h"

LONG g_nSenderRef = 0;
int g_bAddressBookUnavailable = 0;
