/*
 * Keeps one current host behind a pointer that is never null, so callers of DrawViewHost get the
 * plain host's defaults until another one is installed.
 */
#include "view/draw_view_host.h"

#include "view/draw_view.h"

#include <wx/docview.h>
#include <wx/frame.h>

bool IDrawViewHost::CreateViewFrame(wxDocument* doc, CDrawView* view)
{
    view->SetFrame(new wxFrame(nullptr, wxID_ANY, doc ? doc->GetUserReadableName() : wxString(), wxDefaultPosition,
                               wxSize(800, 600)));
    return true;
}

namespace {
IDrawViewHost g_plainHost;
IDrawViewHost* g_host = &g_plainHost;
} // namespace

IDrawViewHost& DrawViewHost() { return *g_host; }

IDrawViewHost* SetDrawViewHost(IDrawViewHost* host)
{
    // The plain host is reported as nullptr, and passing that back in later restores it.
    IDrawViewHost* previous = g_host == &g_plainHost ? nullptr : g_host;
    g_host = host ? host : &g_plainHost;
    return previous;
}
