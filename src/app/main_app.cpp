#include "app/main_app.h"

bool CMainApp::OnInit()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaline");
    frame->Show();
    return true;
}
