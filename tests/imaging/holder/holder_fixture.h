// Fixtures of the picture-holder tests: small picture files, and recorders standing in for the
// content databases, the operation dispatcher and the dialogs.
#pragma once

#include "imaging/image_buffer.h"
#include "imaging/picture_services.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A w x h picture of one colour written as PNG.
inline std::string WritePicture(const TempFolder& folder, const std::string& name, int w, int h,
                                COLORREF colour = RGB(200, 40, 10), int bpp = 24, int format = KIT_FORMAT_PNG)
{
    CDibBitmap dib(w, h, bpp);
    dib.Fill(colour, 255);
    const std::string path = folder.File(name);
    // A non-fatal check, since ASSERT_TRUE can only be used in functions returning void. After a
    // failure the path is still returned.
    EXPECT_TRUE(dib.SaveToFile(path, format, 0, -1));
    return path;
}

// Goes through a string's begin and end, so zero bytes inside a picture file are kept.
inline std::vector<BYTE> FileBytes(const std::string& path)
{
    const std::string s = TempFolder::Read(path);
    return std::vector<BYTE>(s.begin(), s.end());
}

// Installs itself on construction and puts the previous content back on destruction. Nested
// instances must therefore end in reverse order, which local variables do. The previous pointer is
// only remembered, not owned.
class FakeContent : public IPictureContent {
public:
    FakeContent() { m_previous = SetPictureContent(this); }
    ~FakeContent() override { SetPictureContent(m_previous); }
    bool LoadPicture(int kind, int number, int* folderCode, const char*, const std::string& name,
                     std::vector<BYTE>& bytes) override
    {
        // Counted before the lookup, so failed loads count as well.
        ++loads;
        auto it = items.find(name);
        if (it == items.end())
            return false;
        // Items are found by name alone, whatever kind and number ask for. The fixed folder code
        // lets a test recognise it in a stored record; on a miss neither output is touched.
        bytes = it->second;
        *folderCode = 4242;
        return true;
    }
    bool GetFramePosition(const std::string& name, LONG values[6]) override
    {
        auto it = frames.find(name);
        if (it == frames.end())
            return false;
        // An entry in frames must hold at least six values, as six are copied without looking at
        // its size.
        std::copy_n(it->second.data(), 6, values);
        return true;
    }
    std::map<std::string, std::vector<BYTE>> items;
    std::map<std::string, std::vector<LONG>> frames;
    int loads = 0;

private:
    IPictureContent* m_previous;
};

// Records each replayed operation with the image selection it ran on.
class RecordingOperations : public IImageOperations {
public:
    struct Call {
        int op;
        RECT selection;
        int count;
        std::string text;
    };
    RecordingOperations() { m_previous = SetImageOperations(this); }
    ~RecordingOperations() override { SetImageOperations(m_previous); }
    BOOL ApplyOperation(CImageBuffer& holder, int op, BOOL, const ImageOpParams*, int count, const char* text) override
    {
        // The selection is copied at the moment of the call, so later changes to the holder do not
        // alter the record. A null text is stored as an empty string. The picture is left
        // untouched and success is returned.
        calls.push_back({op, holder.GetImageSelection(), count, text ? text : ""});
        return TRUE;
    }
    std::vector<Call> calls;

private:
    IImageOperations* m_previous;
};

class FakeDialogs : public IPictureDialogs {
public:
    FakeDialogs() { m_previous = SetPictureDialogs(this); }
    ~FakeDialogs() override { SetPictureDialogs(m_previous); }
    // Plays the user's answer: a refusal returns before the list is touched. Otherwise entries
    // beyond the end of enabled are switched off, so {true} on three operations leaves just the
    // first one on.
    bool RunOperationsDialog(CImageOpList& list) override
    {
        ++shown;
        if (!confirm)
            return false;
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetEnabled(i, i < static_cast<int>(enabled.size()) && enabled[i]);
        return true;
    }
    // The suggested filter, name and extension are recorded even when the choice is cancelled,
    // which an empty chosen stands for; path is then left as it was.
    bool ChooseSaveFile(const std::string& f, const std::string& n, const std::string& e, std::string& path) override
    {
        filter = f;
        name = n;
        extension = e;
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    }
    bool confirm = true;
    std::vector<bool> enabled;
    int shown = 0;
    std::string filter, name, extension, chosen;

private:
    IPictureDialogs* m_previous;
};

inline bool SameRect(const RECT& a, const RECT& b)
{
    // Compares the edges as they are, so two empty rectangles at different places count as
    // different.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::string RectText(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
           + std::to_string(r.bottom) + ")";
}
