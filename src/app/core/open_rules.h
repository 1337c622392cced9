// How drawings are opened: the open mode, the limit of open drawings, which files are
// pictures and when two paths name the same file.
#pragma once

#include <string>

// The open modes, their scope and what each allows are the document's
// (document/document_host.h): the drawing document and the views read the mode too.
#include "document/document_host.h"

inline constexpr int kMaxOpenDrawings = 20;

// The New, Open and recent-documents commands: enabled in the background mode or below the
// limit.
bool CanOpenAnotherDrawing(int registeredDrawings);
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
