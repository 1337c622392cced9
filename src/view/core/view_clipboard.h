// The clipboard as the editing view's commands use it: a copy puts one composite entry (the
// drawing objects' archive bytes, a picture of them and their plain text) so that no format
// replaces another; a paste asks for each form in turn. It is also the text clipboard of the
// text being edited. The application installs the system clipboard; tests install one in memory.
#pragma once

#include "text/text_clipboard.h"

#include <optional>
#include <string>
#include <vector>

struct ViewClipboardContent {
    std::vector<BYTE> objects;   // the archive of the object list; empty: none
    std::vector<BYTE> packedDib; // a picture of the objects; empty: none
    std::string text;            // their plain text, Windows-1252; empty: none
};

class IViewClipboard : public ITextClipboard {
public:
    // Replaces what the clipboard holds by every form of content at once; false when the
    // clipboard could not be had.
    virtual bool PutObjects(const ViewClipboardContent& content) = 0;
    virtual bool HasObjects() = 0;
    virtual std::optional<std::vector<BYTE>> GetObjects() = 0;
    // A picture another program (or a copy) put there.
    virtual bool HasBitmap() = 0;
    // Plain text (what GetPlainText reads).
    virtual bool HasText() = 0;
    // What the clipboard offers may be remembered for a moment between the update rules'
    // questions; a command asks afresh.
    virtual void Forget() {}
};

IViewClipboard& ViewClipboard();
// Installs clipboard (not owned; nullptr: an empty clipboard that keeps nothing) and returns
// the previous one.
IViewClipboard* SetViewClipboard(IViewClipboard* clipboard);
