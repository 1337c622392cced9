// Helpers of the drawing-document tests: a recording view, the shipped paper formats as the
// paper files, and documents written to and read from bytes.
#pragma once

#include "document/document_view.h"
#include "document/draw_doc.h"
#include "document/paper/paper_files.h"
#include "platform/archive/archive.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class RecordingDocView : public IDrawDocView {
public:
    void SaveGuides() override { ++savedGuides; }
    void RemoveFromSelection(CDrawObj* object) override { unselected.push_back(object); }
    void OnUpdate(int hint, const CDrawObj* object) override { updates.emplace_back(hint, object); }
    void FitPageToPicture(CDrawImage*) override { ++fittedPages; }

    int savedGuides = 0;
    int fittedPages = 0;
    std::vector<CDrawObj*> unselected;
    std::vector<std::pair<int, const CDrawObj*>> updates;
};

// The shipped paper formats for the test's lifetime; no user formats.
class ShippedPaper {
public:
    ShippedPaper()
    {
        const auto user = std::filesystem::temp_directory_path() / "tess-doc-no-user-paper";
        SetPaperFolders(std::string(TESS_SOURCE_FOLDER) + "/content/paper", user.string());
    }
    ~ShippedPaper()
    {
        const auto none = std::filesystem::temp_directory_path() / "tess-doc-no-paper";
        SetPaperFolders((none / "data").string(), (none / "user").string());
    }
};

inline std::vector<BYTE> StoreDocument(CDrawDoc& doc)
{
    return StoreSerialized(doc);
}

inline void LoadDocument(CDrawDoc& doc, const std::vector<BYTE>& bytes)
{
    LoadSerialized(doc, bytes);
}

// The archive cause of reading bytes, none when they read.
inline int CauseOfReading(const std::vector<BYTE>& bytes)
{
    CDrawDoc doc;
    try {
        LoadDocument(doc, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}
