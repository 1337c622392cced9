/*
 * Reading loads a whole file into memory and walks it with one position that CCsvRecordReader
 * moves forward record by record. ReadCsvRows keeps a bounded table of cells, and ImportCsvRows
 * turns its rows into contacts through a column-to-field mapping, passing them to ImportContact,
 * which counts the outcome in the report. Writing goes the other way: BuildCsvText chooses the
 * fields, walks the contacts and returns the quoted text, leaving the disk to its caller.
 * CanWriteFile tests a path beforehand.
 */
#include "addressbook/contact_csv.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_dates.h"
#include "addressbook/contact_fields.h"
#include "platform/core/file_read.h"
#include "platform/core/ui_services.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

// ---- reading ----

CCsvRecordReader::CCsvRecordReader(std::string bytes, std::string separator)
    : m_data(std::move(bytes)), m_separator(std::move(separator))
{
}

// An empty separator matches nowhere, so each line is then a single field and Next stops at the
// line end.
bool CCsvRecordReader::AtSeparator() const
{
    return !m_separator.empty() && m_data.compare(m_pos, m_separator.size(), m_separator) == 0;
}

bool CCsvRecordReader::AtLineEnd() const { return m_pos >= m_data.size() || m_data[m_pos] == '\n' || m_data[m_pos] == '\r'; }

// Takes at most one CR and then one LF, so CR LF counts as one line end while two LFs in a row
// still leave an empty line between them.
void CCsvRecordReader::SkipLineEnd()
{
    if (m_pos < m_data.size() && m_data[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_data.size() && m_data[m_pos] == '\n')
        ++m_pos;
}

// Collects fields until a line end and leaves the position at the start of the next record. A
// separator at the end of a line gives a last empty field: "a;" with ";" reads as "a" and "". A
// final line break adds no record, since the position is then at the end of the data.
bool CCsvRecordReader::Next(std::vector<std::string>& fields)
{
    fields.clear();
    if (m_pos >= m_data.size())
        return false;
    for (;;) {
        std::string field;
        if (m_pos < m_data.size() && m_data[m_pos] == '"') {
            // Quoted: separators and line breaks inside are text, a doubled quote is one quote.
            ++m_pos;
            // A quote that is never closed takes the rest of the text into this field, line breaks
            // included.
            for (; m_pos < m_data.size(); ++m_pos) {
                if (m_data[m_pos] == '"') {
                    // Looks one character ahead to tell a doubled quote from the closing one:
                    // "a""b" in the file reads as a"b. The position moves onto the second quote
                    // here, and the loop step moves past it.
                    if (m_pos + 1 < m_data.size() && m_data[m_pos + 1] == '"') {
                        field += '"';
                        ++m_pos;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                field += m_data[m_pos];
            }
            // Text after the closing quote is kept, as a spreadsheet would show it.
            while (!AtLineEnd() && !AtSeparator())
                field += m_data[m_pos++];
        } else {
            // Quotes have a meaning only as the first character of a field; further on they are
            // kept as text.
            while (!AtLineEnd() && !AtSeparator())
                field += m_data[m_pos++];
        }
        fields.push_back(std::move(field));
        if (AtLineEnd()) {
            SkipLineEnd();
            return true;
        }
        // Not at a line end, so the loops above stopped on a separator: step over all its
        // characters and read the next field, even if that one is empty.
        m_pos += m_separator.size();
    }
}

namespace {

// A line holding nothing but separators counts as empty too, not just a blank line.
bool IsEmptyRecord(const std::vector<std::string>& fields)
{
    for (const std::string& f : fields)
        if (!f.empty())
            return false;
    return true;
}

} // namespace

bool ReadCsvHeader(const std::string& path, const std::string& separator, std::vector<std::string>& header)
{
    header.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    CCsvRecordReader reader(std::move(bytes), separator);
    // A file without any bytes still succeeds and gives an empty header; false is kept for a file
    // that cannot be read.
    if (reader.Next(header) && header.size() > static_cast<size_t>(kCsvHeaderColumns))
        header.resize(kCsvHeaderColumns);
    return true;
}

bool ReadCsvRows(const std::string& path, const std::string& separator, CsvRows& rows)
{
    rows = CsvRows();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    CCsvRecordReader reader(std::move(bytes), separator);
    std::vector<std::string> fields;
    // Takes the header line off before the data; a file with no first line is a success with no
    // rows.
    if (!reader.Next(fields))
        return true;
    while (reader.Next(fields)) {
        if (IsEmptyRecord(fields))
            continue;
        // Reading goes on past the capacity to count what is left out. Empty lines were skipped
        // before this test, so they neither use up a row nor count as left out, and lines left out
        // are not examined for cut fields.
        if (rows.rows.size() >= static_cast<size_t>(kCsvRowCapacity)) {
            ++rows.linesLeftOut;
            continue;
        }
        if (fields.size() > static_cast<size_t>(kCsvRowFields)) {
            bool lost = false;
            // A line counts as cut only when text is lost: 40 fields with the last five empty are
            // shortened to 35 without being counted.
            for (size_t i = kCsvRowFields; i < fields.size(); ++i)
                lost = lost || !fields[i].empty();
            rows.linesCut += lost ? 1 : 0;
            fields.resize(kCsvRowFields);
        }
        rows.rows.push_back(fields);
    }
    return true;
}

// ---- turning rows into contacts ----

namespace {

// Stores one cell through the setter of its field. The two dates are parsed first, and text that
// does not parse becomes no date; it adds to badDates unless the cell is empty. Any id without a
// case changes nothing.
void SetField(CContact& c, int id, const std::string& text, int* badDates)
{
    if (id == CONTACT_FIELD_DATENAISSANCE || id == CONTACT_FIELD_DATEFETE) {
        COleDateTime date = NoDate();
        if (!ParseShortDate(text, date) && !text.empty() && badDates)
            ++*badDates;
        if (id == CONTACT_FIELD_DATENAISSANCE)
            c.SetDateNaissance(date);
        else
            c.SetDateFete(date);
        return;
    }
    switch (id) {
    case CONTACT_FIELD_QUALITE: c.SetQualite(text); break;
    case CONTACT_FIELD_TITRE: c.SetTitre(text); break;
    case CONTACT_FIELD_NOM: c.SetNom(text); break;
    case CONTACT_FIELD_PRENOM: c.SetPrenom(text); break;
    case CONTACT_FIELD_ADRESSE: c.SetAdresse(text); break;
    case CONTACT_FIELD_BP: c.SetBp(text); break;
    case CONTACT_FIELD_CP: c.SetCp(text); break;
    case CONTACT_FIELD_VILLE: c.SetVille(text); break;
    case CONTACT_FIELD_PAYS: c.SetPays(text); break;
    case CONTACT_FIELD_TEL1: c.SetTel1(text); break;
    case CONTACT_FIELD_TEL2: c.SetTel2(text); break;
    case CONTACT_FIELD_FAX: c.SetFax(text); break;
    case CONTACT_FIELD_TELMOB: c.SetTelmob(text); break;
    case CONTACT_FIELD_MAIL: c.SetMail(text); break;
    case CONTACT_FIELD_SITE: c.SetSite(text); break;
    case CONTACT_FIELD_SOCIETE: c.SetSociete(text); break;
    case CONTACT_FIELD_SADRESSE: c.SetSadresse(text); break;
    case CONTACT_FIELD_SBP: c.SetSbp(text); break;
    case CONTACT_FIELD_SCP: c.SetScp(text); break;
    case CONTACT_FIELD_SVILLE: c.SetSville(text); break;
    case CONTACT_FIELD_SPAYS: c.SetSpays(text); break;
    case CONTACT_FIELD_FONCTION: c.SetFonction(text); break;
    case CONTACT_FIELD_SERVICE: c.SetService(text); break;
    case CONTACT_FIELD_STEL1: c.SetStel1(text); break;
    case CONTACT_FIELD_STEL2: c.SetStel2(text); break;
    case CONTACT_FIELD_SFAX: c.SetSfax(text); break;
    case CONTACT_FIELD_STELMOB: c.SetStelmob(text); break;
    case CONTACT_FIELD_SMAIL: c.SetSmail(text); break;
    case CONTACT_FIELD_SSITE: c.SetSsite(text); break;
    case CONTACT_FIELD_CONJOINT: c.SetConjoint(text); break;
    case CONTACT_FIELD_CONJOINTNOM: c.SetConjointNom(text); break;
    case CONTACT_FIELD_NOTES: c.SetNotes(text); break;
    case CONTACT_FIELD_COMPADRESSE: c.SetCompAdresse(text); break;
    default: break;
    }
}

bool IsMapped(const std::vector<int>& mapping, int fieldId)
{
    for (int id : mapping)
        if (id == fieldId)
            return true;
    return false;
}

// Mapping entries outside the field ids, such as -1, are passed over, so text in an unmapped
// column alone does not make a contact. A row shorter than the mapping is tested as far as it
// goes.
bool HasMappedText(const std::vector<std::string>& row, const std::vector<int>& mapping)
{
    for (size_t column = 0; column < row.size() && column < mapping.size(); ++column)
        if (IsContactField(mapping[column]) && !row[column].empty())
            return true;
    return false;
}

} // namespace

// Goes through the fields rather than the columns, so that when two columns map to one field the
// leftmost wins, even if its cell is empty: the break skips the later one. A row too short for a
// mapped column gives that field an empty text.
CContact ContactFromRow(const std::vector<std::string>& row, const std::vector<int>& mapping, int* badDates)
{
    CContact contact;
    for (int id = kFirstContactField; id <= kLastContactField; ++id) {
        for (size_t column = 0; column < mapping.size() && column < static_cast<size_t>(kCsvRowFields); ++column) {
            if (mapping[column] != id)
                continue;
            SetField(contact, id, column < row.size() ? row[column] : std::string(), badDates);
            break;
        }
    }
    return contact;
}

ContactImportReport ImportCsvRows(CAddressBook& book, const CsvRows& rows, const std::vector<int>& mapping)
{
    ContactImportReport report;
    report.linesLeftOut = rows.linesLeftOut;
    report.linesCut = rows.linesCut;
    // A mapped column past the row table's cells brings nothing: its lines count as cut.
    for (size_t column = kCsvRowFields; column < mapping.size(); ++column)
        if (mapping[column] >= 0)
            report.linesCut = static_cast<int>(rows.rows.size()) + rows.linesLeftOut;
    // Both name columns are needed for the test: with one unmapped, that name is empty in all the
    // new contacts, and a comparison would say nothing about who they are.
    const bool checkDuplicates = IsMapped(mapping, CONTACT_FIELD_NOM) && IsMapped(mapping, CONTACT_FIELD_PRENOM);
    CWaitCursor wait;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        // A line with nothing in the columns taken would be a contact with nothing in it.
        if (!HasMappedText(rows.rows[i], mapping))
            continue;
        CContact contact = ContactFromRow(rows.rows[i], mapping, &report.badDates);
        ImportContact(book, contact, checkDuplicates, report);
        // A false answer stops the import; rows already added stay in the book, and the report
        // covers what was done so far. Of three rows, the first reports 33 percent.
        if (!Ui().Progress(static_cast<int>((i + 1) * 100 / rows.rows.size())))
            break;
    }
    return report;
}

// ---- writing ----

std::string QuoteCsvField(const std::string& field, const std::string& separator)
{
    // These are the characters that Next would take for structure. With ";" as separator, a;b is
    // written "a;b" and a"b is written "a""b", which Next reads back unchanged.
    const bool quote = (!separator.empty() && field.find(separator) != std::string::npos) ||
                       field.find_first_of("\"\r\n") != std::string::npos;
    if (!quote)
        return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string JoinCsvField(const std::string& line, const std::string& separator, const std::string& field)
{
    return line + separator + QuoteCsvField(field, separator);
}

// The list ends at the first 0 or unlabelled id, and ids after it are not looked at: 3402, 0, 3403
// gives just 3402.
std::vector<int> ExportedFieldIds(const std::vector<int>& chosenIds)
{
    std::vector<int> ids;
    for (int id : chosenIds) {
        if (id == 0 || LoadResString(static_cast<UINT>(id)).empty())
            break;
        ids.push_back(id);
    }
    return ids;
}

// Takes ownership of the first contact and then draws on the book's running query through GetNext,
// so that query must be the one that produced first, and nothing may start another on the book
// meanwhile. A null first gives the header line alone.
std::string BuildCsvText(CAddressBook& book, std::unique_ptr<CContact> first, const std::vector<int>& chosenIds,
                         const std::string& separator)
{
    const std::vector<int> ids = ExportedFieldIds(chosenIds);
    std::string text;
    auto appendLine = [&](auto&& cell) {
        std::string line;
        // The first cell is placed without JoinCsvField, which would put a separator in front of
        // it.
        for (size_t i = 0; i < ids.size(); ++i)
            line = i == 0 ? QuoteCsvField(cell(ids[i]), separator) : JoinCsvField(line, separator, cell(ids[i]));
        text += line + "\r\n";
    };
    appendLine([](int id) { return LoadResString(static_cast<UINT>(id)); });
    for (auto c = std::move(first); c; c = book.GetNext())
        appendLine([&](int id) { return c->GetFieldText(id); });
    return text;
}

bool CanWriteFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    if (std::filesystem::is_directory(target, ec))
        return false;
    // An existing file must be kept away from the probe below, whose opening would empty it. Write
    // access is asked for the file and for its directory; a bare file name has no parent path, so
    // "." stands in.
    if (std::filesystem::exists(target, ec))
        return access(path.c_str(), W_OK) == 0 && access(target.parent_path().empty() ? "." : target.parent_path().c_str(), W_OK) == 0;
    // A new file: made and removed again, so that a cancelled wizard leaves nothing behind.
    std::ofstream probe(path, std::ios::binary);
    if (!probe)
        return false;
    probe.close();
    std::filesystem::remove(target, ec);
    return true;
}
