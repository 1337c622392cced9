/*
 * Lets an external program edit the selected picture while the drawing stays open. Start saves the
 * picture to a temporary file, launches the editor, locks the object and keeps a session. Poll, to
 * be called repeatedly, looks for programs that have ended and passes their sessions to Finish.
 * Finish unlocks the object, takes over a changed picture and deletes both files. Nothing here
 * waits for the editor.
 */
#include "view/core/photo_editor_sessions.h"

#include "document/draw_doc.h"
#include "document/draw_image.h"
#include "document/undo_op.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "view/core/draw_view_model.h"
#include "view/core/editor_process.h"
#include "view/core/photo_editor_handover.h"

#include <filesystem>
#include <fstream>
#include <iterator>

struct CPhotoEditorSessions::Session {
    int pid = 0;
    // An id rather than a pointer, as the object may be gone by the time the editor ends.
    int objectId = 0;
    std::string picturePath;
    std::string handOverFile;
    std::string original; // the picture file's bytes as handed over
};

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty string as an empty one; Finish takes
    // either as no edit.
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

bool WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the state is tested, because buffered bytes may fail to reach the disk only at
    // this point.
    out.close();
    return static_cast<bool>(out);
}

void Remove(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec); // a file already gone is no fault here
}

CDrawImage* EditablePicture(CDrawViewModel& view)
{
    CDrawImage* image = view.m_pImageObj;
    // Exactly one object must be selected, and it must hold a picture.
    if (!image || view.GetSelection().GetCount() != 1 || !image->GetPicture())
        return nullptr;
    return image;
}

} // namespace

// Constructor and destructor are defined here because Session is a complete type only in this
// file, and deleting the sessions needs that.
CPhotoEditorSessions::CPhotoEditorSessions() = default;
CPhotoEditorSessions::~CPhotoEditorSessions() = default;

CPhotoEditorSessions::StartResult CPhotoEditorSessions::Start(CDrawViewModel& view, const PhotoEditorChoice& editor,
                                                              const std::string& handOverFile, long long handle)
{
    CDrawImage* image = EditablePicture(view);
    if (!image)
        return StartResult::NothingToEdit;
    auto session = std::make_unique<Session>();
    if (!image->SaveToTempFile(session->picturePath))
        return StartResult::NoTempFile;
    session->handOverFile = handOverFile;
    // Read before the editor starts, so that Finish compares against the untouched bytes.
    session->original = ReadAll(session->picturePath);
    if (!WriteAll(handOverFile, PhotoEditorHandOverText(session->picturePath, handle))) {
        Remove(session->picturePath);
        return StartResult::NoHandOverFile;
    }
    const std::vector<std::string> argv =
        PhotoEditorArguments(editor.settingsEditor, editor.defaultExec, handOverFile, session->picturePath);
    // No arguments counts as a failed start, the same as a pid of 0 or less.
    session->pid = argv.empty() ? 0 : StartProgram(argv);
    if (session->pid <= 0) {
        Remove(session->picturePath);
        Remove(handOverFile);
        return StartResult::NoEditor;
    }
    // Locked only once the editor runs: the earlier returns leave the object as it was, and from
    // here on Finish takes the lock off.
    image->m_bLocked = TRUE;
    session->objectId = image->GetId();
    m_sessions.push_back(std::move(session));
    return StartResult::Started;
}

bool CPhotoEditorSessions::Poll(CDrawViewModel& view)
{
    bool ended = false;
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (!ProgramEnded((*it)->pid)) {
            ++it;
            continue;
        }
        // Finish works on the session itself, so it must run before erase destroys it. The result
        // is true even when the picture was not changed.
        Finish(view, **it);
        it = m_sessions.erase(it);
        ended = true;
    }
    return ended;
}

void CPhotoEditorSessions::Finish(CDrawViewModel& view, Session& session)
{
    // The object may have left the drawing meanwhile (deleted, undone): then nothing is touched.
    CDrawDoc* doc = view.GetDrawDoc();
    CDrawObj* object = doc ? doc->FindObject(session.objectId) : nullptr;
    auto* image = object && object->IsImage() ? static_cast<CDrawImage*>(object) : nullptr;
    if (image) {
        // The lock comes off whether or not there is a new picture to take.
        image->m_bLocked = FALSE;
        const std::string edited = ReadAll(session.picturePath);
        CDibBitmap dib;
        // The tests run from left to right: identical bytes stop before anything is decoded, so
        // closing the editor without saving adds no undo step and does not mark the document
        // modified. A file that fails to load ends the same way.
        if (!edited.empty() && edited != session.original && dib.LoadFromFile(session.picturePath, 0)
            && image->SetImageFromDib(dib)) {
            view.GetUndo().Record(UNDO_PICTURE, image);
            view.InvalidateObject(image);
            doc->SetModifiedFlag();
        } else {
            view.InvalidateObject(image);
        }
    }
    // The files go even when the object has left the drawing.
    Remove(session.picturePath);
    Remove(session.handOverFile);
}

std::string DefaultPictureEditorExec()
{
    std::string id;
    if (!RunProgramForOutput({"xdg-mime", "query", "default", "image/png"}, id))
        return {};
    // Program output normally ends in a line feed, which would otherwise become part of the file
    // name looked up.
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
        id.pop_back();
    const std::string entry = FindDesktopEntry(id, DesktopDataDirs());
    // The command is returned with its field codes still in it; PhotoEditorArguments has them
    // filled in.
    return entry.empty() ? std::string() : DesktopEntryExec(ReadAll(entry));
}
