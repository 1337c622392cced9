// A contact to and from a PERSONNE row: one table of columns, in the order the row is written,
// drives both directions.
#include "addressbook/contact.h"

#include "addressbook/contact_dates.h"
#include "library/db_recordset.h"

// The kind decides which one of the member pointers is set: text for Text, date for Date, number
// for Flag and Count, bytes for Bytes. The others stay null, so code must switch on kind before it
// dereferences one.
struct CContact::Column {
    enum Kind { Text, Date, Flag, Count, Bytes };
    const char* name;
    Kind kind;
    std::string CContact::* text = nullptr;
    COleDateTime CContact::* date = nullptr;
    int CContact::* number = nullptr;
    std::vector<BYTE> CContact::* bytes = nullptr;
    // Event dates that are not valid are written as 1 January 2000.
    bool eventDate = false;
};

// The table is built on the first call and shared by all contacts, since it holds pointers to
// members and not values. To store a further field, add one entry here; loading and saving both
// pick it up.
const std::vector<CContact::Column>& CContact::Columns()
{
    using C = CContact;
    // These helpers tie a kind to its matching pointer, so an entry cannot name a Date column and
    // leave the date pointer null.
    auto text = [](const char* n, std::string C::* m) { Column c{n, Column::Text}; c.text = m; return c; };
    auto date = [](const char* n, COleDateTime C::* m, bool event = false) {
        Column c{n, Column::Date};
        c.date = m;
        c.eventDate = event;
        return c;
    };
    auto flag = [](const char* n, int C::* m) { Column c{n, Column::Flag}; c.number = m; return c; };
    auto count = [](const char* n, int C::* m) { Column c{n, Column::Count}; c.number = m; return c; };
    auto bytes = [](const char* n, std::vector<BYTE> C::* m) { Column c{n, Column::Bytes}; c.bytes = m; return c; };
    // The names are the column names handed to the recordset. The ref is left out because it is
    // read separately and not written. Of the dates, dateEnvoi, dateReponse, datereception and
    // dateremercier carry the event mark; datenaissance and datefete do not, so the replacement by
    // 1 January 2000 does not touch them.
    static const std::vector<Column> columns = {
        text("qualite", &C::m_strQualite), text("titre", &C::m_strTitre), text("nom", &C::m_strNom),
        text("prenom", &C::m_strPrenom), text("adresse", &C::m_strAdresse), text("bp", &C::m_strBp),
        text("cp", &C::m_strCp), text("ville", &C::m_strVille), text("pays", &C::m_strPays),
        text("tel1", &C::m_strTel1), text("tel2", &C::m_strTel2), text("fax", &C::m_strFax),
        text("telmob", &C::m_strTelmob), text("mail", &C::m_strMail), text("site", &C::m_strSite),
        text("societe", &C::m_strSociete), text("sadresse", &C::m_strSadresse), text("sbp", &C::m_strSbp),
        text("scp", &C::m_strScp), text("sville", &C::m_strSville), text("spays", &C::m_strSpays),
        text("slogan", &C::m_strSlogan), text("fonction", &C::m_strFonction), text("service", &C::m_strService),
        text("stel1", &C::m_strStel1), text("stel2", &C::m_strStel2), text("sfax", &C::m_strSfax),
        text("stelmob", &C::m_strStelmob), text("smail", &C::m_strSmail), text("ssite", &C::m_strSsite),
        date("datenaissance", &C::m_dateNaissance), flag("rappelnaissance", &C::m_nRappelNaissance),
        date("datefete", &C::m_dateFete), flag("rappelfete", &C::m_nRappelFete),
        text("conjoint", &C::m_strConjoint), text("conjointnom", &C::m_strConjointNom), text("notes", &C::m_strNotes),
        count("nombreEnfants", &C::m_nNombreEnfants), count("nbrpersonnes", &C::m_nNbrPersonnes),
        bytes("photo", &C::m_photo), bytes("logo", &C::m_logo), flag("destinataire", &C::m_nDestinataire),
        flag("invitEvent1", &C::m_nInvitEvent1), flag("invitEvent2", &C::m_nInvitEvent2),
        flag("invitEvent3", &C::m_nInvitEvent3), flag("invitEvent4", &C::m_nInvitEvent4),
        flag("invitEvent5", &C::m_nInvitEvent5),
        date("dateEnvoi", &C::m_dateEnvoi, true), date("dateReponse", &C::m_dateReponse, true),
        text("table", &C::m_strTable), text("cadeau", &C::m_strCadeau),
        date("datereception", &C::m_dateReception, true), date("dateremercier", &C::m_dateRemercier, true),
        flag("aremercier", &C::m_nARemercier), flag("invite", &C::m_nInvite),
        flag("conjointinvite", &C::m_nConjointInvite), flag("enfantsinvite", &C::m_nEnfantsInvite),
        text("compadresse", &C::m_strCompAdresse),
    };
    return columns;
}

namespace {

// A stored 0 or nothing is no date; the layer's own date read would make it 1 January 2000,
// which a later save would write back as a real date.
BOOL ReadDate(CDbRecordset& rs, const char* column, COleDateTime& date)
{
    DbValue value;
    // A failed read still resets the date, so a contact object that is loaded again does not keep
    // the date of the row before it.
    if (!rs.GetValue(column, value)) {
        date = NoDate();
        return FALSE;
    }
    // Null and zero count as a successful read of "no date" and give TRUE. Other values, text
    // among them, go on to GetDate.
    if (value.IsNull() || (value.IsReal() && value.d == 0.0) || (value.IsInteger() && value.i == 0)) {
        date = NoDate();
        return TRUE;
    }
    return rs.GetDate(column, date);
}

} // namespace

// Fills the contact from the recordset's current values and returns FALSE if a read other than
// that of a picture failed. The &= does not stop at a failure, so the remaining columns are still
// read and the contact may be partly filled.
BOOL CContact::LoadFromRecord(CDbRecordset& rs)
{
    BOOL ok = rs.GetLong("ref", m_nRef);
    for (const Column& c : Columns()) {
        switch (c.kind) {
        case Column::Text: ok &= rs.GetString(c.name, this->*c.text); break;
        case Column::Date: ok &= ReadDate(rs, c.name, this->*c.date); break;
        case Column::Flag:
        case Column::Count: {
            LONG value = 0;
            ok &= rs.GetLong(c.name, value);
            // A flag is brought to 0 or 1, so a stored -1 or 5 loads as 1. A count is taken as it
            // stands, without a range check; SheetChildrenCount limits a children count for
            // display.
            this->*c.number = c.kind == Column::Flag ? (value != 0 ? 1 : 0) : value;
            break;
        }
        // The result is kept out of ok, so a contact without a photo or logo still loads as a
        // success. The clear matters when the object held a picture before.
        case Column::Bytes:
            // An empty or missing picture leaves the array empty.
            if (!rs.GetBytes(c.name, this->*c.bytes))
                (this->*c.bytes).clear();
            break;
        }
    }
    return ok ? TRUE : FALSE;
}

// A ref of 0 marks a contact that has no row yet and selects AddNew; any other ref selects Edit.
// The ref itself is not changed here, so after an AddNew the contact still holds 0.
BOOL CContact::SaveToRecord(CDbRecordset& rs)
{
    if (!(m_nRef != 0 ? rs.Edit() : rs.AddNew()))
        return FALSE;
    for (const Column& c : Columns()) {
        // A refused column is reported by the layer and keeps its former value.
        switch (c.kind) {
        case Column::Text: rs.SetString(c.name, this->*c.text); break;
        case Column::Date: {
            // This is a reference, so the replacement also changes the contact in memory: after a
            // save, an event date that was not valid reads as 1 January 2000 there too.
            COleDateTime& date = this->*c.date;
            if (c.eventDate && date.GetStatus() != COleDateTime::valid)
                date = COleDateTime(2000, 1, 1);
            // Dates are written as text made by StoredDateText, not as a number.
            rs.SetString(c.name, StoredDateText(date));
            break;
        }
        // Any non-zero value is written as 1, the same rule as on loading.
        case Column::Flag: rs.SetLong(c.name, this->*c.number ? 1 : 0); break;
        case Column::Count: rs.SetLong(c.name, this->*c.number); break;
        case Column::Bytes: rs.SetBytes(c.name, this->*c.bytes); break;
        }
    }
    if (!rs.Update()) {
        // Drops the pending edit or new row, so that the recordset is not left in the middle of a
        // change after a failure.
        rs.CancelUpdate();
        return FALSE;
    }
    return TRUE;
}
