// One contact of the address book: an in-memory copy of one PERSONNE row, with the field texts
// that merge fields show and the sample contact that stands in when there is none. The event
// fields have no accessors: they are read with the row and written back with it.
#pragma once

#include "addressbook/contact_fields.h"
#include "library/db_date.h"
#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class CDbRecordset;

// The fields of the contact sheet's pages, in the order the pages show them.
struct ContactPrivateAddress {
    std::string qualite, titre, nom, prenom, adresse, bp, cp, ville, pays;
};
struct ContactPrivateContact {
    std::string tel1, tel2, fax, telmob, mail, site;
};
struct ContactProfessional {
    std::string societe, sadresse, sbp, scp, sville, spays, slogan, fonction, service;
};
struct ContactProfessionalContact {
    std::string stel1, stel2, sfax, stelmob, smail, ssite;
};
struct ContactPersonal {
    COleDateTime datenaissance, datefete;
    int rappelnaissance = 0, rappelfete = 0;
    std::string conjoint, notes, conjointnom;
    LONG nombreEnfants = 0;
};

class CContact {
public:
    // ref 0, empty texts, no dates (0), flags and counts 0, no pictures.
    CContact();
    virtual ~CContact();
    CContact(const CContact&) = default;
    CContact& operator=(const CContact&) = default;

    LONG GetRef() const { return m_nRef; }

    std::string GetQualite() const { return m_strQualite; }
    void SetQualite(const std::string& v) { m_strQualite = v; }
    std::string GetTitre() const { return m_strTitre; }
    void SetTitre(const std::string& v) { m_strTitre = v; }
    std::string GetNom() const { return m_strNom; }
    void SetNom(const std::string& v) { m_strNom = v; }
    std::string GetPrenom() const { return m_strPrenom; }
    void SetPrenom(const std::string& v) { m_strPrenom = v; }
    std::string GetAdresse() const { return m_strAdresse; }
    void SetAdresse(const std::string& v) { m_strAdresse = v; }
    std::string GetBp() const { return m_strBp; }
    void SetBp(const std::string& v) { m_strBp = v; }
    std::string GetCp() const { return m_strCp; }
    void SetCp(const std::string& v) { m_strCp = v; }
    std::string GetVille() const { return m_strVille; }
    void SetVille(const std::string& v) { m_strVille = v; }
    std::string GetPays() const { return m_strPays; }
    void SetPays(const std::string& v) { m_strPays = v; }
    std::string GetTel1() const { return m_strTel1; }
    void SetTel1(const std::string& v) { m_strTel1 = v; }
    std::string GetTel2() const { return m_strTel2; }
    void SetTel2(const std::string& v) { m_strTel2 = v; }
    std::string GetFax() const { return m_strFax; }
    void SetFax(const std::string& v) { m_strFax = v; }
    std::string GetTelmob() const { return m_strTelmob; }
    void SetTelmob(const std::string& v) { m_strTelmob = v; }
    std::string GetMail() const { return m_strMail; }
    void SetMail(const std::string& v) { m_strMail = v; }
    std::string GetSite() const { return m_strSite; }
    void SetSite(const std::string& v) { m_strSite = v; }
    std::string GetSociete() const { return m_strSociete; }
    void SetSociete(const std::string& v) { m_strSociete = v; }
    std::string GetSadresse() const { return m_strSadresse; }
    void SetSadresse(const std::string& v) { m_strSadresse = v; }
    std::string GetSbp() const { return m_strSbp; }
    void SetSbp(const std::string& v) { m_strSbp = v; }
    std::string GetScp() const { return m_strScp; }
    void SetScp(const std::string& v) { m_strScp = v; }
    std::string GetSville() const { return m_strSville; }
    void SetSville(const std::string& v) { m_strSville = v; }
    std::string GetSpays() const { return m_strSpays; }
    void SetSpays(const std::string& v) { m_strSpays = v; }
    std::string GetFonction() const { return m_strFonction; }
    void SetFonction(const std::string& v) { m_strFonction = v; }
    std::string GetService() const { return m_strService; }
    void SetService(const std::string& v) { m_strService = v; }
    std::string GetStel1() const { return m_strStel1; }
    void SetStel1(const std::string& v) { m_strStel1 = v; }
    std::string GetStel2() const { return m_strStel2; }
    void SetStel2(const std::string& v) { m_strStel2 = v; }
    std::string GetSfax() const { return m_strSfax; }
    void SetSfax(const std::string& v) { m_strSfax = v; }
    std::string GetStelmob() const { return m_strStelmob; }
    void SetStelmob(const std::string& v) { m_strStelmob = v; }
    std::string GetSmail() const { return m_strSmail; }
    void SetSmail(const std::string& v) { m_strSmail = v; }
    std::string GetSsite() const { return m_strSsite; }
    void SetSsite(const std::string& v) { m_strSsite = v; }

    COleDateTime GetDateNaissance() const { return m_dateNaissance; }
    void SetDateNaissance(const COleDateTime& v) { m_dateNaissance = v; }
    COleDateTime GetDateFete() const { return m_dateFete; }
    void SetDateFete(const COleDateTime& v) { m_dateFete = v; }
    int GetRappelNaissance() const { return m_nRappelNaissance; }
    int GetRappelFete() const { return m_nRappelFete; }

    std::string GetConjoint() const { return m_strConjoint; }
    void SetConjoint(const std::string& v) { m_strConjoint = v; }
    std::string GetConjointNom() const { return m_strConjointNom; }
    void SetConjointNom(const std::string& v) { m_strConjointNom = v; }
    std::string GetNotes() const { return m_strNotes; }
    void SetNotes(const std::string& v) { m_strNotes = v; }
    std::string GetCompAdresse() const { return m_strCompAdresse; }
    void SetCompAdresse(const std::string& v) { m_strCompAdresse = v; }

    std::vector<BYTE> GetPhoto() const { return m_photo; }
    void SetPhoto(const std::vector<BYTE>& v) { m_photo = v; }
    std::vector<BYTE> GetLogo() const { return m_logo; }
    void SetLogo(const std::vector<BYTE>& v) { m_logo = v; }

    // A recipient (1) or one of the user's own sender cards (0).
    void SetDestinataire(int flag) { m_nDestinataire = flag ? 1 : 0; }

    ContactPrivateAddress GetPrivateAddress() const;
    void SetPrivateAddress(const ContactPrivateAddress& v);
    ContactPrivateContact GetPrivateContact() const;
    void SetPrivateContact(const ContactPrivateContact& v);
    ContactProfessional GetProfessional() const;
    void SetProfessional(const ContactProfessional& v);
    ContactProfessionalContact GetProfessionalContact() const;
    void SetProfessionalContact(const ContactProfessionalContact& v);
    ContactPersonal GetPersonal() const;
    void SetPersonal(const ContactPersonal& v);

    // Fills the contact from the current row of a PERSONNE recordset; a date column holding 0
    // or nothing gives no date. FALSE when a column could not be read (the rest is still read).
    BOOL LoadFromRecord(CDbRecordset& rs);
    // Writes the contact as a new row (ref 0) or over the recordset's current row, and commits.
    // A column the database refuses keeps its former value; FALSE when the row could not be
    // started or committed.
    BOOL SaveToRecord(CDbRecordset& rs);

    // The text of a field id (3400 to 3434); empty for any other id and for no date.
    std::string GetFieldText(int fieldId) const;
    // The sample values of merge-field previews, from the string table; the name day is its
    // next occurrence after now.
    void FillSample();
    void FillSample(const COleDateTime& now);

    struct Column;

private:
    std::string* TextField(int fieldId);
    const std::string* TextField(int fieldId) const;
    static const std::vector<Column>& Columns();

    LONG m_nRef = 0;
    std::string m_strQualite, m_strTitre, m_strNom, m_strPrenom, m_strAdresse, m_strBp, m_strCp, m_strVille, m_strPays;
    std::string m_strTel1, m_strTel2, m_strFax, m_strTelmob, m_strMail, m_strSite;
    std::string m_strSociete, m_strSadresse, m_strSbp, m_strScp, m_strSville, m_strSpays, m_strSlogan;
    std::string m_strFonction, m_strService;
    std::string m_strStel1, m_strStel2, m_strSfax, m_strStelmob, m_strSmail, m_strSsite;
    COleDateTime m_dateNaissance, m_dateFete;
    int m_nRappelNaissance = 0, m_nRappelFete = 0;
    std::string m_strConjoint, m_strNotes, m_strConjointNom;
    int m_nDestinataire = 0;
    int m_nInvitEvent1 = 0, m_nInvitEvent2 = 0, m_nInvitEvent3 = 0, m_nInvitEvent4 = 0, m_nInvitEvent5 = 0;
    int m_nInvite = 0;
    COleDateTime m_dateEnvoi, m_dateReponse;
    LONG m_nNombreEnfants = 0, m_nNbrPersonnes = 0;
    std::string m_strTable, m_strCadeau;
    COleDateTime m_dateReception, m_dateRemercier;
    int m_nARemercier = 0, m_nConjointInvite = 0, m_nEnfantsInvite = 0;
    std::vector<BYTE> m_photo, m_logo;
    std::string m_strCompAdresse;
};
