// What every import of contacts shares: the test that keeps a recipient from coming twice,
// adding one imported contact, and the closing report of an import.
#pragma once

#include <string>

class CAddressBook;
class CContact;

// TRUE when a recipient has exactly that nom and that prenom (case counts).
bool IsDuplicateRecipient(CAddressBook& book, const std::string& nom, const std::string& prenom);

struct ContactImportReport {
    int added = 0;
    int duplicates = 0;
    int notSaved = 0;     // the database refused the contact
    int unreadable = 0;   // entries that could not be read or had no name
    int linesLeftOut = 0; // data lines beyond the row table
    int linesCut = 0;     // lines whose fields ran beyond the row table
    int badDates = 0;     // dates that did not read, imported as none

    ContactImportReport& operator+=(const ContactImportReport& other);
};

// Makes the contact a recipient and adds it unless checkDuplicate finds it there already.
void ImportContact(CAddressBook& book, CContact& contact, bool checkDuplicate, ContactImportReport& report);

// The closing message: the contacts added, then a line for each kind of thing left out.
std::string FormatImportReport(const ContactImportReport& report);
