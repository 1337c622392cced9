// The address book file, which may lie in a folder shared between users: opened as the program
// opens it (tables added when missing) and walked in every order the lists use.
#include "fuzz_support.h"

#include "addressbook/address_book.h"
#include "platform/settings/settings_store.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& folder = FuzzFolder();
    static const bool ready = [&] {
        SetSettings(std::make_unique<CSettingsStore>((folder / "user.ini").string(), (folder / "machine.ini").string()));
        WriteFuzzFile(folder / "data" / CAddressBook::kNameDayFile, reinterpret_cast<const std::uint8_t*>("Marie;15/08\n"), 12);
        return true;
    }();
    (void)ready;
    const auto path = folder / "user" / "tessaline" / CAddressBook::kFileName;
    WriteFuzzFile(path.string() + ".new", data, size);
    std::rename((path.string() + ".new").c_str(), path.c_str());
    {
        CAddressBook book;
        if (!book.Open())
            return 0;
        int n = 0;
        for (auto c = book.QueryAll(); c && n < 500; c = book.GetNext(), ++n) {
        }
        n = 0;
        for (auto c = book.QueryAllExceptSender("NOM"); c && n < 500; c = book.GetNext(), ++n) {
        }
        n = 0;
        for (auto c = book.QueryByRecipientFlagOrderedDesc("PRENOM", TRUE); c && n < 500; c = book.GetNext(), ++n) {
        }
        book.IsEmptyExceptSender();
    }
    std::remove(path.c_str());
    return 0;
}
