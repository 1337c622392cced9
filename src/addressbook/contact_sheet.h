// What the three pages of the contact sheet (private, professional, personal) exchange with a
// contact, without any window: each page's text fields by control id, the check and length
// limit of each, the order the checks run in, and writing the page back into the contact
// (with the name day looked up when the first name changed). The windows only copy the texts
// between these tables and their controls.
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_checks.h"

#include <map>
#include <string>
#include <vector>

class CAddressBook;

enum class ContactPage { Private, Professional, Personal };

// One text field of a page.
struct SheetField {
    int control;
    FieldCheck check;
    size_t limit;  // the longest accepted text, in characters
    UINT tooLong;  // the message of a longer text
};

// The texts of a page by control id.
using SheetTexts = std::map<int, std::string>;

// A refused page: the control to put the focus in and the message to show.
struct SheetError {
    int control = 0;
    UINT message = 0;
    bool stop = false; // shown with the stop icon
    explicit operator bool() const { return message != 0; }
};

// The text fields of a page in the order of its length checks.
const std::vector<SheetField>& SheetFields(ContactPage page);

// The page's texts taken from the contact.
SheetTexts LoadSheetTexts(ContactPage page, const CContact& contact);
// The character checks in the page's exchange order, then (private page) the required name,
// then the lengths; the first refusal.
SheetError CheckSheetTexts(ContactPage page, const SheetTexts& texts);
// Writes the page's texts into the contact. On the private page, a first name that differs
// from the contact's takes its name day from the calendar (none when not found), at its next
// occurrence from now on.
void SaveSheetTexts(ContactPage page, const SheetTexts& texts, CContact& contact, CAddressBook* book,
                    const COleDateTime& now);

// The heading of the professional and personal pages: string 3700, nom, a blank, prenom;
// empty when the contact has no nom.
std::string SheetHeading(const CContact& contact);

// A children count outside 0 to 255 shows as 0.
LONG SheetChildrenCount(LONG stored);
