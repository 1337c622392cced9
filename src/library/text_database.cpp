/*
 * Looks up stored texts and quotations, and fills their databases from CSV files. The import
 * commands share RunCsvCommand, which asks for the file, opens the database for writing, runs the
 * import, closes and shows the result. An import reads lines until the source ends, finds the
 * categories without creating any, and adds rows. Lines it cannot use are logged and noted in the
 * report, while a missing category or a failed write can end the run early. Rows stored before
 * such an end stay in the database.
 */
#include "library/text_database.h"

#include "library/content_password.h"
#include "library/csv_reader.h"
#include "library/db_recordset.h"
#include "library/shell_host.h"
#include "library/variant_text.h"
#include "platform/core/ui_services.h"
#include "platform/paths/file_log.h"
#include "resources/library_ids.h"

#include <cstdio>

namespace {

// Reports a skipped line in the log and keeps its number.
void Skip(CsvImportReport& report, int line, const std::string& path)
{
    report.skippedLines.push_back(line);
    char text[64];
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows; the
    // next "e" would otherwise become part of it.
    std::snprintf(text, sizeof text, "ligne %d ignor\xE9" "e : ", line);
    AppendFileLog(text + path);
}

void Stop(CsvImportReport& report, const std::string& message)
{
    // This only records the reason; the caller must leave its loop itself.
    report.stopped = true;
    report.stopReason = message;
}

// The file of an import on a database ready for it; false, the import stopped, otherwise.
bool ReadImportFile(bool ready, const std::string& path, CCsvSource& source, CsvImportReport& report)
{
    // The caller works out ready before the call, so the file is not opened for a database without
    // its items or categories. Both failures give the same stop reason.
    if (ready && CCsvSource::FromFile(path, source))
        return true;
    Stop(report, "cannot read " + path);
    return false;
}

std::string CountMessage(int count)
{
    const std::string format = LoadResString(IDS_IMPORT_COUNT);
    char text[256];
    // If the resource text has no %d, for example because it could not be loaded, the bare number
    // is shown instead.
    std::snprintf(text, sizeof text, format.find("%d") != std::string::npos ? format.c_str() : "%d", count);
    return text;
}

// Category ids of a line's French names, found without adding any: category 1 the top one,
// 2 its child, 3 the child of 2 when a third name is given.
void FindCategories(CItemDatabase& db, const std::string names[3], LONG ids[3])
{
    // An id of 0 means not found, and it ends the search at that level, since a child needs its
    // parent's id. Names "A", "B" and "" give two ids and a 0, which the importers accept: they
    // insist on the first two only.
    ids[0] = db.FindOrAddCategory(names[0], "", 0, FALSE);
    ids[1] = ids[0] ? db.FindOrAddCategory(names[1], "", ids[0], FALSE) : 0;
    ids[2] = ids[1] && !names[2].empty() ? db.FindOrAddCategory(names[2], "", ids[1], FALSE) : 0;
}

// Runs an import command: a file, the database opened read-write, the count shown at the end.
template <class Import>
void RunCsvCommand(CItemDatabase& db, Import&& import)
{
    std::string path;
    // The file is chosen first, so cancelling never opens the database.
    if (!ShellHost().ChooseFile(kCsvFilter, path) || !db.Open(ContentDbPassword().c_str(), FALSE))
        return;
    const CsvImportReport report = import(path);
    // Closed before the message box, so the database is not held while the box waits for an
    // answer.
    db.Close();
    std::string message = CountMessage(report.stored);
    if (!report.skippedLines.empty()) {
        message += "\n";
        char line[32];
        // The first pass writes the label with its number, the later ones a comma and a number.
        // With 23 skipped lines the box shows 20 numbers and then ", ...".
        for (size_t i = 0; i < report.skippedLines.size() && i < 20; ++i) {
            std::snprintf(line, sizeof line, i ? ", %d" : "Lignes ignor\xE9" "es : %d", report.skippedLines[i]);
            message += line;
        }
        if (report.skippedLines.size() > 20)
            message += ", ...";
    }
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

} // namespace

// ---- texts ----

CTextDatabase::CTextDatabase(LONG folderCode) : CItemDatabase(folderCode)
{
    m_strFileName = "bdTexte.mdb";
    m_bUseKeywords = FALSE;
}

BOOL CTextDatabase::ReadNumberAndCategories(LONG& number, LONG& category1, LONG& category2, LONG& category3)
{
    CDbRecordset* rs = Items();
    // Reads the current row of Items(), so a seek must come first. The arguments are filled one
    // after another, and a failure part way leaves the earlier ones changed.
    return rs && rs->GetLong("numero", number) && rs->GetLong("categorie1", category1)
           && rs->GetLong("categorie2", category2) && rs->GetLong("categorie3", category3);
}

BOOL CTextDatabase::QueryThirdCategory(LONG id)
{
    // The result becomes this object's current query and replaces the one before.
    return RunQuery("SELECT * FROM ITEMS WHERE categorie3 = ?", {DbValue::Integer(DbKind::Long, id)});
}

BOOL CTextDatabase::GetText(LONG& number, LONG& category1, LONG& category2, LONG& category3, int selector,
                            std::string& text, BOOL english)
{
    CDbRecordset* row = nullptr;
    // One nonzero category is enough to make all four values count, zeros included: number 7 with
    // categories 3, 0, 0 matches only a row whose second and third categories are 0.
    if (category1 || category2 || category3) {
        auto L = [](LONG v) { return DbValue::Integer(DbKind::Long, v); };
        if (!RunQuery("SELECT * FROM ITEMS WHERE numero = ? AND categorie1 = ? AND categorie2 = ? AND categorie3 = ?",
                      {L(number), L(category1), L(category2), L(category3)}))
            return FALSE;
        row = QueryRecordset();
    } else {
        // With no category given, the number alone finds the row through a seek, and the caller
        // gets that row's categories back.
        if (!Items() || !Items()->SeekLong(number) || !ReadNumberAndCategories(number, category1, category2, category3))
            return FALSE;
        row = Items();
    }
    // Selector 0x102 reads wording 2 of the title, and selector 2 reads wording 2 of the text
    // itself.
    const bool title = (selector & 0x100) != 0;
    const int k = title ? (selector & 0xFF) : selector;
    std::string stored;
    if (!row->GetString(title ? (english ? "titreus" : "Titre") : (english ? "nomus" : "nom"), stored))
        return FALSE;
    // The column holds all the wordings in one string; this picks wording k out of it.
    SelectTextVariant(k, stored, text);
    return TRUE;
}

namespace {

// Stores one text row; FALSE when the row could not be written.
BOOL AddTextRow(CDbRecordset& rs, const std::string& nom, const std::string& titre, const std::string& nomus,
                const std::string& titreus, const LONG categories[3], LONG hasVariant, LONG number)
{
    if (!rs.AddNew())
        return FALSE;
    // The && chain stops at the first column that fails, before Update, and the pending row is
    // then cancelled so that the next AddNew starts clean.
    const BOOL ok = rs.SetString("nom", nom) && rs.SetString("Titre", titre) && rs.SetString("nomus", nomus)
                    && rs.SetString("titreus", titreus) && rs.SetLong("categorie1", categories[0])
                    && rs.SetLong("categorie2", categories[1]) && rs.SetLong("categorie3", categories[2])
                    && rs.SetLong("HasVariant", hasVariant) && rs.SetLong("numero", number) && rs.Update();
    if (!ok)
        rs.CancelUpdate();
    return ok;
}

} // namespace

CsvImportReport CTextDatabase::ImportCsvFile(const std::string& path)
{
    CsvImportReport report;
    CCsvSource source("");
    if (!ReadImportFile(Items() && OpenCategories(), path, source, report))
        return report;
    while (!source.AtEnd()) {
        TextCsvLine line;
        // A line that cannot be parsed costs only itself: it is logged and reading goes on.
        if (!ReadTextCsvLine(source, line)) {
            Skip(report, line.line, path);
            continue;
        }
        LONG ids[3];
        FindCategories(*this, line.category, ids);
        // An unknown first or second category ends the whole import, unlike a bad line. A third
        // category that is not found is stored as 0.
        if (!ids[0] || !ids[1]) {
            AfxMessageBox(IDS_IMPORT_CATEGORY_MISSING);
            Stop(report, "category not found: " + line.category[0] + " / " + line.category[1]);
            break;
        }
        if (!AddTextRow(*Items(), line.nom, line.titre, line.nomus, line.titreus, ids, 0, line.number)) {
            Stop(report, "row not stored");
            break;
        }
        ++report.stored;
    }
    return report;
}

// Joins four consecutive lines, with variants 0, 1, 2 and 3 in that order, into one row holding
// all four wordings.
CsvImportReport CTextDatabase::ImportVariantCsvFile(const std::string& path)
{
    CsvImportReport report;
    CCsvSource source("");
    if (!ReadImportFile(Items() && OpenCategories(), path, source, report))
        return report;
    while (!source.AtEnd()) {
        TextCsvLine group[4];
        int lines = 0;
        LONG ids[3] = {0, 0, 0};
        std::string names[3];
        bool looked = false;
        // The number of lines kept so far is also the variant expected next. With variants 0, 1, 3
        // the third line is out of place: it is logged and ends the group, and the two before it
        // are dropped further down. Each pass consumes a line, so the outer loop always moves on.
        while (lines < 4 && !source.AtEnd()) {
            TextCsvLine line;
            const bool read = ReadTextCsvLine(source, line);
            // A bad line, or one out of its place, ends the group and belongs to none.
            if (!read || line.number == 0 || line.variant != lines) {
                Skip(report, line.line, path);
                break;
            }
            // The categories come from the first line that names one. If its top category is not
            // found, a later line of the group may supply another, and names then follows that
            // line for the messages.
            if (!line.category[0].empty() && !ids[0]) {
                FindCategories(*this, line.category, ids);
                std::copy(line.category, line.category + 3, names);
                looked = true;
            }
            group[lines++] = line;
        }
        // The line that ended the group is already logged, so there is nothing left to drop.
        if (lines == 0)
            continue;
        // Asked only when a line named a category. Yes drops this group and goes on with the next;
        // No stops the import. A group that names no category is dropped below without a question.
        if (looked && (!ids[0] || !ids[1])) {
            char question[512];
            // snprintf cuts the question to the buffer, so long category names shorten the text
            // instead of overrunning it.
            std::snprintf(question, sizeof question,
                          "Erreur : Element %d, cat\xE9gorie <%s>, <%s>, <%s> non trouv\xE9" "e dans la liste des "
                          "cat\xE9gories.\nContinuer ?",
                          report.stored + 1, names[0].c_str(), names[1].c_str(), names[2].c_str());
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
                Stop(report, "category not found: " + names[0] + " / " + names[1]);
                break;
            }
        }
        if (lines < 4 || !ids[0] || !ids[1]) {
            // An incomplete group, or one whose category is unknown, is dropped whole.
            for (int i = 0; i < lines; ++i)
                Skip(report, group[i].line, path);
            continue;
        }
        // Takes one field from all four lines. The English fields are optional: if all four are
        // empty, an empty string is stored instead of a variant text made of nothing. One filled
        // wording is enough to build the full text.
        auto merge = [&](std::string TextCsvLine::* field, bool optional) {
            const std::string* texts[4];
            bool any = false;
            for (int i = 0; i < 4; ++i) {
                texts[i] = &(group[i].*field);
                any = any || !texts[i]->empty();
            }
            return optional && !any ? std::string() : BuildVariantText(texts, 4);
        };
        // HasVariant is 1 here and 0 in the plain import. The row takes the number of the group's
        // fourth line.
        if (!AddTextRow(*Items(), merge(&TextCsvLine::nom, false), merge(&TextCsvLine::titre, false),
                        merge(&TextCsvLine::nomus, true), merge(&TextCsvLine::titreus, true), ids, 1, group[3].number)) {
            Stop(report, "row not stored");
            break;
        }
        ++report.stored;
    }
    return report;
}

void CTextDatabase::ImportCsv()
{
    RunCsvCommand(*this, [&](const std::string& path) { return ImportCsvFile(path); });
}

void CTextDatabase::ImportVariantCsv()
{
    RunCsvCommand(*this, [&](const std::string& path) { return ImportVariantCsvFile(path); });
}

// ---- quotations ----

CQuoteDatabase::CQuoteDatabase(LONG folderCode) : CItemDatabase(folderCode)
{
    m_strFileName = "bdCitation.mdb";
    m_bUseKeywords = FALSE;
}

BOOL CQuoteDatabase::GetQuote(LONG number, LONG category1, LONG category2, LONG category3, std::string& text, BOOL english)
{
    // Tested before the items are touched, so an address with categories never matches a quotation
    // that merely has the same number.
    if (category1 || category2 || category3)
        return FALSE;
    return Items() && Items()->SeekLong(number) && Items()->GetString(english ? "nomus" : "nom", text);
}

CsvImportReport CQuoteDatabase::ImportCsvFile(const std::string& path)
{
    CsvImportReport report;
    CCsvSource source("");
    if (!ReadImportFile(Items() && OpenCategories(), path, source, report))
        return report;
    while (!source.AtEnd()) {
        QuoteCsvLine line;
        if (!ReadQuoteCsvLine(source, line)) {
            // The lines after a bad one are still read; the bad one is reported.
            Skip(report, line.line, path);
            continue;
        }
        // Quotations have a single category level, looked up at the top and stored in categorie2.
        const LONG category = FindOrAddCategory(line.category, "", 0, FALSE);
        if (!category) {
            AfxMessageBox(IDS_IMPORT_CATEGORY_MISSING);
            Stop(report, "category not found: " + line.category);
            break;
        }
        CDbRecordset& rs = *Items();
        if (!rs.AddNew())
            break;
        // CancelUpdate drops the pending row when a column or the final write fails, so no partial
        // quotation is kept.
        if (!rs.SetString("nom", line.quote) || !rs.SetLong("categorie2", category) || !rs.Update()) {
            rs.CancelUpdate();
            Stop(report, "row not stored");
            break;
        }
        ++report.stored;
    }
    return report;
}

void CQuoteDatabase::ImportCsv()
{
    RunCsvCommand(*this, [&](const std::string& path) { return ImportCsvFile(path); });
}
