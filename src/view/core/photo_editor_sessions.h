// The pictures of a view handed over to the photo editor: each is written to a private file
// with its hand-over file, the editor is started on it and the picture object stays locked
// until the editor's process ends; then an edited picture is taken back and both files go.
// The process's end, not a message from the editor, ends the lock, so an editor that crashes
// or knows nothing of the hand-over never leaves an object locked. Model code: the view
// starts the polling.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDrawViewModel;

// Where the editor comes from: the settings' editor, else the desktop's default program.
struct PhotoEditorChoice {
    std::string settingsEditor; // a program path or name; empty: the desktop's default
    std::string defaultExec;    // the Exec command of the desktop's default program for PNG
};

class CPhotoEditorSessions {
public:
    enum class StartResult { Started, NothingToEdit, NoTempFile, NoHandOverFile, NoEditor };

    CPhotoEditorSessions();
    ~CPhotoEditorSessions();
    CPhotoEditorSessions(const CPhotoEditorSessions&) = delete;
    CPhotoEditorSessions& operator=(const CPhotoEditorSessions&) = delete;

    // Hands the view's selected picture to the editor; handOverFile is where the hand-over
    // file is written, handle the view's window number written in it.
    StartResult Start(CDrawViewModel& view, const PhotoEditorChoice& editor, const std::string& handOverFile,
                      long long handle);
    // Ends what ended: the objects of ended editors are unlocked and their edited pictures
    // taken back (as one undo step each); true when something ended.
    bool Poll(CDrawViewModel& view);
    bool IsRunning() const { return !m_sessions.empty(); }

private:
    struct Session;
    void Finish(CDrawViewModel& view, Session& session);
    std::vector<std::unique_ptr<Session>> m_sessions;
};

// The Exec command of the desktop's default program for PNG pictures, as xdg-mime names it;
// empty when there is none.
std::string DefaultPictureEditorExec();
