// Ids of the address-book windows: their layouts, controls, menu commands and messages. The
// control ids repeat across layouts; each is unique within its own window.
#pragma once

enum : unsigned {
    // Layouts.
    IDD_ADDRESS_BOOK = 165,
    IDD_CONTACT_PERSONAL = 162,
    IDD_CONTACT_PROFESSIONAL = 166,
    IDD_CONTACT_PRIVATE = 167,
    IDD_COLUMNS = 178,
    IDD_RECIPIENTS = 252,
    IDD_REMINDERS = 254,
    IDD_SENDER = 284,
    // Popup menus: the rows of a contact list, its column headers, the recipients' headers.
    IDR_CONTACT_ROW_MENU = 175,
    IDR_CONTACT_COLUMN_MENU = 182,
    IDR_RECIPIENT_COLUMN_MENU = 255,

    // Menu commands of the contact lists.
    ID_SORT_DESCENDING = 32896,
    ID_CHOOSE_COLUMNS = 32897,
    ID_SORT_ASCENDING = 32898,

    // Strings.
    IDS_LETTER_TAB_FIRST = 3200,  // 3200 the whole book, 3201 to 3208 the letter groups
    IDS_VIEW_LETTERS = 3250,
    IDS_VIEW_SEARCH = 3251,
    IDS_VIEW_CARD = 3252,
    IDS_SEARCH_EQUALS = 3300,
    IDS_SEARCH_CONTAINS = 3301,
    IDS_SEARCH_BEGINS = 3302,
    IDS_QUALITE_FIRST = 3500,     // 3500 to 3502
    IDS_TITRE_FIRST = 3600,       // 3600 to 3601
    IDS_SHEET_HEADING = 3700,
    IDS_ADDRESS_BOOK_TITLE = 3701,
    IDS_LIST_PRINT_PAGE = 3702,
    IDS_NEW_CONTACT = 3704,
    IDS_CHANGE_CONTACT = 3705,
    IDS_RECIPIENT_NAME = 3714,
    IDS_RECIPIENTS_PRINT_TITLE = 3715,
    IDS_REMINDER_BIRTHDAYS_UNTIL = 3719,
    IDS_REMINDER_NAME_DAYS_UNTIL = 3720,
    IDS_REMINDER_BIRTHDAY = 3724,
    IDS_RECIPIENTS_MAIL_TITLE = 3728,
    IDS_RECIPIENT_MAIL_NAME = 3729,

    IDS_CONFIRM_DELETE_CONTACTS = 10016,
    IDS_CONTACT_NEEDS_NAME = 10018,
    IDS_KEEP_A_NAME_COLUMN = 10020,
    IDS_BAD_PHONE = 10022,
    IDS_BAD_NAME = 10023,
    IDS_BAD_MAIL_CHARACTERS = 10024,
    IDS_BAD_MAIL_FORM = 10025,
    IDS_BAD_WEB_CHARACTERS = 10026,
    IDS_BAD_WEB_FORM = 10027,
    IDS_DUPLICATE_CONTACT = 10032,
    IDS_CANNOT_START_MAIL = 10190,  // "%s": the mail program could not be started
    IDS_UNSAFE_WEB_ADDRESS = 10191, // "%s": a contact's web address that is not http or https
    IDS_NEED_WHOLE_NUMBER = 10192,
    IDS_NOT_A_PICTURE = 10193,      // "%s": a chosen photo or logo file that is no picture
};
