#include "app/core/merge_contacts.h"

#include "platform/core/ui_services.h"

#include <cstdio>
#include <cstdlib>

BOOL g_bAddressBookUnavailable = 0;

namespace {

constexpr int kSampleFirst = 7000;

int Digits(const std::string& s, std::size_t at, std::size_t count)
{
    return at + count <= s.size() ? std::atoi(s.substr(at, count).c_str()) : 0;
}

std::string ShortDate(int day, int month, int year)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

} // namespace

CSampleContact::CSampleContact(std::time_t now)
{
    for (int id = kFirstContactField; id <= kLastContactField; ++id)
        m_fields[id - kFirstContactField] = LoadResString(kSampleFirst + (id - kFirstContactField));

    const std::string birth = LoadResString(7029);
    m_fields[3429 - kFirstContactField] = ShortDate(Digits(birth, 0, 2), Digits(birth, 3, 2), Digits(birth, 6, 4));

    const std::string nameDay = LoadResString(7030);
    std::tm local{};
    localtime_r(&now, &local);
    std::tm midnight{};
    midnight.tm_mday = Digits(nameDay, 0, 2);
    midnight.tm_mon = Digits(nameDay, 3, 2) - 1;
    midnight.tm_year = local.tm_year;
    midnight.tm_isdst = -1;
    std::tm probe = midnight;
    if (std::difftime(now, std::mktime(&probe)) > 0)
        ++midnight.tm_year;
    m_fields[3430 - kFirstContactField] = ShortDate(midnight.tm_mday, midnight.tm_mon + 1, midnight.tm_year + 1900);
}

std::string CSampleContact::GetFieldText(int fieldId) const
{
    if (fieldId < kFirstContactField || fieldId > kLastContactField)
        return {};
    return m_fields[fieldId - kFirstContactField];
}

void CPreviewContacts::Refresh(IAddressBookService* book)
{
    m_recipient.reset();
    m_sender.reset();
    const bool open = book && book->Open();
    g_bAddressBookUnavailable = open ? 0 : 1;
    if (!open)
        return;
    m_recipient = book->QueryFirstRecipient();
    m_sender = book->QuerySender();
    book->Close();
}

void CPreviewContacts::Ensure()
{
    if (!m_recipient)
        m_recipient = std::make_unique<CSampleContact>();
    if (!m_sender)
        m_sender = std::make_unique<CSampleContact>();
}

std::string CPreviewContacts::GetFieldText(int code, const std::string& text, bool mergePrinting,
                                           const IMergeContact* printRecipient)
{
    const int fieldId = (code & 0xFFF) + kFirstContactField;
    if (mergePrinting) {
        const IMergeContact* contact = (code & 0x2000) ? m_sender.get() : (code & 0x1000) ? printRecipient : nullptr;
        if (!(code & 0x3000))
            return text;
        if (contact)
            return contact->GetFieldText(fieldId);
        return CSampleContact().GetFieldText(fieldId);
    }
    if (!m_checked) {
        Ensure();
        m_checked = true;
    }
    const IMergeContact* contact = (code & 0x2000) ? m_sender.get() : (code & 0x1000) ? m_recipient.get() : nullptr;
    if (!contact)
        return text;
    return contact->GetFieldText(fieldId);
}
