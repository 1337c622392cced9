// Opening and saving a drawing document on files and on memory, with its error reports, its
// names and its close behaviour.
#include "document/draw_doc.h"

#include "document/document_host.h"
#include "platform/archive/archive.h"
#include "platform/core/encoding.h"
#include "platform/core/file_replace.h"
#include "platform/core/ui_services.h"
#include "resources/document_ids.h"
#include "resources/imaging_ids.h"

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

CByteArray* g_pTemplateBytes = nullptr;
int g_nOpenMode = OPEN_INTERACTIVE;

namespace {

IDrawDocHost g_silentHost;
IDrawDocHost* g_host = &g_silentHost;

// The archive's own causes and the program's: what the user is told for each.
UINT MessageOfArchiveCause(int cause, BOOL saving)
{
    if (cause == CArchiveException::badSchema)
        return IDS_DOC_NEWER_VERSION;
    if (cause == IDS_DOC_MISSING_DATABASE_TEXT || cause == IDS_DOC_NOT_A_DRAWING || cause == IDS_PICTURE_SOURCE_LOST)
        return static_cast<UINT>(cause);
    return saving ? IDS_DOC_SAVE_FAILED : IDS_DOC_READ_FAILED;
}

// The message with the file's name in place of %s (or on a line before a message that has no
// place for it), then the system's reason when there is one.
std::string FileMessage(UINT id, const std::string& path, const std::string& reason)
{
    std::string text = LoadResString(id);
    const std::string name = Utf8ToCp1252(path);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    else if (!name.empty())
        text = name + "\n" + text;
    if (!reason.empty())
        text += "\n" + Utf8ToCp1252(reason);
    return text;
}

} // namespace

IDrawDocHost& DocHost() { return *g_host; }

IDrawDocHost* SetDocHost(IDrawDocHost* host)
{
    IDrawDocHost* previous = g_host == &g_silentHost ? nullptr : g_host;
    g_host = host ? host : &g_silentHost;
    return previous;
}

BOOL CDrawDoc::OnOpenDocument(const std::string& path)
{
    try {
        std::unique_ptr<CFile> file;
        if (g_pTemplateBytes)
            file = std::make_unique<CMemFile>(g_pTemplateBytes->Bytes());
        else
            file = std::make_unique<CFile>(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(file.get(), CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        ReportSaveLoadException(path, &e, FALSE, IDS_DOC_OPEN_FAILED);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ReportSaveLoadException(path, nullptr, FALSE, IDS_DOC_READ_FAILED);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDrawDoc::OnSaveDocument(const std::string& path)
{
    CMemFile buffer(1024);
    try {
        CArchive ar(&buffer, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = static_cast<IDrawObjDocument*>(this);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        ReportSaveLoadException(path, &e, TRUE, IDS_DOC_SAVE_FAILED);
        return FALSE;
    }
    if (g_pTemplateBytes && g_pTemplateBytes->IsEmpty()) {
        g_pTemplateBytes->Bytes() = buffer.Detach();
    } else {
        const std::vector<BYTE>& bytes = buffer.GetBytes();
        int osError = 0;
        if (!WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                &osError)) {
            const CFileException e(CFileException::OsErrorToCause(osError), osError, path);
            ReportSaveLoadException(path, &e, TRUE, IDS_DOC_SAVE_FAILED);
            return FALSE;
        }
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDrawDoc::ReportSaveLoadException(const std::string& name, const CException* e, BOOL saving, UINT defaultMessageId)
{
    if (!OpenModeShows())
        return;
    UINT id = defaultMessageId ? defaultMessageId : (saving ? IDS_DOC_SAVE_FAILED : IDS_DOC_READ_FAILED);
    std::string reason;
    if (const auto* archive = dynamic_cast<const CArchiveException*>(e)) {
        // Every archive failure is told: a damaged file must never look like a silent success.
        id = MessageOfArchiveCause(archive->m_cause, saving);
    } else if (const auto* file = dynamic_cast<const CFileException*>(e); file && file->m_lOsError) {
        reason = std::strerror(file->m_lOsError);
    }
    AfxMessageBox(FileMessage(id, name, reason), MB_OK | MB_ICONEXCLAMATION);
}

void CDrawDoc::SetPathName(const std::string& path, BOOL addToRecentList)
{
    m_strPathName = path;
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        // A template's name: it is its own title and never a recent file.
        m_strTitle = path;
        return;
    }
    m_strTitle = path.substr(slash + 1);
    if (addToRecentList)
        DocHost().AddToRecentFileList(path);
}

void CDrawDoc::OnCloseDocument()
{
    IDrawDocHost& host = DocHost();
    host.UnregisterDocument(this);
    if (!host.KeepsPalettes())
        host.ShowNoDocumentMode();
}
