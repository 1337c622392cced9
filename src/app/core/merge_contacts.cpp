/*
 * Supplies merge-field text from two contacts kept between calls. Refresh replaces them from the
 * address book, Ensure fills the gaps with samples, and GetFieldText picks one by the bits of the
 * code. The recipient of a merge print is passed in by the caller and is not kept here.
 */
#include "app/core/merge_contacts.h"

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"

namespace {

class AddressBookService final : public IAddressBookService {
public:
    bool Open() override { return m_book.Open() != FALSE; }
    void Close() override { m_book.Close(); }
    std::unique_ptr<CContact> QueryFirstRecipient() override { return m_book.QueryByRecipientFlag(TRUE); }
    std::unique_ptr<CContact> QuerySender() override { return m_book.QuerySender(); }

private:
    CAddressBook m_book;
};

} // namespace

std::unique_ptr<IAddressBookService> MakeAddressBookService() { return std::make_unique<AddressBookService>(); }

std::unique_ptr<CContact> MakeSampleContact()
{
    auto contact = std::make_unique<CContact>();
    contact->FillSample();
    return contact;
}

void CPreviewContacts::Refresh(IAddressBookService& book)
{
    // Cleared before opening, so a failed open leaves no contacts from an earlier read.
    m_recipient.reset();
    m_sender.reset();
    const bool open = book.Open();
    g_bAddressBookUnavailable = open ? 0 : 1;
    if (!open)
        return;
    m_recipient = book.QueryFirstRecipient();
    m_sender = book.QuerySender();
    book.Close();
}

void CPreviewContacts::Ensure()
{
    if (!m_recipient)
        m_recipient = MakeSampleContact();
    if (!m_sender)
        m_sender = MakeSampleContact();
}

std::string CPreviewContacts::GetFieldText(int code, const std::string& text, bool mergePrinting,
                                           const CContact* printRecipient)
{
    if (!(code & 0x3000))
        return text;
    const int fieldId = (code & 0xFFF) + kFirstContactField;
    // The gaps are filled once, on first use outside a merge print; a contact missing later is
    // covered by the temporary sample at the end.
    if (!mergePrinting && !m_checked) {
        Ensure();
        m_checked = true;
    }
    // The sender bit wins when both are set, in a merge print too: 0x2005 and 0x3005 both read
    // field 3405 of the sender.
    const CContact* contact = (code & 0x2000) ? m_sender.get() : mergePrinting ? printRecipient : m_recipient.get();
    if (contact)
        return contact->GetFieldText(fieldId);
    return MakeSampleContact()->GetFieldText(fieldId);
}
