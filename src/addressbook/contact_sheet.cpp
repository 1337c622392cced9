/*
 * Moves the texts of a contact sheet page between a contact and a map keyed by control id, and
 * checks them on the way back. For each page a field table gives the check, the limit and the
 * message, and a separate list gives the order of the character checks. A window loads the texts,
 * lets the user edit them, calls CheckSheetTexts, and calls SaveSheetTexts once nothing is
 * refused; saving does no checks of its own.
 */
#include "addressbook/contact_sheet.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_dates.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_dialog_ids.h"

namespace {

using FC = FieldCheck;

// Control ids of the private page.
enum : int {
    // An id has a meaning only together with its page: 1012 is P_NOM here but B_STEL2 on the
    // professional page, and 1053 is both P_FAX and S_NOTES. Texts of two pages must therefore not
    // share one SheetTexts map.
    P_QUALITE = 1005, P_TITRE = 1006, P_NOM = 1012, P_PRENOM = 1014, P_ADRESSE = 1027, P_BP = 1028, P_CP = 1038,
    P_VILLE = 1048, P_PAYS = 1056, P_TEL1 = 1033, P_TEL2 = 1034, P_FAX = 1053, P_TELMOB = 1049, P_MAIL = 1037,
    P_SITE = 1016, P_COMPADRESSE = 141,
};
// Control ids of the professional page.
enum : int {
    B_SOCIETE = 1041, B_SADRESSE = 1039, B_SBP = 1040, B_SCP = 1043, B_SVILLE = 1019, B_SPAYS = 1057, B_SLOGAN = 1020,
    B_FONCTION = 1051, B_SERVICE = 1015, B_STEL1 = 1014, B_STEL2 = 1012, B_SFAX = 1011, B_STELMOB = 1036,
    B_SMAIL = 1009, B_SSITE = 1021,
};
// Text controls of the personal page.
enum : int { S_CONJOINT = 1052, S_CONJOINTNOM = 507, S_NOTES = 1053 };

// Each entry is control, check, limit and message id. The order counts, because the first text
// that is too long is the one reported.
const std::vector<SheetField> kPrivate = {
    {P_QUALITE, FC::None, 50, 10065}, {P_TITRE, FC::None, 50, 10066},    {P_NOM, FC::Name, 50, 10067},
    {P_PRENOM, FC::Name, 50, 10068},  {P_ADRESSE, FC::None, 255, 10069}, {P_BP, FC::None, 50, 10070},
    {P_CP, FC::None, 50, 10071},      {P_VILLE, FC::Name, 50, 10072},    {P_PAYS, FC::Name, 50, 10073},
    {P_TEL1, FC::Phone, 50, 10074},   {P_TEL2, FC::Phone, 50, 10075},    {P_FAX, FC::Phone, 50, 10076},
    {P_TELMOB, FC::Phone, 50, 10077}, {P_MAIL, FC::Mail, 50, 10078},     {P_SITE, FC::WebSite, 255, 10079},
    {P_COMPADRESSE, FC::None, 50, 10080},
};
// The order differs from the table above: with a bad P_TEL1 and a bad P_FAX, the fax is reported
// first. Each id listed here must also stand in kPrivate, as CheckSheetTexts uses the result of
// FieldOf without a null test.
const std::vector<int> kPrivateExchange = {P_NOM,  P_PRENOM, P_ADRESSE, P_BP,     P_CP,      P_FAX,   P_MAIL,  P_PAYS,
                                           P_TEL1, P_TEL2,   P_SITE,    P_TELMOB, P_VILLE,   P_QUALITE, P_TITRE, P_COMPADRESSE};

const std::vector<SheetField> kProfessional = {
    {B_SOCIETE, FC::None, 50, 10081},   {B_SADRESSE, FC::None, 255, 10069}, {B_SBP, FC::None, 50, 10070},
    {B_SCP, FC::None, 50, 10071},       {B_SVILLE, FC::Name, 50, 10072},    {B_SPAYS, FC::Name, 50, 10073},
    {B_SLOGAN, FC::None, 255, 10082},   {B_FONCTION, FC::Name, 50, 10083},  {B_SERVICE, FC::Name, 50, 10084},
    {B_STEL1, FC::Phone, 50, 10074},    {B_STEL2, FC::Phone, 50, 10075},    {B_SFAX, FC::Phone, 50, 10076},
    {B_STELMOB, FC::Phone, 50, 10077},  {B_SMAIL, FC::Mail, 50, 10078},     {B_SSITE, FC::WebSite, 255, 10079},
};
// Lists just the fields that have a character check. B_SOCIETE, B_SADRESSE, B_SBP, B_SCP and
// B_SLOGAN have FieldCheck::None and are tested for length alone.
const std::vector<int> kProfessionalExchange = {B_FONCTION, B_SERVICE, B_SFAX,  B_SMAIL,   B_SPAYS,
                                                B_SSITE,    B_STEL1,   B_STEL2, B_STELMOB, B_SVILLE};

// The personal page checks its spouse's name, then the lengths of spouse, notes, spouse's name.
const std::vector<SheetField> kPersonal = {
    {S_CONJOINT, FC::Name, 50, 10085}, {S_NOTES, FC::None, 255, 10087}, {S_CONJOINTNOM, FC::None, 50, 10086}};
// Notes and S_CONJOINTNOM have no character check, so the spouse's name is the one control here.
const std::vector<int> kPersonalExchange = {S_CONJOINT};

const std::vector<int>& ExchangeOrder(ContactPage page)
{
    switch (page) {
    case ContactPage::Private: return kPrivateExchange;
    case ContactPage::Professional: return kProfessionalExchange;
    case ContactPage::Personal: break;
    }
    return kPersonalExchange;
}

// The pointer refers to an entry of a constant table and stays valid while the program runs. Null
// means that the page has no such control.
const SheetField* FieldOf(ContactPage page, int control)
{
    for (const SheetField& f : SheetFields(page))
        if (f.control == control)
            return &f;
    return nullptr;
}

// A control missing from the map reads as empty. On saving, this clears the contact's field, so
// the map must hold all the texts of the page.
std::string TextOf(const SheetTexts& texts, int control)
{
    const auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
}

} // namespace

const std::vector<SheetField>& SheetFields(ContactPage page)
{
    switch (page) {
    case ContactPage::Private: return kPrivate;
    case ContactPage::Professional: return kProfessional;
    case ContactPage::Personal: break;
    }
    return kPersonal;
}

// Uses the same control ids as SaveSheetTexts. A field added to one must be added to the other, or
// a load followed by a save would lose it.
SheetTexts LoadSheetTexts(ContactPage page, const CContact& c)
{
    switch (page) {
    case ContactPage::Private: {
        const ContactPrivateAddress a = c.GetPrivateAddress();
        const ContactPrivateContact k = c.GetPrivateContact();
        return {{P_QUALITE, a.qualite}, {P_TITRE, a.titre},   {P_NOM, a.nom},       {P_PRENOM, a.prenom},
                {P_ADRESSE, a.adresse}, {P_BP, a.bp},         {P_CP, a.cp},         {P_VILLE, a.ville},
                {P_PAYS, a.pays},       {P_TEL1, k.tel1},     {P_TEL2, k.tel2},     {P_FAX, k.fax},
                {P_TELMOB, k.telmob},   {P_MAIL, k.mail},     {P_SITE, k.site},     {P_COMPADRESSE, c.GetCompAdresse()}};
    }
    case ContactPage::Professional: {
        const ContactProfessional p = c.GetProfessional();
        const ContactProfessionalContact k = c.GetProfessionalContact();
        return {{B_SOCIETE, p.societe}, {B_SADRESSE, p.sadresse}, {B_SBP, p.sbp},         {B_SCP, p.scp},
                {B_SVILLE, p.sville},   {B_SPAYS, p.spays},       {B_SLOGAN, p.slogan},   {B_FONCTION, p.fonction},
                {B_SERVICE, p.service}, {B_STEL1, k.stel1},       {B_STEL2, k.stel2},     {B_SFAX, k.sfax},
                {B_STELMOB, k.stelmob}, {B_SMAIL, k.smail},       {B_SSITE, k.ssite}};
    }
    case ContactPage::Personal: break;
    }
    const ContactPersonal s = c.GetPersonal();
    return {{S_CONJOINT, s.conjoint}, {S_CONJOINTNOM, s.conjointnom}, {S_NOTES, s.notes}};
}

// Runs three passes and returns at the first refusal, so a bad character anywhere on the page is
// reported before a missing name or a long text. A result with message 0 converts to false and
// means that the page is accepted.
SheetError CheckSheetTexts(ContactPage page, const SheetTexts& texts)
{
    for (const int control : ExchangeOrder(page)) {
        const SheetField* field = FieldOf(page, control);
        // CheckField gives 0 for an accepted text, otherwise the id of the message to show. These
        // refusals leave stop false, unlike the two kinds below.
        if (const UINT message = CheckField(field->check, TextOf(texts, control)))
            return {control, message, false};
    }
    // One of the two names is enough; the focus goes to P_NOM when both are empty.
    if (page == ContactPage::Private && TextOf(texts, P_NOM).empty() && TextOf(texts, P_PRENOM).empty())
        return {P_NOM, IDS_CONTACT_NEEDS_NAME, true};
    for (const SheetField& field : SheetFields(page))
        if (TextOf(texts, field.control).size() > field.limit)
            return {field.control, field.tooLong, true};
    return {};
}

void SaveSheetTexts(ContactPage page, const SheetTexts& t, CContact& c, CAddressBook* book, const COleDateTime& now)
{
    switch (page) {
    case ContactPage::Private: {
        const std::string prenom = TextOf(t, P_PRENOM);
        // The comparison must come before SetPrivateAddress, which overwrites the old first name.
        // An unchanged first name leaves the name day as it is, even one that was set by hand.
        if (prenom != c.GetPrenom()) {
            COleDateTime day = NoDate();
            COleDateTime found;
            // Starts out invalid, so that a null or closed book, or a lookup that leaves it alone,
            // ends in no date.
            found.m_status = COleDateTime::invalid;
            if (book && book->IsOpen())
                book->GetNameDay(prenom, found);
            if (found.GetStatus() == COleDateTime::valid && !IsNoDate(found))
                day = NextAnniversaryFrom(found, now);
            // The former name day belonged to the former first name, so it is replaced even when
            // nothing was found for the new one.
            c.SetDateFete(day.GetStatus() == COleDateTime::valid ? day : NoDate());
        }
        // The values are matched to the members by position and are all strings, so two that were
        // swapped would still compile and would end up in each other's fields.
        c.SetPrivateAddress({TextOf(t, P_QUALITE), TextOf(t, P_TITRE), TextOf(t, P_NOM), prenom, TextOf(t, P_ADRESSE),
                             TextOf(t, P_BP), TextOf(t, P_CP), TextOf(t, P_VILLE), TextOf(t, P_PAYS)});
        c.SetPrivateContact({TextOf(t, P_TEL1), TextOf(t, P_TEL2), TextOf(t, P_FAX), TextOf(t, P_TELMOB),
                             TextOf(t, P_MAIL), TextOf(t, P_SITE)});
        c.SetCompAdresse(TextOf(t, P_COMPADRESSE));
        return;
    }
    case ContactPage::Professional:
        c.SetProfessional({TextOf(t, B_SOCIETE), TextOf(t, B_SADRESSE), TextOf(t, B_SBP), TextOf(t, B_SCP),
                           TextOf(t, B_SVILLE), TextOf(t, B_SPAYS), TextOf(t, B_SLOGAN), TextOf(t, B_FONCTION),
                           TextOf(t, B_SERVICE)});
        c.SetProfessionalContact({TextOf(t, B_STEL1), TextOf(t, B_STEL2), TextOf(t, B_SFAX), TextOf(t, B_STELMOB),
                                  TextOf(t, B_SMAIL), TextOf(t, B_SSITE)});
        return;
    case ContactPage::Personal: {
        // Starts from the contact's present values, so that whatever else ContactPersonal holds is
        // written back unchanged.
        ContactPersonal s = c.GetPersonal();
        s.conjoint = TextOf(t, S_CONJOINT);
        s.conjointnom = TextOf(t, S_CONJOINTNOM);
        s.notes = TextOf(t, S_NOTES);
        c.SetPersonal(s);
        return;
    }
    }
}

std::string SheetHeading(const CContact& contact)
{
    // Depends on nom alone: a contact with just a first name gets no heading.
    if (contact.GetNom().empty())
        return {};
    return LoadResString(IDS_SHEET_HEADING) + contact.GetNom() + " " + contact.GetPrenom();
}

// A value out of range is not brought to the nearest bound: 256 gives 0, not 255.
LONG SheetChildrenCount(LONG stored) { return stored < 0 || stored > 255 ? 0 : stored; }
