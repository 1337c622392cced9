// The reader of the semicolon-separated authoring files of texts and quotations, as a
// spreadsheet exports them (Windows-1252 bytes). A quoted field may hold ';' and line breaks;
// a line that does not read is skipped whole, and its line number is kept for the report.
#pragma once

#include <string>

class CCsvSource {
public:
    explicit CCsvSource(std::string bytes) : m_data(std::move(bytes)) {}
    // The whole file; false when it cannot be read.
    static bool FromFile(const std::string& path, CCsvSource& source);

    bool AtEnd() const { return m_pos >= m_data.size(); }
    // The physical line (from 1) the reader is on.
    int Line() const { return m_line; }
    // Skips to the start of the next line.
    void SkipLine();

private:
    friend bool ReadCsvField(CCsvSource&, std::string&, bool&);
    int Get();
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(m_data[m_pos]); }

    std::string m_data;
    size_t m_pos = 0;
    int m_line = 1;
};

// One field and whether it ended its line; false at the end of the file or on a malformed
// field (the field is then dropped).
bool ReadCsvField(CCsvSource& source, std::string& field, bool& endOfLine);
// Quotes at both ends removed, line feeds made carriage returns, the ellipsis made "...", the
// oe ligature "oe", doubled quotes single.
std::string CleanCsvText(const std::string& text);
// Trimmed, lower case with an upper-case first letter (Windows-1252).
std::string CapitalizeName(const std::string& text);
// The three lines of a category cell, each cleaned and capitalized.
void SplitCategoryLines(const std::string& cell, std::string& name1, std::string& name2, std::string& name3);

struct TextCsvLine {
    int number = 0;
    int variant = -1;
    std::string titre, nom, titreus, nomus;
    std::string category[3];        // French names
    std::string categoryUs[3];      // English names
    int line = 0;                   // where the line began
};
struct QuoteCsvLine {
    std::string quote, category;
    int line = 0;
};

// Address; Titre; nom; French categories [; titreus; nomus; English categories] then the end
// of the line. A failed line is skipped to its end, so the next read starts on the next line.
bool ReadTextCsvLine(CCsvSource& source, TextCsvLine& line);
// Quotation; category, then the end of the line.
bool ReadQuoteCsvLine(CCsvSource& source, QuoteCsvLine& line);
