/*
 * Maps contact field ids to column names by position in a table.
 */
#include "addressbook/contact_fields.h"

namespace {

// Must follow the order of ContactFieldId: id 3402 reads entry 2, "nom". A missing entry would
// leave a null pointer at the end.
const char* const kColumns[kContactFieldCount] = {
    "qualite", "titre", "nom", "prenom", "adresse", "bp", "cp", "ville", "pays", "tel1", "tel2", "fax",
    "telmob", "mail", "site", "societe", "sadresse", "sbp", "scp", "sville", "spays", "fonction", "service",
    "stel1", "stel2", "sfax", "stelmob", "smail", "ssite", "datenaissance", "datefete", "conjoint",
    "conjointnom", "notes", "compadresse",
};

} // namespace

std::string GetFieldColumnName(int fieldId)
{
    return IsContactField(fieldId) ? kColumns[fieldId - kFirstContactField] : std::string();
}
