// List printing from a list control: its header's columns and its rows printed as a ruled
// table, after the margins dialog and the printer choice. The job has no progress dialog; it
// pumps the windows' messages between pages.
#pragma once

#include "print/core/list_printer.h"

#include <string>

class wxListCtrl;
class wxWindow;

// A list control seen by the list printer: its columns and the text of its cells.
class CListCtrlSource : public IListSource {
public:
    explicit CListCtrlSource(const wxListCtrl* list) : m_list(list) {}
    int GetColumnCount() const override;
    int GetColumnWidth(int column) const override;
    int GetColumnFormat(int column) const override;
    std::string GetColumnTitle(int column) const override;
    std::string GetItemText(int row, int column) const override;

private:
    const wxListCtrl* m_list;
};

class CPrintTask {
public:
    // The job title, given to the queue.
    std::string m_strTitle;
    // Prints; false when nothing was printed (no rows, a dialog cancelled, or the job failed,
    // which was told).
    bool PrintList(wxWindow* parent, const wxListCtrl* list, CListPrinter& printer, bool noDialog = false);
    // A file to print into instead of the queue (the tests'); empty: the queue.
    std::string m_outputFile;
};

// The address book's list: its title with a line break as the header, no footer, and the page
// line of string 3702.
bool PrintContactList(wxWindow* parent, const wxListCtrl* list, bool direct = false);
