#include "library/picture_file_check.h"

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_file.h"

namespace {

// A file passes when the imaging kit decodes it whole, not merely when its header looks right.
class KitCheck final : public IPictureFileCheck {
public:
    bool CanRead(const std::string& path) override
    {
        KITBITMAP bitmap;
        return KitLoadFile(path, bitmap, 0) == KIT_SUCCESS;
    }
};

KitCheck g_kit;
IPictureFileCheck* g_check = &g_kit;

} // namespace

IPictureFileCheck& PictureFileCheck() { return *g_check; }

IPictureFileCheck* SetPictureFileCheck(IPictureFileCheck* check)
{
    IPictureFileCheck* previous = g_check == &g_kit ? nullptr : g_check;
    g_check = check ? check : &g_kit;
    return previous;
}
