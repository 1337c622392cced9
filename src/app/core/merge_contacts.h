// The two contacts that merge fields show outside a merge print (the recipient and the sender
// card), and what the shell needs of the address book to find them. The address book fills
// IAddressBookService and IMergeContact; until a contact is found the sample contact stands in.
#pragma once

#include "platform/core/wintypes.h"

#include <ctime>
#include <memory>
#include <string>

// Set when opening the address book failed, cleared when it succeeded.
extern BOOL g_bAddressBookUnavailable;

inline constexpr int kFirstContactField = 3400; // ContactFieldId 3400 to 3434
inline constexpr int kLastContactField = 3434;

class IMergeContact {
public:
    virtual ~IMergeContact() = default;
    // The text of a field id 3400 to 3434; empty for any other id.
    virtual std::string GetFieldText(int fieldId) const = 0;
    virtual int GetRef() const = 0;
    virtual std::string GetMail() const = 0;
};

// The sample values of strings 7000 to 7034. The birth date (7029, "dd/mm/yyyy") and the name
// day (7030, "dd/mm", this year's or, once its midnight has passed, next year's) are shown in
// the short date form "dd/mm/yyyy".
class CSampleContact final : public IMergeContact {
public:
    explicit CSampleContact(std::time_t now = std::time(nullptr));
    std::string GetFieldText(int fieldId) const override;
    int GetRef() const override { return 0; }
    std::string GetMail() const override { return GetFieldText(3413); }

private:
    std::string m_fields[kLastContactField - kFirstContactField + 1];
};

// What the shell asks of the address book: opened on demand, closed after use.
class IAddressBookService {
public:
    virtual ~IAddressBookService() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The first contact whose recipient flag is set (by name), or null.
    virtual std::unique_ptr<IMergeContact> QueryFirstRecipient() = 0;
    // The sender card, or null.
    virtual std::unique_ptr<IMergeContact> QuerySender() = 0;
};

class CPreviewContacts {
public:
    // Reads both contacts from the address book (null: none known yet); sets
    // g_bAddressBookUnavailable from the open.
    void Refresh(IAddressBookService* book);
    // A missing contact becomes the sample contact.
    void Ensure();

    // The text of a merge-field code: 0x2000 bits take the sender, 0x1000 bits the recipient
    // (in a merge print, the print's current recipient), field id (code & 0xFFF) + 3400; with
    // neither bit the text is returned unchanged. A missing contact shows the sample.
    std::string GetFieldText(int code, const std::string& text, bool mergePrinting, const IMergeContact* printRecipient);

    const IMergeContact* Recipient() const { return m_recipient.get(); }
    const IMergeContact* Sender() const { return m_sender.get(); }

private:
    std::unique_ptr<IMergeContact> m_recipient;
    std::unique_ptr<IMergeContact> m_sender;
    bool m_checked = false;
};
