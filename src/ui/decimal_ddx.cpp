/*
 * Moves a number between a dialog's text field and the caller's variable, in the direction the
 * save flag gives. Both exchanges find the field by id, convert between its Unicode text and
 * Windows-1252 text, and write the variable only after a successful parse.
 */
#include "ui/decimal_ddx.h"

#include "platform/core/encoding.h"
#include "ui/core/decimal_field.h"

#include <wx/textctrl.h>
#include <wx/window.h>

namespace {

// An absent id and a control of another class both give null, which the exchanges count as
// success.
wxTextCtrl* Field(wxWindow* dialog, int id) { return dialog ? dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)) : nullptr; }

std::string FieldText(wxTextCtrl* field) { return Utf8ToCp1252(field->GetValue().utf8_string()); }
// ChangeValue sends no text event, unlike SetValue, so loading a field does not look like typing.
void SetFieldText(wxTextCtrl* field, const std::string& text) { field->ChangeValue(wxString::FromUTF8(Cp1252ToUtf8(text))); }

} // namespace

bool DDX_Decimal(wxWindow* dialog, int id, double& value, bool save)
{
    wxTextCtrl* field = Field(dialog, id);
    if (!field)
        return true;
    if (!save) {
        SetFieldText(field, FormatDecimal(value));
        return true;
    }
    double read = 0;
    if (!ParseDecimalField(FieldText(field), &read)) {
        field->SetFocus();
        return false;
    }
    value = read;
    return true;
}

bool DDX_Length(wxWindow* dialog, int id, long& value, BOOL hundredthsOfInch, bool save)
{
    wxTextCtrl* field = Field(dialog, id);
    if (!field)
        return true;
    if (!save) {
        SetFieldText(field, FormatLength(value, hundredthsOfInch));
        return true;
    }
    long read = 0;
    if (!ParseLength(FieldText(field), &read, hundredthsOfInch)) {
        field->SetFocus();
        return false;
    }
    value = read;
    return true;
}
