/*
 * Keeps the current service of each kind behind a global pointer that starts at an empty service
 * and is never null, so callers use the returned reference without a test. The setters all go
 * through Install, which swaps the pointer and hands back the one before. The objects are not
 * owned, so an installed service must be taken out before it is destroyed.
 */
#include "imaging/picture_services.h"

namespace {

class NoPictureContent final : public IPictureContent {
public:
    bool LoadPicture(int, int, int*, const char*, const std::string&, std::vector<BYTE>& bytes) override
    {
        // Emptied so that the caller does not go on with bytes of an earlier load; *folderCode is
        // left alone.
        bytes.clear();
        return false;
    }
    bool GetFramePosition(const std::string&, LONG[6]) override { return false; }
};

class NoImageOperations final : public IImageOperations {
public:
    BOOL ApplyOperation(CImageBuffer&, int, BOOL, const ImageOpParams*, int, const char*) override { return FALSE; }
};

class CancelledDialogs final : public IPictureDialogs {
public:
    bool RunOperationsDialog(CImageOpList&) override { return false; }
    bool ChooseSaveFile(const std::string&, const std::string&, const std::string&, std::string&) override
    {
        return false;
    }
};

NoPictureContent g_noContent;
NoImageOperations g_noOperations;
CancelledDialogs g_cancelled;
IPictureContent* g_content = &g_noContent;
IImageOperations* g_operations = &g_noOperations;
IPictureDialogs* g_dialogs = &g_cancelled;

template <class T, class Empty>
T* Install(T*& slot, T* service, Empty& empty)
{
    // The empty service is reported as nullptr, which the setter turns into the empty one again.
    // Passing the returned pointer back therefore restores the earlier state in either case.
    T* previous = slot == &empty ? nullptr : slot;
    slot = service ? service : &empty;
    return previous;
}

} // namespace

IPictureContent* SetPictureContent(IPictureContent* content) { return Install<IPictureContent>(g_content, content, g_noContent); }
IImageOperations* SetImageOperations(IImageOperations* operations)
{
    return Install<IImageOperations>(g_operations, operations, g_noOperations);
}
IPictureDialogs* SetPictureDialogs(IPictureDialogs* dialogs) { return Install<IPictureDialogs>(g_dialogs, dialogs, g_cancelled); }

IPictureContent& PictureContent() { return *g_content; }
IImageOperations& ImageOperations() { return *g_operations; }
IPictureDialogs& PictureDialogs() { return *g_dialogs; }
