// Templates made from drawing files without any window: the drawing is read into a document of
// its own with a view that is never shown, its first page rendered for the preview, its
// keywords collected and its archive written to memory. The document is gone when each call
// returns, whatever path it takes. Serves the build's template step and the authoring
// commands alike.
#pragma once

#include "library/template_database.h"

#include <memory>

class CDrawDoc;
class CDibBitmap;

class CTemplateRenderer : public ITemplateRenderer {
public:
    BOOL RenderTemplate(const std::string& path, std::vector<BYTE>& preview, std::vector<BYTE>& document,
                        std::string& keywordText, CItemDatabase* pictures, CItemDatabase* texts) override;
    BOOL ResaveTemplate(const std::string& path) override;
    BOOL AppendPictureList(const std::vector<BYTE>& document, const std::string& name, BOOL perPicture,
                           CItemDatabase* pictures, CItemDatabase* clipart, std::string& out) override;

    // The preview of a drawing's first page as the gallery and the database keep it.
    static std::unique_ptr<CDibBitmap> Preview(CDrawDoc& doc, int size);
    // A drawing read from its archive bytes (null when they do not read).
    static std::unique_ptr<CDrawDoc> ReadDocument(const std::vector<BYTE>& bytes);
};

// The template previews' size in pixels.
inline constexpr int kTemplatePreviewSize = 180;
