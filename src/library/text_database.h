// The text and quotation databases ("bdTexte.mdb", "bdCitation.mdb"): ready-made texts with
// their titles in French and English, each holding up to four wordings, and quotations; read
// back by number, and filled by the authoring imports of semicolon-separated files.
#pragma once

#include "library/item_database.h"

#include <string>
#include <vector>

class CCsvSource;

// What an import did: rows stored, the lines it skipped (line numbers in the file), and
// why it stopped early (a message already shown), if it did.
struct CsvImportReport {
    int stored = 0;
    std::vector<int> skippedLines;
    bool stopped = false;
    std::string stopReason;
};

class CTextDatabase : public CItemDatabase {
public:
    explicit CTextDatabase(LONG folderCode = 0);

    // The text of a number (and, when any is given, its three categories). Bit 0x100 of the
    // selector reads the title, its low byte then being the wording; otherwise the selector is
    // the wording. The number and categories are read back from the row found.
    BOOL GetText(LONG& number, LONG& category1, LONG& category2, LONG& category3, int selector, std::string& text,
                 BOOL english);
    BOOL ReadNumberAndCategories(LONG& number, LONG& category1, LONG& category2, LONG& category3);
    BOOL QueryThirdCategory(LONG id);

    // The authoring commands: ask for the file, open read-write, import, tell the count.
    void ImportCsv();
    void ImportVariantCsv();
    // The imports themselves on an open database (also used by the build's content step).
    CsvImportReport ImportCsvFile(const std::string& path);
    CsvImportReport ImportVariantCsvFile(const std::string& path);
};

class CQuoteDatabase : public CItemDatabase {
public:
    explicit CQuoteDatabase(LONG folderCode = 0);

    // FALSE when any category is given; else the quotation of that number.
    BOOL GetQuote(LONG number, LONG category1, LONG category2, LONG category3, std::string& text, BOOL english);

    void ImportCsv();
    CsvImportReport ImportCsvFile(const std::string& path);
};

// The authoring files' filter in the file chooser.
inline constexpr const char* kCsvFilter = "Fichier CVS Excel (*.csv)|*.csv||";
