// The address book's windows as the rest of the program opens them: the address-book dialog,
// the sender cards, the date reminders (on demand and at start-up) and the recipients of a
// merge print or of a mail.
#pragma once

class COpenDocSet;
class wxWindow;

void RunAddressBookDialog(wxWindow* parent, bool hideSenderCard = false);
void RunSenderCardDialog(wxWindow* parent, bool hideAddressBook = false);
void RunRemindersDialog(wxWindow* parent);

// At start-up: the reminders show when the setting asks for them and a birthday or name day
// falls within the days ahead. Gives whether they were shown.
bool ShowRemindersAtStart(wxWindow* parent);

// Lets the user tick the recipients; after OK they become the set's recipients (none when
// nothing is ticked). False when cancelled or the address book cannot be opened.
bool ChooseRecipients(wxWindow* parent, bool mailMode, COpenDocSet& documents);
