// The two wizards the address-book dialog's import and export buttons open. Each runs modal
// over parent and works on book, which must be open.
#pragma once

class CAddressBook;
class wxWindow;

// Adds contacts from a CSV file or from the entries of a vCard file. True when the user
// finished the wizard. Contacts of a vCard file are added when its entries page is left, so the
// caller fills its list again whatever the result; the book's current query is used up.
bool RunContactImportWizard(wxWindow* parent, CAddressBook& book);

// Writes contacts to a CSV file: every recipient, or the list shown, which is the book's latest
// query run again. True when the file was written. The book's current query is used up.
bool RunContactExportWizard(wxWindow* parent, CAddressBook& book);
