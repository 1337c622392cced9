// The two contacts that merge fields show outside a merge print (the recipient and the sender
// card). The address book is reached through IAddressBookService so that the shell's rules are
// tested without a database; a missing contact is replaced by the sample contact.
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_fields.h"

#include <memory>
#include <string>


// What the shell asks of the address book: opened on demand, closed after use.
class IAddressBookService {
public:
    virtual ~IAddressBookService() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The first contact whose recipient flag is set (by name), or null.
    virtual std::unique_ptr<CContact> QueryFirstRecipient() = 0;
    // The sender card, or null.
    virtual std::unique_ptr<CContact> QuerySender() = 0;
};

// The program's address book behind that interface.
std::unique_ptr<IAddressBookService> MakeAddressBookService();

std::unique_ptr<CContact> MakeSampleContact();

class CPreviewContacts {
public:
    // Reads both contacts from the address book; sets g_bAddressBookUnavailable from the open.
    void Refresh(IAddressBookService& book);
    // A missing contact becomes the sample contact.
    void Ensure();

    // The text of a merge-field code: 0x2000 takes the sender, 0x1000 the recipient (in a merge
    // print, the print's current recipient), field id (code & 0xFFF) + 3400; with neither bit
    // the text comes back unchanged. A missing contact shows the sample.
    std::string GetFieldText(int code, const std::string& text, bool mergePrinting, const CContact* printRecipient);

    const CContact* Recipient() const { return m_recipient.get(); }
    const CContact* Sender() const { return m_sender.get(); }

private:
    std::unique_ptr<CContact> m_recipient;
    std::unique_ptr<CContact> m_sender;
    bool m_checked = false;
};
