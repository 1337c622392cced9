#include "view/draw_view_host.h"

#include <wx/docview.h>
#include <wx/frame.h>

wxWindow* IDrawViewHost::CreateViewFrame(wxDocument* doc, CDrawView*)
{
    return new wxFrame(nullptr, wxID_ANY, doc ? doc->GetUserReadableName() : wxString(), wxDefaultPosition,
                       wxSize(800, 600));
}

namespace {
IDrawViewHost g_plainHost;
IDrawViewHost* g_host = &g_plainHost;
} // namespace

IDrawViewHost& DrawViewHost() { return *g_host; }

IDrawViewHost* SetDrawViewHost(IDrawViewHost* host)
{
    IDrawViewHost* previous = g_host == &g_plainHost ? nullptr : g_host;
    g_host = host ? host : &g_plainHost;
    return previous;
}
