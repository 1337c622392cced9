#include "addressbook/dialogs/date_picker_locale.h"

#include "addressbook/contact_dates.h"

#include <clocale>
#include <string>
#include <wx/uilocale.h>

void UseUserDateLocale()
{
    // The toolkit sets the C library's locale along with its own: it is put back after.
    const std::string kept = std::setlocale(LC_ALL, nullptr);
    if (!IsPlainDateLocale() || !wxUILocale::UseLocaleName("fr_FR.UTF-8"))
        wxUILocale::UseDefault();
    std::setlocale(LC_ALL, kept.c_str());
}
