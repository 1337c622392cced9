// Choosing the paper of a document through the application's paper chooser.
#include "document/paper/paper_chooser_host.h"
#include "document/paper/papier.h"

namespace {
// Lets the user choose a paper through one registered host: without a host, or when the user
// cancels, the paper stays as it was.
IPaperChooserHost* g_host = nullptr;
}

IPaperChooserHost* SetPaperChooserHost(IPaperChooserHost* host)
{
    IPaperChooserHost* previous = g_host;
    g_host = host;
    return previous;
}

IPaperChooserHost* GetPaperChooserHost()
{
    return g_host;
}

BOOL CPapier::ChooseFormat()
{
    if (!g_host)
        return FALSE;
    PaperChoice choice;
    // A default card format wins over the paper's own id; Load below clears nocarte, so the next
    // call starts from id.
    choice.selectedId = nocarte != 0 ? nocarte : id;
    choice.duplex = IsDuplexPrinting() ? TRUE : FALSE;
    choice.orientation = g_host->IsLandscape() ? 1 : 0;
    if (!g_host->RunPaperChooser(choice))
        return FALSE;
    Load(choice.selectedId, FALSE);
    // Must follow Load, because RV now belongs to the chosen format: duplex asked for a one-sided
    // format becomes 0.
    duplex = choice.duplex && RV ? 1 : 0;
    g_host->SetLandscape(choice.orientation == 1);
    return TRUE;
}
