// Contacts to and from text files of one contact per line, the fields split by a separator
// text of one or more characters (CSV). Both ways follow RFC 4180: a field holding the
// separator, a quote or a line break is written between quotes with its quotes doubled, and
// read back whole. Files are Windows-1252 bytes with CR LF line ends. No window code.
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_import.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CAddressBook;

// The columns of a file that can be mapped, and the cells the row table keeps of each data line.
inline constexpr int kCsvHeaderColumns = 41;
inline constexpr int kCsvRowCapacity = 1000;
inline constexpr int kCsvRowFields = 35;

// The records of a CSV text, one at a time. A line may be of any length; a quoted field may
// run over several lines; LF, CR LF and a lone CR all end a line.
class CCsvRecordReader {
public:
    CCsvRecordReader(std::string bytes, std::string separator);
    // False at the end of the text. An empty line gives one empty field.
    bool Next(std::vector<std::string>& fields);

private:
    bool AtSeparator() const;
    bool AtLineEnd() const;
    void SkipLineEnd();

    std::string m_data;
    std::string m_separator;
    size_t m_pos = 0;
};

// The fields of the file's first line, at most 41; false when the file cannot be read.
bool ReadCsvHeader(const std::string& path, const std::string& separator, std::vector<std::string>& header);

// The data lines of a file as the row table holds them.
struct CsvRows {
    std::vector<std::vector<std::string>> rows; // at most 1000, each of at most 35 cells
    int linesLeftOut = 0;  // data lines beyond the 1000th
    int linesCut = 0;      // lines that had more than 35 fields
};
// Every line after the first; wholly empty lines are skipped. False when the file cannot be read.
bool ReadCsvRows(const std::string& path, const std::string& separator, CsvRows& rows);

// mapping[c] is the field id (3400 to 3434) that column c goes to, -1 for none.
// A new contact from a row: each field takes the first column mapped to it; a date that is
// empty or does not read is no date (counted in badDates when given).
CContact ContactFromRow(const std::vector<std::string>& row, const std::vector<int>& mapping, int* badDates = nullptr);
// Adds each row that is not a recipient already (by the nom and prenom the row's contact takes;
// without a column for both, no row is one) as a new recipient. A row with nothing in the
// mapped columns is skipped.
ContactImportReport ImportCsvRows(CAddressBook& book, const CsvRows& rows, const std::vector<int>& mapping);

// The field as it stands, or quoted when it holds the separator, a quote or a line break.
std::string QuoteCsvField(const std::string& field, const std::string& separator);
// line, the separator and the field (quoted as needed).
std::string JoinCsvField(const std::string& line, const std::string& separator, const std::string& field);

// The ids exported: the leading non-zero ids that have a label.
std::vector<int> ExportedFieldIds(const std::vector<int>& chosenIds);
// The whole file: a header of the labels, then a line per contact from first on (the rest from
// the book's GetNext), every line ended by CR LF. Dates in the user's short form.
std::string BuildCsvText(CAddressBook& book, std::unique_ptr<CContact> first, const std::vector<int>& chosenIds,
                         const std::string& separator);

// Whether a file can be written at path, found without touching an existing one. The file
// itself is written with WriteFileReplacing (platform/core/file_replace.h).
bool CanWriteFile(const std::string& path);
