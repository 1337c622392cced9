// The reader of the other address book the import wizard offers: the entries of a vCard file,
// listed by name, each turned into a contact. Groups are not listed; entries that cannot be read
// or have no name are left out and counted. No window code.
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_import.h"
#include "platform/wab/vcard_reader.h"

#include <string>
#include <vector>

class CAddressBook;

class CWabImport {
public:
    // Reads the file; an empty path reads the default one of the settings (DefaultPath).
    explicit CWabImport(const std::string& path);
    CWabImport(const CWabImport&) = delete;
    CWabImport& operator=(const CWabImport&) = delete;

    // The file was read.
    bool IsOpen() const { return m_open; }
    const std::string& GetPath() const { return m_strPath; }
    // The names to list, one per entry, in file order.
    std::vector<std::string> FillList() const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Entries left out: unreadable or nameless.
    int GetSkippedCount() const { return m_nSkipped; }
    // Null for an index outside the list.
    const VCardEntry* GetEntryProps(int index) const;

    // Adds the entries of the indexes, in the order given, unless a recipient with the same nom
    // and prenom exists.
    ContactImportReport ImportEntries(CAddressBook& book, const std::vector<int>& indexes) const;

    // The setting "Options"/"VCardPath": the file the path page opens first.
    static std::string DefaultPath();
    static void SetDefaultPath(const std::string& path);

private:
    bool m_open = false;
    std::string m_strPath;
    std::vector<VCardEntry> m_entries;
    int m_nSkipped = 0;
};

// The entry's name as a list shows it: FN, else the given and family names of N.
std::string VCardDisplayName(const VCardEntry& entry);
// Fills a new contact from the entry; false when the entry has no name at all.
bool ContactFromVCard(const VCardEntry& entry, CContact& contact);
