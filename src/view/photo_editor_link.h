// The view's command that hands the selected picture to the photo editor, and the watch on the
// editors it started: the picture object stays locked until its editor's process ends.
#pragma once

#include "view/core/photo_editor_sessions.h"

#include <wx/timer.h>

class CDrawView;

inline constexpr int ID_EDIT_IN_PHOTO_EDITOR = 33416;

class CPhotoEditorLink {
public:
    explicit CPhotoEditorLink(CDrawView& view);
    ~CPhotoEditorLink();
    CPhotoEditorLink(const CPhotoEditorLink&) = delete;
    CPhotoEditorLink& operator=(const CPhotoEditorLink&) = delete;

    bool IsEditorRunning() const { return m_sessions.IsRunning(); }

private:
    void OnCommand();
    void OnTimer();

    CDrawView& m_view;
    CPhotoEditorSessions m_sessions;
    wxTimer m_timer;
};
