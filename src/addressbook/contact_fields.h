// The 35 contact fields that can be shown, searched, sorted, imported, exported and merged:
// one id per column of the address book, in column order (slogan has none). The id is also the
// string id of the field's label.
#pragma once

#include <string>

enum ContactFieldId : int {
    CONTACT_FIELD_QUALITE = 3400,
    CONTACT_FIELD_TITRE,
    CONTACT_FIELD_NOM,
    CONTACT_FIELD_PRENOM,
    CONTACT_FIELD_ADRESSE,
    CONTACT_FIELD_BP,
    CONTACT_FIELD_CP,
    CONTACT_FIELD_VILLE,
    CONTACT_FIELD_PAYS,
    CONTACT_FIELD_TEL1,
    CONTACT_FIELD_TEL2,
    CONTACT_FIELD_FAX,
    CONTACT_FIELD_TELMOB,
    CONTACT_FIELD_MAIL,
    CONTACT_FIELD_SITE,
    CONTACT_FIELD_SOCIETE,
    CONTACT_FIELD_SADRESSE,
    CONTACT_FIELD_SBP,
    CONTACT_FIELD_SCP,
    CONTACT_FIELD_SVILLE,
    CONTACT_FIELD_SPAYS,
    CONTACT_FIELD_FONCTION,
    CONTACT_FIELD_SERVICE,
    CONTACT_FIELD_STEL1,
    CONTACT_FIELD_STEL2,
    CONTACT_FIELD_SFAX,
    CONTACT_FIELD_STELMOB,
    CONTACT_FIELD_SMAIL,
    CONTACT_FIELD_SSITE,
    CONTACT_FIELD_DATENAISSANCE,
    CONTACT_FIELD_DATEFETE,
    CONTACT_FIELD_CONJOINT,
    CONTACT_FIELD_CONJOINTNOM,
    CONTACT_FIELD_NOTES,
    CONTACT_FIELD_COMPADRESSE, // 3434
};

inline constexpr int kFirstContactField = CONTACT_FIELD_QUALITE;
inline constexpr int kLastContactField = CONTACT_FIELD_COMPADRESSE;
inline constexpr int kContactFieldCount = kLastContactField - kFirstContactField + 1;

inline bool IsContactField(int id) { return id >= kFirstContactField && id <= kLastContactField; }

// The PERSONNE column of a field id; empty for any other id.
std::string GetFieldColumnName(int fieldId);
// The field id of a merge-field character code (recipient or sender): 3400 plus its low twelve bits.
inline int FieldIdOfMergeCode(int code) { return kFirstContactField + (code & 0xFFF); }
