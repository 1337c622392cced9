/*
 * Provides the step that importers share for one finished contact, and the message that sums up an
 * import. ImportContact looks for a duplicate if asked, marks the contact as a recipient, adds it
 * and raises one of three counters in the caller's report. Reports of several runs can be summed
 * with += before FormatImportReport turns them into text.
 */
#include "addressbook/contact_import.h"

#include "addressbook/address_book.h"
#include "platform/core/ui_services.h"
#include "resources/contact_wizard_ids.h"

#include <cstdio>

bool IsDuplicateRecipient(CAddressBook& book, const std::string& nom, const std::string& prenom)
{
    // The engine compares without regard to case; the test counts case, so the rows it gives
    // are compared again here.
    for (auto c = book.QueryFieldEquals("nom", nom, "nom", TRUE); c; c = book.GetNext())
        if (c->GetNom() == nom && c->GetPrenom() == prenom)
            return true;
    return false;
}

ContactImportReport& ContactImportReport::operator+=(const ContactImportReport& other)
{
    added += other.added;
    duplicates += other.duplicates;
    notSaved += other.notSaved;
    unreadable += other.unreadable;
    linesLeftOut += other.linesLeftOut;
    linesCut += other.linesCut;
    badDates += other.badDates;
    return *this;
}

void ImportContact(CAddressBook& book, CContact& contact, bool checkDuplicate, ContactImportReport& report)
{
    // The search runs on the same book and replaces its current query, so a caller must not be
    // walking that book with GetNext.
    if (checkDuplicate && IsDuplicateRecipient(book, contact.GetNom(), contact.GetPrenom())) {
        ++report.duplicates;
        return;
    }
    contact.SetDestinataire(1);
    if (book.AddContact(&contact))
        ++report.added;
    else
        ++report.notSaved;
}

namespace {

// The string resource serves as the printf format and must take exactly one int. Lines beyond 511
// characters are cut, and a line break goes before each line but the first.
void AppendCount(std::string& text, UINT id, int count, bool always = false)
{
    if (count == 0 && !always)
        return;
    char line[512];
    std::snprintf(line, sizeof line, LoadResString(id).c_str(), count);
    if (!text.empty())
        text += "\n";
    text += line;
}

} // namespace

std::string FormatImportReport(const ContactImportReport& report)
{
    std::string text;
    // Shown even at 0, so the message is not empty when nothing was imported.
    AppendCount(text, IDS_IMPORT_REPORT_ADDED, report.added, true);
    AppendCount(text, IDS_IMPORT_REPORT_DUPLICATES, report.duplicates);
    AppendCount(text, IDS_IMPORT_REPORT_NOT_SAVED, report.notSaved);
    AppendCount(text, IDS_IMPORT_REPORT_UNREADABLE, report.unreadable);
    AppendCount(text, IDS_IMPORT_REPORT_LINES_LEFT_OUT, report.linesLeftOut);
    AppendCount(text, IDS_IMPORT_REPORT_LINES_CUT, report.linesCut);
    AppendCount(text, IDS_IMPORT_REPORT_BAD_DATES, report.badDates);
    return text;
}
