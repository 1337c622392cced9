/*
 * Gives access to a contact's values in two ways: by field id, through one table of member
 * pointers, and by groups that are copied whole in and out. The sample contact is filled through
 * the same table, so the order of the ids, of the table and of the sample strings must agree.
 * Nothing here touches the database; changes stay in the object until it is saved.
 */
#include "addressbook/contact.h"

#include "addressbook/contact_dates.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_ids.h"

#include <cstdlib>

CContact::CContact() = default;
CContact::~CContact() = default;

const std::string* CContact::TextField(int fieldId) const
{
    // The position is the field id less kFirstContactField: 3402 lands on index 2, m_strNom. The
    // slogan has no entry, so no field id reaches it.
    static std::string CContact::* const byId[] = {
        &CContact::m_strQualite, &CContact::m_strTitre, &CContact::m_strNom, &CContact::m_strPrenom,
        &CContact::m_strAdresse, &CContact::m_strBp, &CContact::m_strCp, &CContact::m_strVille,
        &CContact::m_strPays, &CContact::m_strTel1, &CContact::m_strTel2, &CContact::m_strFax,
        &CContact::m_strTelmob, &CContact::m_strMail, &CContact::m_strSite, &CContact::m_strSociete,
        &CContact::m_strSadresse, &CContact::m_strSbp, &CContact::m_strScp, &CContact::m_strSville,
        &CContact::m_strSpays, &CContact::m_strFonction, &CContact::m_strService, &CContact::m_strStel1,
        &CContact::m_strStel2, &CContact::m_strSfax, &CContact::m_strStelmob, &CContact::m_strSmail,
        &CContact::m_strSsite,
        nullptr, nullptr, // the two dates
        &CContact::m_strConjoint, &CContact::m_strConjointNom, &CContact::m_strNotes, &CContact::m_strCompAdresse,
    };
    // Catches a missing or extra entry at build time, but not two entries in the wrong order.
    static_assert(sizeof byId / sizeof byId[0] == kContactFieldCount);
    if (!IsContactField(fieldId))
        return nullptr;
    std::string CContact::* const member = byId[fieldId - kFirstContactField];
    return member ? &(this->*member) : nullptr;
}

std::string* CContact::TextField(int fieldId)
{
    return const_cast<std::string*>(static_cast<const CContact*>(this)->TextField(fieldId));
}

std::string CContact::GetFieldText(int fieldId) const
{
    // The dates have null entries in the table, so they are formatted before the lookup. After
    // that, an empty result means either an id without a text or a text that is empty.
    if (fieldId == CONTACT_FIELD_DATENAISSANCE)
        return FormatShortDate(m_dateNaissance);
    if (fieldId == CONTACT_FIELD_DATEFETE)
        return FormatShortDate(m_dateFete);
    const std::string* text = TextField(fieldId);
    return text ? *text : std::string();
}

// ---- the contact sheet's groups ----

ContactPrivateAddress CContact::GetPrivateAddress() const
{
    // Filled by position, so the order must follow the struct's declaration; all nine are strings,
    // and a swap would still compile. The other group getters work the same way.
    return {m_strQualite, m_strTitre, m_strNom, m_strPrenom, m_strAdresse, m_strBp, m_strCp, m_strVille, m_strPays};
}

void CContact::SetPrivateAddress(const ContactPrivateAddress& v)
{
    m_strQualite = v.qualite;
    m_strTitre = v.titre;
    m_strNom = v.nom;
    m_strPrenom = v.prenom;
    m_strAdresse = v.adresse;
    m_strBp = v.bp;
    m_strCp = v.cp;
    m_strVille = v.ville;
    m_strPays = v.pays;
}

ContactPrivateContact CContact::GetPrivateContact() const
{
    return {m_strTel1, m_strTel2, m_strFax, m_strTelmob, m_strMail, m_strSite};
}

void CContact::SetPrivateContact(const ContactPrivateContact& v)
{
    m_strTel1 = v.tel1;
    m_strTel2 = v.tel2;
    m_strFax = v.fax;
    m_strTelmob = v.telmob;
    m_strMail = v.mail;
    m_strSite = v.site;
}

ContactProfessional CContact::GetProfessional() const
{
    return {m_strSociete, m_strSadresse, m_strSbp, m_strScp, m_strSville, m_strSpays, m_strSlogan, m_strFonction, m_strService};
}

void CContact::SetProfessional(const ContactProfessional& v)
{
    m_strSociete = v.societe;
    m_strSadresse = v.sadresse;
    m_strSbp = v.sbp;
    m_strScp = v.scp;
    m_strSville = v.sville;
    m_strSpays = v.spays;
    m_strSlogan = v.slogan;
    m_strFonction = v.fonction;
    m_strService = v.service;
}

ContactProfessionalContact CContact::GetProfessionalContact() const
{
    return {m_strStel1, m_strStel2, m_strSfax, m_strStelmob, m_strSmail, m_strSsite};
}

void CContact::SetProfessionalContact(const ContactProfessionalContact& v)
{
    m_strStel1 = v.stel1;
    m_strStel2 = v.stel2;
    m_strSfax = v.sfax;
    m_strStelmob = v.stelmob;
    m_strSmail = v.smail;
    m_strSsite = v.ssite;
}

ContactPersonal CContact::GetPersonal() const
{
    return {m_dateNaissance, m_dateFete, m_nRappelNaissance, m_nRappelFete, m_strConjoint, m_strNotes, m_strConjointNom,
            m_nNombreEnfants};
}

void CContact::SetPersonal(const ContactPersonal& v)
{
    m_dateNaissance = v.datenaissance;
    m_dateFete = v.datefete;
    // Any nonzero flag is stored as 1.
    m_nRappelNaissance = v.rappelnaissance ? 1 : 0;
    m_nRappelFete = v.rappelfete ? 1 : 0;
    m_strConjoint = v.conjoint;
    m_strNotes = v.notes;
    m_strConjointNom = v.conjointnom;
    m_nNombreEnfants = v.nombreEnfants;
}

// ---- the sample contact ----

namespace {

// The bounds test is needed because substr throws when at lies past the end. A text that is too
// short or has no digits there gives 0.
int Number(const std::string& text, size_t at, size_t length)
{
    return at < text.size() ? std::atoi(text.substr(at, length).c_str()) : 0;
}

} // namespace

void CContact::FillSample() { FillSample(CurrentDateTime()); }

// Leaves the ref, flags, counts and pictures as they were, so a contact that was already filled
// keeps them.
void CContact::FillSample(const COleDateTime& now)
{
    // Stops at the last id before the two dates, whose null entries must not be dereferenced. Each
    // id takes the string at the same distance from IDS_SAMPLE_FIELD_FIRST.
    for (int id = kFirstContactField; id <= CONTACT_FIELD_SSITE; ++id)
        *TextField(id) = LoadResString(IDS_SAMPLE_FIELD_FIRST + (id - kFirstContactField));
    m_strSlogan.clear();

    const std::string birth = LoadResString(IDS_SAMPLE_BIRTH_DATE);
    // The text is read as dd/mm/yyyy: "14/07/1980" gives year 1980 from position 6, month 7 from
    // position 3 and day 14 from position 0.
    m_dateNaissance = COleDateTime(Number(birth, 6, 4), Number(birth, 3, 2), Number(birth, 0, 2));

    // On the name day itself the sample already shows next year's.
    const std::string nameDay = LoadResString(IDS_SAMPLE_NAME_DAY);
    const int day = Number(nameDay, 0, 2), month = Number(nameDay, 3, 2);
    const COleDateTime anniversary(2000, month, day);
    COleDateTime fete = NextOccurrence(anniversary, now);
    // When the occurrence found is today at midnight, 10:00 is about 0.42 of a day later, so the
    // search starts again from tomorrow. At midnight exactly the two are equal and today stays.
    if (fete.GetStatus() == COleDateTime::valid && now.m_dt > fete.m_dt)
        fete = NextOccurrence(anniversary, COleDateTime(fete.m_dt + 1));
    m_dateFete = fete;

    m_strConjoint = LoadResString(IDS_SAMPLE_CONJOINT);
    m_strConjointNom = LoadResString(IDS_SAMPLE_CONJOINT_NOM);
    m_strNotes = LoadResString(IDS_SAMPLE_NOTES);
    m_strCompAdresse = LoadResString(IDS_SAMPLE_COMP_ADRESSE);
}
