// The file of the address book: its tables, and the calendar of name days that a new file is
// given from the shipped list.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

// The statements that make PERSONNE and FETE; each does nothing when its table exists.
const std::vector<const char*>& AddressBookSchema();

// Makes the file at path (written beside it, then renamed) when it does not exist; false with
// a message when it cannot be made. An existing file is left as it is.
bool CreateAddressBookFile(const std::string& path, const std::string& nameDayFile, std::string& error);

// Adds the tables an existing file lacks; a FETE made here is filled from the shipped list.
// Throws CDbException.
void AddMissingAddressBookTables(sqlite3* db, const std::string& nameDayFile);

// The name days of a list file: lines "prenom;dd/mm" in UTF-8, blank lines and lines starting
// with '#' skipped. Names are Windows-1252; dates are day counts in the year 2000.
struct NameDay {
    std::string prenom;
    double date;
};
std::vector<NameDay> ReadNameDayFile(const std::string& path);
