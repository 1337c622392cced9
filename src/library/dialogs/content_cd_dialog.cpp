/*
 * Loads the dialog from a layout and then calls PollVolumeChanges from a timer every two seconds
 * until the destructor stops it; if the layout fails to load, no timer starts.
 */
#include "library/dialogs/content_cd_dialog.h"

#include "library/dialogs/library_window_support.h"

namespace {
constexpr int kVolumePollMs = 2000;
}

CDlgContentCD::CDlgContentCD() : m_volumeTimer(this) {}

CDlgContentCD::~CDlgContentCD() { m_volumeTimer.Stop(); }

bool CDlgContentCD::CreateFromLayout(wxWindow* parent, unsigned layoutId)
{
    if (!LoadLibraryDialog(*this, parent, layoutId))
        return false;
    ShowLibControl(this, 132, false);
    ShowLibControl(this, 133, false);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PollVolumeChanges(); });
    m_volumeTimer.Start(kVolumePollMs);
    return true;
}
