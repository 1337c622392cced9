// A private data folder, user folder and settings for each test, a recording user interface
// with the strings the address book reads, and a small calendar of name days.
#pragma once

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "platform/settings/settings_store.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class AddressBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = PrepareTestFolders("addressbook");
        m_previousSettings = SetSettings(std::make_unique<CSettingsStore>(Scratch("user.ini"), Scratch("machine.ini")));
        std::ofstream(m_root / "data6218" / CAddressBook::kNameDayFile)
            << "# test calendar\nMarie;15/08\n\xC3\x89lodie;22/10\nJean;27/12\nJean;24/06\nbad line\nNoDate;31/02\n";
        g_nSenderRef = 0;
    }
    void TearDown() override
    {
        SetSettings(std::move(m_previousSettings));
        g_nSenderRef = 0;
    }

    std::string Scratch(const char* name) const { return (m_root / name).string(); }
    std::string UserBookPath() const { return (m_root / "user" / "tessaline" / CAddressBook::kFileName).string(); }

    // Names the shared folder in the machine settings.
    void SetSharedFolder(const std::string& folder)
    {
        std::ofstream(Scratch("machine.ini")) << "[Software\\Corvandel\\Shared\\Address Book]\nPath=" << folder << "\n";
    }

    static CContact Person(const std::string& nom, const std::string& prenom, int recipient = 1)
    {
        CContact c;
        c.SetNom(nom);
        c.SetPrenom(prenom);
        c.SetDestinataire(recipient);
        return c;
    }

    // Adds the contacts and gives their refs in the order given (the database numbers them).
    std::vector<LONG> AddAll(CAddressBook& book, std::vector<CContact> contacts)
    {
        std::vector<LONG> refs;
        for (CContact& c : contacts) {
            EXPECT_TRUE(book.AddContact(&c)) << c.GetNom();
            auto all = book.QueryAll();
            LONG highest = 0;
            for (; all; all = book.GetNext())
                highest = std::max(highest, all->GetRef());
            refs.push_back(highest);
        }
        return refs;
    }

    // The noms of a query's contacts, from its first one on.
    static std::vector<std::string> Noms(CAddressBook& book, std::unique_ptr<CContact> first)
    {
        std::vector<std::string> noms;
        for (auto c = std::move(first); c; c = book.GetNext())
            noms.push_back(c->GetNom());
        return noms;
    }

    RecordingUi ui;
    std::filesystem::path m_root;
    std::unique_ptr<CSettingsStore> m_previousSettings;
};
