// The form in which the toolkit's date pickers (the contact page's birth date and name day)
// show and read dates: the form of the program's own date texts (FormatShortDate).
#pragma once

// The pickers take their form from the toolkit's user-interface locale: it becomes the user's
// locale, or the French one where the user's is the plain C one and the system has French (the
// program's own day/month/year). The C library's locale is left as it was, so that numbers keep
// their point in files, settings and command lines. Called at start-up, before any picker.
void UseUserDateLocale();
