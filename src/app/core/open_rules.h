// How drawings are opened: the open mode, the limit of open drawings, which files are
// pictures and when two paths name the same file.
#pragma once

#include <string>

// 0 interactive, 1 background (no limit, not registered, not shown, errors silent), 2 from a
// browser window (not maximised), 3 like 1 for visibility and error messages.
enum OpenMode : int { OPEN_INTERACTIVE = 0, OPEN_BACKGROUND = 1, OPEN_FROM_BROWSER = 2, OPEN_INVISIBLE = 3 };
// g_nOpenMode is the document's (document/document_host.h): the drawing document reads it too.
#include "document/document_host.h"

inline constexpr int kMaxOpenDrawings = 20;

// Sets g_nOpenMode for its lifetime and puts the previous mode back.
class COpenModeScope {
public:
    explicit COpenModeScope(int mode) : m_previous(g_nOpenMode) { g_nOpenMode = mode; }
    ~COpenModeScope() { g_nOpenMode = m_previous; }
    COpenModeScope(const COpenModeScope&) = delete;
    COpenModeScope& operator=(const COpenModeScope&) = delete;

private:
    int m_previous;
};

// The New, Open and recent-documents commands: enabled in the background mode or below the
// limit.
bool CanOpenAnotherDrawing(int registeredDrawings);
// Whether a drawing opened now is registered, shown, maximised, and may show messages.
inline bool OpenModeRegisters() { return g_nOpenMode != OPEN_BACKGROUND; }
inline bool OpenModeShows() { return g_nOpenMode != OPEN_BACKGROUND && g_nOpenMode != OPEN_INVISIBLE; }
inline bool OpenModeMaximises() { return g_nOpenMode == OPEN_INTERACTIVE; }

// Picture files by extension, without regard to case: jpg, jpeg, bmp, png, pcx, tif, tiff, tga,
// psd, pcd and eps. A name without extension is not a picture.
bool IsPictureFile(const std::string& path);

// Whether two paths name one file (registered drawings, recent lists).
#include "platform/paths/same_path.h"

// The name of a drawing read from memory (a template): the template's document name followed
// by the next value of its untitled counter, which is advanced.
std::string NextTemplateDocumentName(const std::string& documentName, int& untitledCounter);

// The extension of a path, after its last dot and without it ("" when none).
std::string PathExtension(const std::string& path);
