/*
 * Turns the entries of a vCard file into contacts. The constructor reads the file, drops groups
 * and tries the conversion on each remaining entry, so that what it keeps in m_entries is known to
 * have a name. A position in that list is the index that FillList, GetEntryProps and ImportEntries
 * share. ContactFromVCard does the conversion, with the helpers above it picking birthday,
 * addresses, telephones and spouse; ImportEntries runs it again for the chosen entries and hands
 * each contact to ImportContact.
 */
#include "addressbook/wab_import.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_dates.h"
#include "platform/settings/settings_store.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kSection = "Options";
constexpr const char* kPathKey = "VCardPath";

// A KIND that says something else does not end the search: the second property is still looked at.
// The value is compared in lower case, so "Group" counts too.
bool IsGroup(const VCardEntry& entry)
{
    for (const char* kind : {"KIND", "X-ADDRESSBOOKSERVER-KIND"})
        if (const VCardProperty* p = entry.Find(kind)) {
            std::string v = p->value;
            // The cast matters: tolower is undefined for a negative char, which a byte above 127
            // can be.
            for (char& c : v)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (v == "group")
                return true;
        }
    return false;
}

// A range running past the end gives false, so callers may test short strings without checking the
// length first.
bool IsDigits(const std::string& s, size_t at, size_t count)
{
    if (at + count > s.size())
        return false;
    for (size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// BDAY as "yyyy-mm-dd" or "yyyymmdd", a time after it allowed. Without a year ("--mm-dd", or
// the year a writer marks as left out) there is no date to remind of.
COleDateTime Birthday(const VCardProperty* bday)
{
    if (!bday)
        return NoDate();
    const std::string& v = bday->value;
    int year = 0, month = 0, day = 0;
    // The length is tested before v[4] and v[7] are read. "1980-05-17T08:00" passes and gives
    // 1980, 5, 17; "19800517" has only 8 characters and falls to the next branch; "--05-17" fails
    // both.
    if (IsDigits(v, 0, 4) && v.size() >= 10 && v[4] == '-' && IsDigits(v, 5, 2) && v[7] == '-' && IsDigits(v, 8, 2)) {
        year = std::atoi(v.substr(0, 4).c_str());
        month = std::atoi(v.substr(5, 2).c_str());
        day = std::atoi(v.substr(8, 2).c_str());
    } else if (IsDigits(v, 0, 8)) {
        year = std::atoi(v.substr(0, 4).c_str());
        month = std::atoi(v.substr(4, 2).c_str());
        day = std::atoi(v.substr(6, 2).c_str());
    } else {
        return NoDate();
    }
    // The parameter names the year that stands for "none". With the value 1604-05-17 and the
    // parameter 1604, the years agree and no date is kept. An absent parameter is empty and must
    // not be compared, as atoi would make it 0.
    const std::string omitted = bday->Param("X-APPLE-OMIT-YEAR");
    if (!omitted.empty() && std::atoi(omitted.c_str()) == year)
        return NoDate();
    // Digits alone do not make a date: 19800231 gets this far and is turned down by the status.
    const COleDateTime date(year, month, day);
    return date.GetStatus() == COleDateTime::valid ? date : NoDate();
}

bool IsWork(const VCardProperty* p) { return p->HasType("work"); }

// The first address of each kind: work, or home (what carries no kind is taken as home).
const VCardProperty* Address(const VCardEntry& entry, bool work)
{
    for (const VCardProperty* p : entry.FindAll("ADR"))
        if (IsWork(p) == work)
            return p;
    return nullptr;
}

// The label a grouped property carries (Apple's "item1.X-ABLabel"), lower case.
std::string GroupLabel(const VCardEntry& entry, const std::string& group)
{
    if (group.empty())
        return {};
    for (const VCardProperty& p : entry.properties)
        if (p.group == group && p.name == "X-ABLABEL") {
            std::string v = p.value;
            for (char& c : v)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return v;
        }
    return {};
}

// Tries the dedicated spouse properties first, then the general relation ones. A RELATED value
// with a colon is passed over, since it may be a reference such as a "urn:" URI instead of a name.
// In X-ABRELATEDNAMES the kind of relation is in the group's label, where "spouse" may stand
// anywhere in the text.
std::string Spouse(const VCardEntry& entry)
{
    for (const char* name : {"X-SPOUSE", "X-EVOLUTION-SPOUSE", "X-KADDRESSBOOK-X-SPOUSESNAME", "X-MS-SPOUSE"})
        if (const VCardProperty* p = entry.Find(name))
            return p->value;
    for (const VCardProperty* p : entry.FindAll("RELATED"))
        if (p->HasType("spouse") && p->value.find(':') == std::string::npos)
            return p->value;
    for (const VCardProperty* p : entry.FindAll("X-ABRELATEDNAMES"))
        if (GroupLabel(entry, p->group).find("spouse") != std::string::npos)
            return p->value;
    return {};
}

struct Phones {
    std::vector<std::string> home, work, homeCell, workCell, homeFax, workFax;
};

// Keeps file order within each list, as FindAll returns it. Fax is tested before mobile, so a
// number marked both fax and cell counts as a fax. Empty values and pagers are dropped first and
// so take no place from a real number.
Phones SortPhones(const VCardEntry& entry)
{
    Phones phones;
    for (const VCardProperty* p : entry.FindAll("TEL")) {
        if (p->value.empty() || p->HasType("pager"))
            continue;
        const bool work = IsWork(p);
        if (p->HasType("fax"))
            (work ? phones.workFax : phones.homeFax).push_back(p->value);
        else if (p->HasType("cell") || p->HasType("mobile") || p->HasType("iphone"))
            (work ? phones.workCell : phones.homeCell).push_back(p->value);
        else
            (work ? phones.work : phones.home).push_back(p->value);
    }
    return phones;
}

// Lets the caller ask for a second number that may not exist; the field then becomes empty.
std::string At(const std::vector<std::string>& list, size_t i) { return i < list.size() ? list[i] : std::string(); }

} // namespace

std::string VCardDisplayName(const VCardEntry& entry)
{
    if (const VCardProperty* fn = entry.Find("FN"); fn && !fn->value.empty())
        return fn->value;
    // Component 0 is the family name and 1 the given name, so "Martin;Anne" is shown as "Anne
    // Martin". With one part missing the other stands alone, without a stray space.
    if (const VCardProperty* n = entry.Find("N")) {
        const std::string& family = n->Component(0);
        const std::string& given = n->Component(1);
        return given.empty() ? family : family.empty() ? given : given + " " + family;
    }
    return {};
}

bool ContactFromVCard(const VCardEntry& entry, CContact& contact)
{
    // Starting from a blank contact keeps values of an earlier entry out. It also means that the
    // contact is blank when false is returned.
    contact = CContact();
    const VCardProperty* n = entry.Find("N");
    std::string nom = n ? n->Component(0) : std::string();
    const std::string prenom = n ? n->Component(1) : std::string();
    // FN is used only when N gives neither part, and goes whole into nom, as it cannot be split
    // reliably. An entry with just a given name keeps an empty nom.
    if (nom.empty() && prenom.empty()) {
        const VCardProperty* fn = entry.Find("FN");
        nom = fn ? fn->value : std::string();
    }
    if (nom.empty() && prenom.empty())
        return false;
    contact.SetNom(nom);
    contact.SetPrenom(prenom);
    if (n)
        contact.SetQualite(n->Component(3));

    // The components follow the vCard order: box, extended address, street, town, region, postal
    // code, country. The region, component 4, is not copied.
    if (const VCardProperty* home = Address(entry, false)) {
        contact.SetBp(home->Component(0));
        contact.SetCompAdresse(home->Component(1));
        contact.SetAdresse(home->Component(2));
        contact.SetVille(home->Component(3));
        contact.SetCp(home->Component(5));
        contact.SetPays(home->Component(6));
    }
    if (const VCardProperty* work = Address(entry, true)) {
        contact.SetSbp(work->Component(0));
        contact.SetSadresse(work->Component(2));
        contact.SetSville(work->Component(3));
        contact.SetScp(work->Component(5));
        contact.SetSpays(work->Component(6));
    }

    // A contact has two plain numbers, one mobile and one fax for each kind. Of three plain home
    // numbers the third is therefore dropped.
    const Phones phones = SortPhones(entry);
    contact.SetTel1(At(phones.home, 0));
    contact.SetTel2(At(phones.home, 1));
    contact.SetTelmob(At(phones.homeCell, 0));
    contact.SetFax(At(phones.homeFax, 0));
    contact.SetStel1(At(phones.work, 0));
    contact.SetStel2(At(phones.work, 1));
    contact.SetStelmob(At(phones.workCell, 0));
    contact.SetSfax(At(phones.workFax, 0));

    // The preferred address is the one mail goes to; a further work address is the business one.
    const std::vector<const VCardProperty*> mails = entry.FindAll("EMAIL");
    if (!mails.empty())
        contact.SetMail(mails.front()->value);
    // Starts at 1 because the first address is already used, even if it is a work one. With work
    // a, home b and work c, the mail is a and the business mail c.
    for (size_t i = 1; i < mails.size(); ++i)
        if (IsWork(mails[i])) {
            contact.SetSmail(mails[i]->value);
            break;
        }
    // The first address that is not empty wins for each kind: the test looks at the contact's
    // field, so an empty URL leaves the place open.
    for (const VCardProperty* url : entry.FindAll("URL")) {
        if (IsWork(url)) {
            if (contact.GetSsite().empty())
                contact.SetSsite(url->value);
        } else if (contact.GetSite().empty()) {
            contact.SetSite(url->value);
        }
    }
    if (const VCardProperty* org = entry.Find("ORG")) {
        contact.SetSociete(org->Component(0));
        contact.SetService(org->Component(1));
    }
    if (const VCardProperty* title = entry.Find("TITLE"))
        contact.SetFonction(title->value);
    contact.SetDateNaissance(Birthday(entry.Find("BDAY")));
    if (const VCardProperty* note = entry.Find("NOTE"))
        contact.SetNotes(note->value);
    contact.SetConjoint(Spouse(entry));
    return true;
}

// Leaves the object closed and its list empty when there is no path or the file cannot be read.
// Groups are dropped uncounted. With 2 unreadable entries, 1 group, 1 nameless entry and 5 good
// ones, the list holds 5 and the skipped count is 3.
CWabImport::CWabImport(const std::string& path) : m_strPath(path.empty() ? DefaultPath() : path)
{
    VCardFile file;
    if (m_strPath.empty() || !ReadVCardFile(m_strPath, file))
        return;
    m_open = true;
    m_nSkipped = file.unreadable;
    for (VCardEntry& entry : file.entries) {
        if (IsGroup(entry))
            continue;
        // The trial contact is thrown away; only the result of the conversion counts here.
        CContact probe;
        if (!ContactFromVCard(entry, probe)) {
            ++m_nSkipped;
            continue;
        }
        m_entries.push_back(std::move(entry));
    }
}

// Names are neither sorted nor merged, as a name's position must stay the entry's index. Two
// entries with the same name give two lines.
std::vector<std::string> CWabImport::FillList() const
{
    std::vector<std::string> names;
    for (const VCardEntry& entry : m_entries)
        names.push_back(VCardDisplayName(entry));
    return names;
}

// The pointer is into m_entries, which does not change after construction, so it holds as long as
// this object lives.
const VCardEntry* CWabImport::GetEntryProps(int index) const
{
    return index >= 0 && index < GetEntryCount() ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

ContactImportReport CWabImport::ImportEntries(CAddressBook& book, const std::vector<int>& indexes) const
{
    ContactImportReport report;
    for (int index : indexes) {
        const VCardEntry* entry = GetEntryProps(index);
        CContact contact;
        // An index outside the list is passed over and does not reach the report.
        if (!entry || !ContactFromVCard(*entry, contact))
            continue;
        ImportContact(book, contact, true, report);
    }
    return report;
}

std::string CWabImport::DefaultPath() { return Settings().GetProfileString(kSection, kPathKey); }

// The constructor does not store the path it is given; the setting changes only through this call.
void CWabImport::SetDefaultPath(const std::string& path) { Settings().WriteProfileString(kSection, kPathKey, path); }
