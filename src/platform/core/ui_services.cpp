/*
 * Routes the model's requests to the user interface through one global pointer, which never
 * becomes null because a silent implementation fills in.
 */
#include "platform/core/ui_services.h"

namespace {

class SilentUi final : public IUserInterface {
public:
    // A yes/no question also gets IDOK, so it matches neither IDYES nor IDNO.
    int MessageBox(const std::string&, UINT) override { return IDOK; }
    std::string LoadString(UINT) override { return {}; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool Progress(int) override { return true; }
};

SilentUi g_silent;
IUserInterface* g_ui = &g_silent;

} // namespace

IUserInterface& Ui() { return *g_ui; }

IUserInterface* SetUi(IUserInterface* ui)
{
    // The silent one is reported as null, so handing the result back to SetUi restores the earlier
    // state.
    IUserInterface* previous = g_ui == &g_silent ? nullptr : g_ui;
    g_ui = ui ? ui : &g_silent;
    return previous;
}

int AfxMessageBox(const std::string& text, UINT type) { return Ui().MessageBox(text, type); }
int AfxMessageBox(UINT stringId, UINT type) { return Ui().MessageBox(Ui().LoadString(stringId), type); }
std::string LoadResString(UINT stringId) { return Ui().LoadString(stringId); }
